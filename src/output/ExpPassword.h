#pragma once
#include "shell/Schermata.h"

class TfrmExpPassword : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmExpPassword(QWidget *parent = nullptr);
};
