#pragma once
#include "ui/Finestre.h"

class TfrmTrovaPassword : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmTrovaPassword(QWidget *parent = nullptr);
};
