/*
 * Runs the credit card checker: the field takes digits only, at most 30 typed, and its typing is
 * tidied. The check button refuses an empty number and keeps the window open; otherwise
 * TipoCarta's answer chooses the closing box, a warning when it is empty, an information box
 * naming the card type when it is not.
 */
#include "validators/schermate/Carta.h"

#include "text/TextHelpers.h"
#include "validators/Checks.h"

TfrmCarta::TfrmCarta(QWidget *parent)
    : FinestraControllo({QStringLiteral(" Controllo carta di credito"), 519, 254,
                         QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
                         QStringLiteral("txtNumero"), 30, true, true},
                        parent),
      txtNumero(field())
{}

void TfrmCarta::btnControllaClick()
{
    // The trimmed copy is used for the empty test and quoted in the valid message; TipoCarta gets
    // the field's text as it stands.
    const QString number = trimBlanks(txtNumero->text());
    if (number.isEmpty())
        return refuse(QStringLiteral(
            "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."));
    // A number that passes the test but belongs to no known kind is reported as wrong too,
    // rather than closing the window without a word.
    const QString kind = TipoCarta(txtNumero->text());
    // An empty kind is the only case treated as wrong here.
    if (kind.isEmpty())
        conclude(BoxKind::Warning,
                 QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                                "Non è quindi possibile fornire informazioni relative al tipo di carta di credito."));
    else
        conclude(BoxKind::Information, QStringLiteral("Il numero di carta di credito ") + number
                                           + QStringLiteral(" risulta valido.") + QStringLiteral("\r\n\r\n")
                                           + QStringLiteral("La carta di credito è del tipo ") + kind + u'.');
}

// Entry point of the credit card button; openChecker trims the text and pre-fills the field.
void openCardChecker(QWidget *owner, const QString &fieldText) { openChecker<TfrmCarta>(owner, fieldText); }
