/*
 * Runs the partita IVA checker: digits only, 11 typed at most, and typed text is left untidied. A
 * valid number also names the VAT office that UfficioIva gives for three of its digits; a wrong
 * one gets a warning that no office can be named.
 */
#include "validators/schermate/PartitaIva.h"

#include "text/TextHelpers.h"
#include "validators/Checks.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : FinestraControllo({QStringLiteral(" Controllo partita IVA"), 480, 254,
                         QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                         QStringLiteral("txtPartitaIva"), 11, true, false},
                        parent),
      txtPartitaIva(field())
{}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = upperAscii(txtPartitaIva->text());
    // A prefilled text skips the key filter, so it may hold other characters or be longer; only
    // its length is tested here.
    if (number.size() != 11)
        return refuse(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    if (ControllaPartitaIva(number))
        conclude(BoxKind::Information, QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                                      "E' stato rilasciato dall'Ufficio IVA del Comune di ")
                                           + UfficioIva(number.mid(7, 3)) + u'.');
    else
        conclude(BoxKind::Warning,
                 QStringLiteral(
                     "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                     "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
}

// Entry point of the partita IVA button, also reached from openTaxCodeChecker.
void openVatChecker(QWidget *owner, const QString &fieldText) { openChecker<TfrmPartitaIva>(owner, fieldText); }
