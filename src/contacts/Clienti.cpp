#include "contacts/Clienti.h"
#include "shell/Avvio.h"
#include "shell/Schermate.h"

TfrmClienti::TfrmClienti(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Rubrica contatti"), parent)
{
    resize(1016, 713);
}

void TfrmClienti::FormClose()
{
    moveBetween(this, screens().frmAvvio);
}
