/*
 * Builds the archive catalogue screen with its title and a starting size of 1016 by 713.
 */
#include "archives/ApriArchivio.h"

TfrmApriArchivio::TfrmApriArchivio(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Apertura archivio password"), parent)
{
    resize(1016, 713);
}
