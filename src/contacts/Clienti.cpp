/*
 * The contact book's main window at 1016 by 713, holding six hidden labels for the current
 * contact's three attached files and their descriptions; closing it goes back to the start screen.
 */
#include "contacts/Clienti.h"
#include "shell/Avvio.h"
#include "shell/Schermate.h"
#include "ui/Aspetto.h"

TfrmClienti::TfrmClienti(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Rubrica contatti"), parent)
{
    resize(1016, 713);
    lblFile01 = hiddenLabel(this, QStringLiteral("lblFile01"));
    lblFile02 = hiddenLabel(this, QStringLiteral("lblFile02"));
    lblFile03 = hiddenLabel(this, QStringLiteral("lblFile03"));
    lblDesc01 = hiddenLabel(this, QStringLiteral("lblDesc01"));
    lblDesc02 = hiddenLabel(this, QStringLiteral("lblDesc02"));
    lblDesc03 = hiddenLabel(this, QStringLiteral("lblDesc03"));
}

void TfrmClienti::FormClose()
{
    moveBetween(this, screens().frmAvvio);
}
