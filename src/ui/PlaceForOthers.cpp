/*
 * Returns the path for a file other programs will open, and asks the user first whenever the
 * private folder names a disk place, because the file would then lie plain on that disk.
 */
#include "ui/PlaceForOthers.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "ui/MessageBoxes.h"

#include <QDir>

QString placeForOthers(QWidget *parent, const QString &fileName)
{
    const QString disk = folderOf(parent).privateFolder().diskPlace();
    // With no disk place, placeFor is called without the agreement flag.
    if (disk.isEmpty())
        return folderOf(parent).privateFolder().placeFor(fileName);
    if (!confirmationBox(parent,
                         QStringLiteral("Attenzione: su questo computer non c'è una cartella in memoria per i file "
                                        "temporanei. Il file %1 sarà scritto in chiaro sul disco, nella cartella %2, "
                                        "e cancellato quando Chiavaro viene bloccato o chiuso. Continuare?")
                             .arg(fileName, QDir::toNativeSeparators(disk))))
        return {};
    return folderOf(parent).privateFolder().placeFor(fileName, PrivateFolder::Disk::Agreed);
}
