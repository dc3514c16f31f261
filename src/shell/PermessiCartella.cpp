#include "shell/PermessiCartella.h"

#include "folder/ProgramFolder.h"
#include "system/SystemReason.h"
#include "system/System.h"

#include <QDir>
#include <QFile>

namespace {
// What is left of a conversion cut short beside the file it converts.
const QString kConversionBeside = QStringLiteral(".conversione");

void note(const ProgramFolder &folder, QStringList &failures, const QString &path, int error)
{
    if (error != 0)
        failures.append(folder.nameInFolder(path) + QStringLiteral(": ") + systemReason(error));
}

// The files of the program directly in the program folder.
QStringList ownFiles(const ProgramFolder &folder)
{
    QStringList data{folder.contactsFile()};
    for (const QString &name : folder.archiveFileNames())
        data.append(folder.file(name));
    QStringList files;
    for (const QString &path : std::as_const(data))
        files << path << path + kConversionBeside;
    return files
           + QStringList{folder.keyFilePath(), folder.credentialsPath(), folder.settingsPath(), folder.journalPath()};
}

// A folder of the program and the files in it, each reached through the folder opened.
void keepFolderToOwner(const ProgramFolder &program, QStringList &failures, const QString &path)
{
    const System::Opened folder = System::openFolder(path, false);
    if (folder.error != 0) {
        if (!System::meansNoFile(folder.error))
            note(program, failures, path, folder.error);
        return;
    }
    note(program, failures, path, System::keepToOwner(folder.handle));
    for (const System::Entry &file : System::regularFiles(folder.handle))
        note(program, failures, path + file.name,
             System::keepToOwner(System::Place{folder.handle, QFile::encodeName(file.name)}));
    System::close(folder.handle);
}
}

namespace PermessiCartella {
QStringList keepToOwner(const ProgramFolder &program)
{
    QStringList failures;
    for (const QString &path : ownFiles(program))
        note(program, failures, path, System::keepToOwner(System::pathPlace(path)));
    for (const QString &folder : {program.copies().folder(), program.attachmentsFolder()})
        keepFolderToOwner(program, failures, folder);
    return failures;
}
}
