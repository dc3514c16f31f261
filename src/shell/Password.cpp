/*
 * Builds the login window with its title, then sizes it 388 by 405.
 */
#include "shell/Password.h"

TfrmPassword::TfrmPassword(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Autenticazione"), parent)
{
    resize(388, 405);
}
