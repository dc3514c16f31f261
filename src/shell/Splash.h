#pragma once
#include "shell/Schermata.h"

class TfrmSplash : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
};
