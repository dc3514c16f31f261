#include "shell/PermessiCartella.h"

#include "records/AllegatoProtetto.h"
#include "records/CartellaProgramma.h"
#include "records/ChiaveCartella.h"
#include "records/CopieSicurezza.h"
#include "records/FileRecord.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"
#include "shell/Credenziali.h"
#include "shell/FileImpostazioni.h"

#include <QDir>
#include <QFile>

namespace {
// What is left of a conversion cut short beside the file it converts.
const QString kConversionBeside = QStringLiteral(".conversione");

QString shown(const QString &path) { return QDir(programFolder()).relativeFilePath(path); }

void note(QStringList &failures, const QString &path, int error)
{
    if (error != 0)
        failures.append(shown(path) + QStringLiteral(": ") + systemReason(error));
}

// The files of the program directly in the program folder.
QStringList ownFiles()
{
    QStringList data{contactsFile()};
    for (const QString &name : archiveFileNames(programFolder()))
        data.append(programFolder() + name);
    QStringList files;
    for (const QString &path : std::as_const(data))
        files << path << path + kConversionBeside;
    return files
           + QStringList{ChiaveCartella::keyFilePath(), credentialsPath(), FileImpostazioni::path(),
                         ChiaveCartella::journalPath()};
}

// A folder of the program and the files in it, each reached through the folder opened.
void keepFolderToOwner(QStringList &failures, const QString &path)
{
    const Sistema::Opened folder = Sistema::openFolder(path, false);
    if (folder.error != 0) {
        if (!Sistema::meansNoFile(folder.error))
            note(failures, path, folder.error);
        return;
    }
    note(failures, path, Sistema::keepToOwner(folder.handle));
    for (const Sistema::Entry &file : Sistema::regularFiles(folder.handle))
        note(failures, path + file.name,
             Sistema::keepToOwner(Sistema::Place{folder.handle, QFile::encodeName(file.name)}));
    Sistema::close(folder.handle);
}
}

namespace PermessiCartella {
QStringList keepToOwner()
{
    QStringList failures;
    for (const QString &path : ownFiles())
        note(failures, path, Sistema::keepToOwner(Sistema::pathPlace(path)));
    for (const QString &folder : {CopieSicurezza::folder(), AllegatoProtetto::folder()})
        keepFolderToOwner(failures, folder);
    return failures;
}
}
