/*
 * Runs the codice fiscale checker and decides which checker the editors' codice fiscale button
 * opens. The field allows 16 typed characters, any keys, and its typing is tidied.
 */
#include "validators/schermate/CodFisc.h"

#include "text/TextHelpers.h"
#include "validators/Checks.h"
#include "validators/schermate/PartitaIva.h"

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : FinestraControllo({QStringLiteral(" Controllo codice fiscale"), 478, 254,
                         QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                         QStringLiteral("txtCodFisc"), 16, false, true},
                        parent),
      txtCodFisc(field())
{}

void TfrmCodFisc::btnControllaClick()
{
    // Upper-cased before the length test, so the count and ControllaCodFisc work on the same text;
    // a 17-character prefilled text is refused, not cut to 16.
    const QString code = upperAscii(txtCodFisc->text());
    if (code.size() != 16)
        return refuse(
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
    if (ControllaCodFisc(code))
        conclude(BoxKind::Information, QStringLiteral("Il codice fiscale digitato è VALIDO."));
    else
        conclude(BoxKind::Warning, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}

void openTaxCodeChecker(QWidget *owner, const QString &fieldText)
{
    const QString text = trimBlanks(fieldText);
    // An empty text opens the codice fiscale window; a text SoloCifre accepts goes to the partita
    // IVA window instead.
    if (text.isEmpty() || !SoloCifre(text))
        openChecker<TfrmCodFisc>(owner, text);
    else
        openVatChecker(owner, text);
}
