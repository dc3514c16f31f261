#pragma once
#include "shell/Schermata.h"

class TfrmExpClienti : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
