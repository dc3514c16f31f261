#include "shell/Guida.h"

TfrmGuida::TfrmGuida(QWidget *parent) : SchermataModale(QStringLiteral(" Guida all'utilizzo del software"), 670, 572, parent)
{
}
