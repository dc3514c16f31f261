/*
 * Creates the IBAN window with its caption and a 608 by 270 size.
 */
#include "validators/Iban.h"

TfrmIban::TfrmIban(QWidget *parent) : SchermataModale(QStringLiteral(" Controllo IBAN"), 608, 270, parent)
{
}
