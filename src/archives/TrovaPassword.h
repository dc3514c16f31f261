#pragma once
#include "shell/Schermata.h"

class TfrmTrovaPassword : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmTrovaPassword(QWidget *parent = nullptr);
};
