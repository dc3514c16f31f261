#include "contacts/Ricontatta.h"

TfrmRicontatta::TfrmRicontatta(QWidget *parent) : SchermataModale(QStringLiteral(" Riepilogo persone da ricontattare"), 862, 560, parent)
{
}
