#pragma once
#include "shell/Schermata.h"

class TfrmGuida : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);
};
