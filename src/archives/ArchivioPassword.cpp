#include "archives/ArchivioPassword.h"

TfrmArchivioPassword::TfrmArchivioPassword(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Gestione archivio password"), parent)
{
    resize(1016, 713);
}
