/*
 * Constructs the date-picking window with only its title and its 253 by 294 size.
 */
#include "attachments/Calendario.h"

TfrmCalendario::TfrmCalendario(QWidget *parent) : SchermataModale(QStringLiteral(" Importazione data"), 253, 294, parent)
{
}
