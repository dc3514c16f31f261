#pragma once
#include "shell/Schermata.h"

class TfrmAllegaCartella : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);
};
