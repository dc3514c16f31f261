#pragma once
#include "shell/Schermata.h"

class TfrmClienti : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);
protected:
    void FormClose() override;
};
