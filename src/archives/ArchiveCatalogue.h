#pragma once
// The password archives of a program folder, as the catalogue and the creation screen show and
// change them: listed in the order the user reads them, made empty under a name checked first,
// and deleted only once a daily copy holds them. A screen says what the user wants; this does the
// files.
#include <QString>
#include <QStringList>

class ProgramFolder;

class ArchiveCatalogue
{
public:
    explicit ArchiveCatalogue(ProgramFolder &folder) : m_folder(folder) {}

    // The archives' files (names, no folder) in name order, the ASCII letters compared as
    // capitals whatever the user's locale.
    QStringList fileNames() const;
    // The file of the archive listed as fileName, blanks around it left out.
    QString pathOf(const QString &fileName) const;

    // Makes the empty archive typed (blanks around it left out). The warning for a name that
    // cannot be used, an empty text when the archive was made; path gets its file. A file the
    // system refuses to make throws std::runtime_error with the message for the user.
    QString create(const QString &typed, QString *path) const;

    enum class Deletion {
        Deleted,
        NotCopied,  // the daily copy failed (its warning waits in DailyCopies::takeFailures): kept
        NotDeleted,
    };
    // Deletes the archive at path, copied to the daily copies first; true only when the file is
    // really gone.
    Deletion remove(const QString &path) const;

private:
    ProgramFolder &m_folder;
};
