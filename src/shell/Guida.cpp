/*
 * Builds the help window as a 670 by 572 modal screen and defines the help topic titles and their
 * paragraph lists.
 */
#include "shell/Guida.h"

TfrmGuida::TfrmGuida(QWidget *parent) : SchermataModale(QStringLiteral(" Guida all'utilizzo del software"), 670, 572, parent)
{
}

namespace Guida {
const QString mainTitle = QStringLiteral("Uno sguardo a Chiavaro.");
const QString archiveTitle = QStringLiteral("Applicazione Gestione archivio password.");

QStringList mainParagraphs()
{
    return {}; // the 28 paragraphs are being written
}

QStringList archiveParagraphs()
{
    // Up to 14 paragraphs from index 10; mid returns fewer when the list is shorter.
    return mainParagraphs().mid(10, 14);
}

void show(QWidget *, const QString &, const QStringList &)
{
}
}
