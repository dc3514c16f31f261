#include "output/ExpPassword.h"

TfrmExpPassword::TfrmExpPassword(QWidget *parent) : SchermataModale(QStringLiteral(" Esporta archivio password in Microsoft Excel"), 862, 560, parent)
{
}
