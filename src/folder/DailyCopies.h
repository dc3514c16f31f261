#pragma once
// The daily copies of one program folder, that make every change undoable: before the first
// change of a day to a password archive, the contacts book or the credentials file, the whole
// file is copied into "Copie_di_sicurezza" in the program folder, named after the file with the
// day before its extension ("Famiglia.2026-12-13.vlt"; a further copy of the same day
// "Famiglia.2026-12-13-2.vlt"). Only the newest copies of each file are kept. The folder is the
// program's own: a link or a file at its name is not used, and only the regular files in it that
// the program names as copies are listed, counted and ever deleted.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class FileRecord;
class OwnFolder;
class ProgramFolder;

class DailyCopies
{
public:
    static constexpr int kDefaultKept = 10;
    static constexpr int kMostKept = 99;

    // The name of a copy of a file (a name, no folder) made on a day: the day's first copy, or a
    // further one (number 2 and on).
    static QString copyName(const QString &fileName, const QDate &day, int number = 1);
    // What a name in the copies' folder says when the program made it: the file copied (a name,
    // no folder), the day and the day's number.
    struct CopyName
    {
        QString file;
        QDate day;
        int number = 1;
    };
    static std::optional<CopyName> parseCopyName(const QString &name);

    // A copy in the folder: the file it copies, the day it was made, its size and time, and the
    // records it holds.
    struct Copy
    {
        QString name;  // in the copies' folder
        QString file;  // the file copied, in the program folder
        QDate day;
        int number = 1;  // 1 for the day's first copy
        qint64 size = 0;
        QDateTime modified;
        qint64 records = -1;      // its whole records; -1 for the credentials file, which has none
        bool incomplete = false;  // part of one more record follows the whole ones
    };
    // A copy that could not be made: the file's name and the system's error number.
    struct Failure
    {
        QString file;
        int error = 0;
        bool operator==(const Failure &other) const = default;
    };

    explicit DailyCopies(const ProgramFolder &folder) : m_folder(folder) {}
    DailyCopies(const DailyCopies &) = delete;
    DailyCopies &operator=(const DailyCopies &) = delete;

    QString folder() const;  // program folder + "Copie_di_sicurezza/"
    // The copy's name and the name of its file, when path is a copy in the folder.
    std::optional<CopyName> copyAt(const QString &path) const;
    // How many copies of each file are kept; the program's settings tell, 10 until they do.
    void setKeptCopies(std::function<int()> kept) { m_kept = std::move(kept); }

    // Before a change to the file at path: copies it unless today's copy is there (or there is
    // no file yet). False when a copy was due and could not be made; it is tried again at the
    // next change.
    bool beforeChange(const QString &path);
    // Copies the file now, whatever the day (before it is deleted), beside any copy of today.
    // False when it failed.
    bool copyNow(const QString &path);

    // Every copy in the folder, newest first (by day, then by file, then the later of a day's).
    // Copies dated after today are listed too, though they never count among the kept ones.
    QList<Copy> copies() const;
    // Deletes every copy of the file (a name, no folder): copies that hold what must no longer
    // be kept. False when one could not be deleted.
    bool removeCopiesOf(const QString &fileName);
    // Puts the copy's whole records (all of the credentials file) in its file's place; the file
    // as it is now goes to the copies first (when there is one), and the copy restored stays.
    // False when the copy could not be read or the file not replaced.
    bool restore(const Copy &copy);

    // The copies that failed since last asked, each file at most once a day: the warning a user
    // gets.
    QList<Failure> takeFailures();

private:
    enum class When { FirstOfDay, Now };
    bool copy(const QString &path, When when, const QString &spare = {});
    int keptCopies() const;
    std::unique_ptr<FileRecord> asRecords(const QString &path, const QString &copied) const;
    std::optional<Copy> copyFrom(const QString &name, qint64 size, const QDateTime &modified) const;
    QList<Copy> copiesIn(const OwnFolder &folder) const;
    bool madeToday(const OwnFolder &folder, const QString &fileName) const;
    void keepNewest(const OwnFolder &folder, const QString &fileName, const QString &spare) const;
    void failed(const QString &path, int error);

    const ProgramFolder &m_folder;
    std::function<int()> m_kept;
    QList<Failure> m_failures;      // not yet reported
    QSet<QString> m_reportedToday;  // "path day" already reported
};
