#pragma once
#include "shell/Schermata.h"

class TfrmPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
};
