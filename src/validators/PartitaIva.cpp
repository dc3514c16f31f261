/*
 * Creates the partita IVA window with its caption and a 480 by 254 size.
 */
#include "validators/PartitaIva.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent) : SchermataModale(QStringLiteral(" Controllo partita IVA"), 480, 254, parent)
{
}
