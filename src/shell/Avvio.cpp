/*
 * Builds the start screen: a main screen titled " Chiavaro", 1016 by 713.
 */
#include "shell/Avvio.h"

TfrmAvvio::TfrmAvvio(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro"), parent)
{
    resize(1016, 713);
}
