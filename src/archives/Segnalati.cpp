/*
 * Constructs the screen that summarises expired passwords, giving it its caption and a size of 862
 * by 560.
 */
#include "archives/Segnalati.h"

TfrmSegnalati::TfrmSegnalati(QWidget *parent) : SchermataModale(QStringLiteral(" Riepilogo password scadute"), 862, 560, parent)
{
}
