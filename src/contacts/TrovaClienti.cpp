#include "contacts/TrovaClienti.h"

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent) : SchermataModale(QStringLiteral(" Trova contatti in rubrica"), 862, 560, parent)
{
}
