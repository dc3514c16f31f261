/*
 * Builds the password-change screen: a main screen, 411 by 418.
 */
#include "shell/CambiaPassword.h"

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Cambia password"), parent)
{
    resize(411, 418);
}
