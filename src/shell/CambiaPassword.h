/*
 * Declares the password-change screen, a SchermataPrincipale with a constructor only.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmCambiaPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);
};
