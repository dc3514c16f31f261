/*
 * Constructs the dialog that confirms printing a credential card, giving it its caption and a size
 * of 362 by 287.
 */
#include "archives/StampaCredenziali.h"

TfrmStampaCredenziali::TfrmStampaCredenziali(QWidget *parent) : SchermataModale(QStringLiteral(" Stampa scheda"), 362, 287, parent)
{
}
