/*
 * Sets up the codice fiscale window with its caption and a 478 by 254 size.
 */
#include "validators/CodFisc.h"

TfrmCodFisc::TfrmCodFisc(QWidget *parent) : SchermataModale(QStringLiteral(" Controllo codice fiscale"), 478, 254, parent)
{
}

void openTaxCodeChecker(QWidget *, const QString &)
{
}
