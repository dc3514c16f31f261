#include "records/CopieSicurezza.h"

#include "records/CartellaProgramma.h"
#include "records/Date.h"
#include "records/FileIntero.h"
#include "records/FileRecord.h"
#include "records/Sistema.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

namespace {
std::function<int()> g_kept;
QList<CopieSicurezza::Failure> g_failures;  // not yet reported
QSet<QString> g_reportedToday;              // "path day" already reported

// Further copies of a file on one day: a deletion or a restore each add one.
constexpr int kMostOfADay = 999;

int keptCopies()
{
    const int kept = g_kept ? g_kept() : CopieSicurezza::kDefaultKept;
    return std::clamp(kept, 1, CopieSicurezza::kMostKept);
}

// The files the program copies: archives, the contacts book, the credentials file.
bool copiedFile(const QString &fileName)
{
    return recordSizeOf(fileName) > 0 || fileName == QLatin1String("unins000.dll")
           || fileName == QLatin1String("Chiavi.dat");
}

// The file at path as a record file, when the file copied holds records; none for the
// credentials file, copied as it is.
std::unique_ptr<FileRecord> asRecords(const QString &path, const QString &copied)
{
    const qint64 recordSize = recordSizeOf(copied);
    return recordSize > 0 ? FileRecord::at(path, recordSize) : nullptr;
}

// The copy a regular file in the folder is, when the program named it so.
std::optional<CopieSicurezza::Copia> copyFrom(const OwnFolder::Entry &entry)
{
    const QString &name = entry.name;
    const auto parsed = CopieSicurezza::parseCopyName(name);
    if (!parsed)
        return std::nullopt;
    const auto &[file, day, number] = *parsed;
    CopieSicurezza::Copia copy{name, file, day, number, entry.size, entry.modified};
    try {
        if (const auto records = asRecords(CopieSicurezza::folder() + name, file)) {
            copy.records = records->recordsIn(entry.size);
            copy.incomplete = records->fragmentIn(entry.size);
        }
    } catch (const FileRecordError &) {
        // A protected folder's copies are counted once its key is held; the key file's copies
        // are kept and removed at the login's recovery, before anyone holds it.
    }
    return copy;
}

QList<CopieSicurezza::Copia> copiesIn(const OwnFolder &folder)
{
    QList<CopieSicurezza::Copia> found;
    for (const OwnFolder::Entry &entry : folder.files())
        if (const auto copy = copyFrom(entry))
            found.append(*copy);
    std::sort(found.begin(), found.end(), [](const CopieSicurezza::Copia &a, const CopieSicurezza::Copia &b) {
        return std::tie(b.day, a.file, b.number) < std::tie(a.day, b.file, a.number);
    });
    return found;
}

bool madeToday(const OwnFolder &folder, const QString &fileName)
{
    if (folder.holdsFile(CopieSicurezza::copyName(fileName, today())))
        return true;
    const QList<CopieSicurezza::Copia> all = copiesIn(folder);
    return std::any_of(all.begin(), all.end(), [&fileName](const CopieSicurezza::Copia &copy) {
        return copy.file == fileName && copy.day == today();
    });
}

// Deletes the older copies of the file beyond the number kept. Only copies dated today or
// before count: a copy dated later (a clock put back, a planted name) never pushes a real one
// out. Today's copies stay, and so does spare.
void keepNewest(const OwnFolder &folder, const QString &fileName, const QString &spare)
{
    int counted = 0;
    for (const CopieSicurezza::Copia &copy : copiesIn(folder)) {
        if (copy.file != fileName || copy.day > today())
            continue;
        if (++counted > keptCopies() && copy.day != today() && copy.name != spare)
            folder.removeFile(copy.name);
    }
}

QString freeName(const OwnFolder &folder, const QString &fileName)
{
    for (int number = 1; number <= kMostOfADay; ++number) {
        QString name = CopieSicurezza::copyName(fileName, today(), number);
        if (folder.isFree(name))
            return name;
    }
    return {};
}

void failed(const QString &path, int error)
{
    const QString key = path + u' ' + today().toString(Qt::ISODate);
    if (!g_reportedToday.contains(key)) {
        g_reportedToday.insert(key);
        g_failures.append({QFileInfo(path).fileName(), error});
    }
}

enum class When { FirstOfDay, Now };

bool copy(const QString &path, When when, const QString &spare = {})
{
    const QFileInfo file(path);
    if (!file.isFile() && !file.isSymLink())
        return true;  // nothing to keep yet; a link is refused by the copy
    const OwnFolder folder(CopieSicurezza::folder(), true);
    int error = folder.error();
    if (error == 0 && when == When::FirstOfDay && madeToday(folder, file.fileName()))
        return true;
    if (error == 0) {
        const QString name = freeName(folder, file.fileName());
        try {
            if (name.isEmpty())
                error = Sistema::kNameTaken;
            else if (const auto records = asRecords(path, file.fileName()))
                records->copyInto(folder, name);
            else
                folder.copyIn(path, name);
        } catch (const WholeFileError &failure) {
            error = failure.error();
        }
    }
    if (error != 0) {
        failed(path, error);
        return false;
    }
    keepNewest(folder, file.fileName(), spare);
    return true;
}
}

