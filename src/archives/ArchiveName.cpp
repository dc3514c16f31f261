#include "archives/ArchiveName.h"

#include "folder/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kMissingName = QStringLiteral(
    "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo archivio di password.");
const QString kNameUsed = QStringLiteral(
    "Attenzione: il nome dell'archivio di password indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un archivio di password già creato, premere il "
    "pulsante Apri archivio password esistente.");
const QString kBadCharacters = QStringLiteral(
    "Attenzione: il nome dell'archivio contiene caratteri non ammessi: \" * / : < > ? \\ ° Ç Ñ ç ñ.");
const QString kBadName = QStringLiteral(
    "Attenzione: il nome indicato non può essere utilizzato come nome di un archivio di password.\r\n\r\n"
    "Inserire un nome diverso.");

// Characters a file name cannot hold on the systems the program folder may be copied to.
const QString kFiltered = QStringLiteral("\"*/:<>?\\°ÇÑçñ");

bool filtered(QChar c) { return kFiltered.contains(c); }

bool holdsFiltered(const QString &text) { return std::any_of(text.begin(), text.end(), filtered); }

// A pasted name may also hold a line break, a tab or another control character: a file named
// so shows on two lines in the catalogue and cannot be copied to every kind of disk.
bool refused(QChar c) { return filtered(c) || c.unicode() < 0x20; }

// The file's name on disk (UTF-8) may be at most this long: what every kind of disk holds, with
// room left for the daily copies' day in their names.
constexpr qsizetype kMostFileNameBytes = 250;

// A name whose file cannot travel: a character the code page of the folder's texts cannot hold
// (an emoji), an invisible format mark (a direction mark shows the name backwards), or too long.
bool travels(const QString &name)
{
    constexpr QChar kMissing(0x1A);
    return fitWindows1252(name, kMissing) == name
           && std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Format; })
           && QFile::encodeName(archiveFileName(name)).size() <= kMostFileNameBytes;
}

// A name is used when a file of the folder has it in any case: the folder goes to sticks and
// systems where "Famiglia" and "famiglia" are the same file.
bool nameUsed(const ProgramFolder &folder, const QString &name)
{
    const QString path = folder.archiveFile(name);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return true;
    const QString fileName = QFileInfo(path).fileName();
    const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&fileName](const QString &entry) { return entry.compare(fileName, Qt::CaseInsensitive) == 0; });
}
}

bool typedArchiveNameAllowed(const QString &text) { return !holdsFiltered(text); }

QString archiveNameRefusal(const ProgramFolder &folder, const QString &typed)
{
    const QString name = trimBlanks(typed);
    if (name.isEmpty())
        return kMissingName;
    if (std::any_of(name.begin(), name.end(), refused))
        return kBadCharacters;
    // A name that would lead out of the folder
    if (name == QLatin1String(".") || name == QLatin1String("..") || !travels(name))
        return kBadName;
    return nameUsed(folder, name) ? kNameUsed : QString();
}

QString archiveNameFrom(QString text)
{
    text = fitWindows1252(text, QChar(0x1A));
    text.removeIf([](QChar c) { return refused(c) || c.category() == QChar::Other_Format; });
    while (!travels(text))
        text.chop(1);
    return text;
}
