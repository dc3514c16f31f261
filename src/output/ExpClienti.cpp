#include "output/ExpClienti.h"

TfrmExpClienti::TfrmExpClienti(QWidget *parent) : SchermataModale(QStringLiteral(" Esporta rubrica contatti in Microsoft Excel"), 862, 560, parent)
{
}
