#pragma once
#include "shell/Schermata.h"

class TfrmTrovaClienti : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);
};
