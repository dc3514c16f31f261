#include "archives/TrovaPassword.h"

TfrmTrovaPassword::TfrmTrovaPassword(QWidget *parent) : SchermataModale(QStringLiteral(" Trova credenziali in archivio"), 862, 560, parent)
{
}
