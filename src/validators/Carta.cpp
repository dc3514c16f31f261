/*
 * A fixed 519 by 254 modal check window that adds nothing to its base.
 */
#include "validators/Carta.h"

TfrmCarta::TfrmCarta(QWidget *parent) : SchermataModale(QStringLiteral(" Controllo carta di credito"), 519, 254, parent)
{
}
