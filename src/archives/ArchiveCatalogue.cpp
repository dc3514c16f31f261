/*
 * Lists, makes and deletes the password archive files of a ProgramFolder. Names come from the
 * folder and are sorted here. A new name must pass archiveNameRefusal before an empty record file
 * of TSchedaPassword::Size records is made. A deletion goes ahead only after the daily copies have
 * taken the file.
 */
#include "archives/ArchiveCatalogue.h"

#include "archives/ArchiveName.h"
#include "archives/SchedaPassword.h"
#include "folder/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <stdexcept>

QStringList ArchiveCatalogue::fileNames() const
{
    QStringList names = m_folder.archiveFileNames();
    // Equal capitals fall back to the plain comparison, so the order is fixed. Example: "beta",
    // "alfa", "Alfa" give "ALFA" twice, then "Alfa" before "alfa" because 'A' is below 'a', then
    // "beta".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const QString ua = upperAscii(a), ub = upperAscii(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

QString ArchiveCatalogue::pathOf(const QString &fileName) const { return trimBlanks(m_folder.file(fileName)); }

QString ArchiveCatalogue::create(const QString &typed, QString *path) const
{
    // Nothing is written when the name is refused. The caller gets the warning, and path is left
    // untouched.
    if (QString refusal = archiveNameRefusal(m_folder, typed); !refusal.isEmpty())
        return refusal;
    *path = m_folder.archiveFile(typed);
    if (!m_folder.records(*path, TSchedaPassword::Size)->createEmpty())
        throw std::runtime_error(QStringLiteral("Impossibile creare il file dell'archivio di password:\n%1")
                                     .arg(*path)
                                     .toUtf8()
                                     .toStdString());
    return {};
}

ArchiveCatalogue::Deletion ArchiveCatalogue::remove(const QString &path) const
{
    // A failed copy stops here, so an archive is never removed without a daily copy of it.
    if (!m_folder.copies().copyNow(path))
        return Deletion::NotCopied;
    return m_folder.records(path, TSchedaPassword::Size)->remove() ? Deletion::Deleted : Deletion::NotDeleted;
}
