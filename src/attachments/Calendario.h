#pragma once
#include "shell/Schermata.h"

class TfrmCalendario : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);
};
