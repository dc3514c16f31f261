#pragma once
#include "shell/Schermata.h"

class TfrmCodFisc : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};
