/*
 * Declares the start screen, a SchermataPrincipale with only a constructor.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmAvvio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
};
