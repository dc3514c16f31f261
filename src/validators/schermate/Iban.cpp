/*
 * Runs the IBAN checker: up to 27 typed characters, any keys, and tidied typing. The check refuses
 * any trimmed length other than 27 and keeps the window open; otherwise ControllaIban's verdict
 * chooses the closing box.
 */
#include "validators/schermate/Iban.h"

#include "text/TextHelpers.h"
#include "validators/Checks.h"

TfrmIban::TfrmIban(QWidget *parent)
    : FinestraControllo({QStringLiteral(" Controllo IBAN"), 608, 270,
                         QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                         QStringLiteral("txtIban"), 27, false, true},
                        parent),
      txtIban(field())
{}

void TfrmIban::btnControllaClick()
{
    const QString iban = trimBlanks(txtIban->text());
    // Only the length is tested here: a 28-character prefilled text is refused and stays in the
    // field to be corrected.
    if (iban.size() != 27)
        return refuse(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (ControllaIban(iban))
        conclude(BoxKind::Information, QStringLiteral("L'IBAN digitato è VALIDO."));
    else
        conclude(BoxKind::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}

void openIbanChecker(QWidget *owner, const QString &fieldText) { openChecker<TfrmIban>(owner, fieldText); }
