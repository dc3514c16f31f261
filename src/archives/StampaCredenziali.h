#pragma once
#include "ui/Finestre.h"

class TfrmStampaCredenziali : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmStampaCredenziali(QWidget *parent = nullptr);
};
