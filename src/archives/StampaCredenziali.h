#pragma once
#include "shell/Schermata.h"

class TfrmStampaCredenziali : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmStampaCredenziali(QWidget *parent = nullptr);
};
