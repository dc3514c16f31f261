#pragma once
#include "ui/Finestre.h"

class TfrmTrovaClienti : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);
};
