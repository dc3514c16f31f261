#pragma once
#include "ui/Finestre.h"

class TfrmSegnalati : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmSegnalati(QWidget *parent = nullptr);
};
