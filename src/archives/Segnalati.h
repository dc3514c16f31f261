#pragma once
#include "shell/Schermata.h"

class TfrmSegnalati : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmSegnalati(QWidget *parent = nullptr);
};
