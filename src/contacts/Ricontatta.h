#pragma once
#include "shell/Schermata.h"

class TfrmRicontatta : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);
};
