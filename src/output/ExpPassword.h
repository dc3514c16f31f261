#pragma once
#include "ui/Finestre.h"

class TfrmExpPassword : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmExpPassword(QWidget *parent = nullptr);
};
