/*
 * Builds the archive-creation window with its caption and a fixed 1016 by 713 size.
 */
#include "archives/CreaArchivio.h"

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Creazione archivio password"), parent)
{
    resize(1016, 713);
}
