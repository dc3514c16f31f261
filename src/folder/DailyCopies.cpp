#include "folder/DailyCopies.h"

#include "folder/ProgramFolder.h"
#include "text/Date.h"
#include "system/WholeFile.h"
#include "records/FileRecord.h"
#include "system/System.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace {
// Further copies of a file on one day: a deletion or a restore each add one.
constexpr int kMostOfADay = 999;

// The files the program copies: archives, the contacts book, the credentials file.
bool copiedFile(const QString &fileName)
{
    return recordSizeOf(fileName) > 0 || fileName == QLatin1String("unins000.dll")
           || fileName == QLatin1String("Chiavi.dat");
}

QString freeName(const OwnFolder &folder, const QString &fileName)
{
    for (int number = 1; number <= kMostOfADay; ++number) {
        QString name = DailyCopies::copyName(fileName, today(), number);
        if (folder.isFree(name))
            return name;
    }
    return {};
}
}

std::optional<DailyCopies::CopyName> DailyCopies::parseCopyName(const QString &name)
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
    return CopyName{file, day, number};
}

QString DailyCopies::copyName(const QString &fileName, const QDate &day, int number)
{
    const QFileInfo file(fileName);
    const QString tail = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    const QString further = number > 1 ? u'-' + QString::number(number) : QString();
    return file.completeBaseName() + u'.' + day.toString(Qt::ISODate) + further + tail;
}

QString DailyCopies::folder() const { return m_folder.file(QStringLiteral("Copie_di_sicurezza/")); }

std::optional<DailyCopies::CopyName> DailyCopies::copyAt(const QString &path) const
{
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != QDir(folder()).absolutePath())
        return std::nullopt;
    return parseCopyName(info.fileName());
}

int DailyCopies::keptCopies() const
{
    const int kept = m_kept ? m_kept() : kDefaultKept;
    return std::clamp(kept, 1, kMostKept);
}

// The file at path as a record file, when the file copied holds records; none for the
// credentials file, copied as it is.
std::unique_ptr<FileRecord> DailyCopies::asRecords(const QString &path, const QString &copied) const
{
    const qint64 recordSize = recordSizeOf(copied);
    return recordSize > 0 ? m_folder.records(path, recordSize) : nullptr;
}

// The copy a regular file in the folder is, when the program named it so.
std::optional<DailyCopies::Copy> DailyCopies::copyFrom(const QString &name, qint64 size,
                                                       const QDateTime &modified) const
{
    const auto parsed = parseCopyName(name);
    if (!parsed)
        return std::nullopt;
    const auto &[file, day, number] = *parsed;
    Copy copy{name, file, day, number, size, modified};
    try {
        if (const auto records = asRecords(folder() + name, file)) {
            copy.records = records->recordsIn(size);
            copy.incomplete = records->fragmentIn(size);
        }
    } catch (const FileRecordError &) {
        // A protected folder's copies are counted once its key is held; the key file's copies
        // are kept and removed at the login's recovery, before anyone holds it.
    }
    return copy;
}

QList<DailyCopies::Copy> DailyCopies::copiesIn(const OwnFolder &folder) const
{
    QList<Copy> found;
    for (const OwnFolder::Entry &entry : folder.files())
        if (const auto copy = copyFrom(entry.name, entry.size, entry.modified))
            found.append(*copy);
    std::sort(found.begin(), found.end(), [](const Copy &a, const Copy &b) {
        return std::tie(b.day, a.file, b.number) < std::tie(a.day, b.file, a.number);
    });
    return found;
}

bool DailyCopies::madeToday(const OwnFolder &folder, const QString &fileName) const
{
    if (folder.holdsFile(copyName(fileName, today())))
        return true;
    const QList<Copy> all = copiesIn(folder);
    return std::any_of(all.begin(), all.end(),
                       [&fileName](const Copy &copy) { return copy.file == fileName && copy.day == today(); });
}

// Deletes the older copies of the file beyond the number kept. Only copies dated today or
// before count: a copy dated later (a clock put back, a planted name) never pushes a real one
// out. Today's copies stay, and so does spare.
void DailyCopies::keepNewest(const OwnFolder &folder, const QString &fileName, const QString &spare) const
{
    int counted = 0;
    for (const Copy &copy : copiesIn(folder)) {
        if (copy.file != fileName || copy.day > today())
            continue;
        if (++counted > keptCopies() && copy.day != today() && copy.name != spare)
            folder.removeFile(copy.name);
    }
}

void DailyCopies::failed(const QString &path, int error)
{
    const QString key = path + u' ' + today().toString(Qt::ISODate);
    if (!m_reportedToday.contains(key)) {
        m_reportedToday.insert(key);
        m_failures.append({QFileInfo(path).fileName(), error});
    }
}

bool DailyCopies::copy(const QString &path, When when, const QString &spare)
{
    const QFileInfo file(path);
    if (!file.isFile() && !file.isSymLink())
        return true;  // nothing to keep yet; a link is refused by the copy
    const OwnFolder copies(folder(), true);
    int error = copies.error();
    if (error == 0 && when == When::FirstOfDay && madeToday(copies, file.fileName()))
        return true;
    if (error == 0) {
        const QString name = freeName(copies, file.fileName());
        try {
            if (name.isEmpty())
                error = System::kNameTaken;
            else if (const auto records = asRecords(path, file.fileName()))
                records->copyInto(copies, name);
            else
                copies.copyIn(path, name);
        } catch (const WholeFileError &failure) {
            error = failure.error();
        }
    }
    if (error != 0) {
        failed(path, error);
        return false;
    }
    keepNewest(copies, file.fileName(), spare);
    return true;
}

bool DailyCopies::beforeChange(const QString &path) { return copy(path, When::FirstOfDay); }

bool DailyCopies::copyNow(const QString &path) { return copy(path, When::Now); }

QList<DailyCopies::Failure> DailyCopies::takeFailures()
{
    QList<Failure> failures;
    std::swap(failures, m_failures);
    return failures;
}

QList<DailyCopies::Copy> DailyCopies::copies() const { return copiesIn(OwnFolder(folder(), false)); }

bool DailyCopies::removeCopiesOf(const QString &fileName)
{
    const OwnFolder copies(folder(), false);
    bool removed = true;
    for (const Copy &copy : copiesIn(copies))
        if (copy.file == fileName)
            removed = copies.removeFile(copy.name) && removed;
    return removed;
}

bool DailyCopies::restore(const Copy &copy)
{
    const QString target = m_folder.file(copy.file);
    // The copy's bytes are on the disk beside the file before the file is copied away; the file
    // goes beside the day's copies, so the copy restored, even today's, stays listed.
    const auto keepCurrent = [&] { return this->copy(target, When::Now, copy.name); };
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