namespace CopieSicurezza {
std::optional<NomeCopia> parseCopyName(const QString &name)
{
    // name.YYYY-MM-DD.ext or name.YYYY-MM-DD-N.ext: the day is the last dotted part before the
    // extension.
    if (!name.contains(u'.'))
        return std::nullopt;
    const QString tail = name.mid(name.lastIndexOf(u'.'));
    const QString stem = name.chopped(tail.size());
    const QString part = stem.section(u'.', -1);
    const QDate day = QDate::fromString(part.left(10), Qt::ISODate);
    const int number = part.size() > 11 ? part.mid(11).toInt() : 1;
    const QString file = stem.chopped(std::min(stem.size(), part.size() + 1)) + tail;
    if (!day.isValid() || file.size() == tail.size() || !copiedFile(file) || copyName(file, day, number) != name)
        return std::nullopt;
    return NomeCopia{file, day, number};
}

QString folder() { return programFolder() + QStringLiteral("Copie_di_sicurezza/"); }

QString copyName(const QString &fileName, const QDate &day, int number)
{
    const QFileInfo file(fileName);
    const QString tail = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    const QString further = number > 1 ? u'-' + QString::number(number) : QString();
    return file.completeBaseName() + u'.' + day.toString(Qt::ISODate) + further + tail;
}

void setKeptCopies(std::function<int()> kept) { g_kept = std::move(kept); }

bool beforeChange(const QString &path) { return copy(path, When::FirstOfDay); }

bool copyNow(const QString &path) { return copy(path, When::Now); }

QList<Failure> takeFailures()
{
    QList<Failure> failures;
    std::swap(failures, g_failures);
    return failures;
}

QList<Copia> copies() { return copiesIn(OwnFolder(folder(), false)); }

bool removeCopiesOf(const QString &fileName)
{
    const OwnFolder copies(folder(), false);
    bool removed = true;
    for (const Copia &copy : copiesIn(copies))
        if (copy.file == fileName)
            removed = copies.removeFile(copy.name) && removed;
    return removed;
}

bool restore(const Copia &copy)
{
    const QString target = programFolder() + copy.file;
    // The copy's bytes are on the disk beside the file before the file is copied away; the file
    // goes beside the day's copies, so the copy restored, even today's, stays listed.
    const auto keepCurrent = [&] { return ::copy(target, When::Now, copy.name); };
    const OwnFolder copies(folder(), false);
    try {
        if (const auto records = asRecords(target, copy.file))
            records->restoreFrom(copies, copy.name, copy.records, keepCurrent);
        else
            copies.copyOut(copy.name, target, -1, keepCurrent);
    } catch (const WholeFileError &) {
        return false;
    }
    return true;
}
}
