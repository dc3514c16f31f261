#include "system/WholeFile.h"

#include "system/SystemReason.h"
#include "system/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <algorithm>
#include <limits>

namespace {
using System::Place;

[[noreturn]] void fail(const QString &path, int error)
{
    const int reason = error != 0 ? error : System::kDiskError;
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                             .arg(QFileInfo(path).fileName(), systemReason(reason))
                             .toUtf8()
                             .toStdString(),
                         reason);
}

// The new content, written beside the old file under a short name of its own, so that a name
// near the file system's limit still has room, and readable by the owner only. It goes
// straight to the system, so that every failure keeps the system's own error number. It is
// removed unless it takes the old file's place.
class NewContent : public QIODevice
{
public:
    // Beside the file at target, in the same folder.
    explicit NewContent(const Place &target) : m_place{target.folder, {}}
    {
        const qsizetype slash = target.name.lastIndexOf('/');
        const QByteArray beside = slash < 0 ? QByteArray() : target.name.left(slash + 1);
        System::Opened file;
        for (int attempt = 0; attempt < 100 && file.handle == System::kNone; ++attempt) {
            m_place.name = beside + ".chiavaro-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            file = System::createOwnerOnly(m_place);
            if (file.error != System::kNameTaken)
                break;
        }
        m_file = file.handle;
        m_created = m_file != System::kNone;
        if (!m_created)
            m_error = file.error;
        else
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~NewContent() override
    {
        System::close(m_file);
        if (m_created && !m_kept)
            System::remove(m_place);
    }

    int error() const { return m_error; }
    // Where the new content is, while it is not in its place.
    QString path() const { return m_place.folder == System::kNone ? QFile::decodeName(m_place.name) : QString(); }
    // Puts the first length bytes of the open file `from` (all of them when there are fewer)
    // after what was written; false (with error()) when that failed.
    bool copyFrom(System::Handle from, qint64 length)
    {
        return writeOut() && remembered(System::copyRange(from, m_file, length));
    }
    // Puts everything written on the disk; false (with error()) when that failed.
    bool finish()
    {
        if (!writeOut() || !remembered(System::syncAll(m_file)))
            return false;
        System::close(m_file);
        m_file = System::kNone;
        return true;
    }
    // Takes the place of the file at target in one step, and the folder's names go on the disk,
    // so that a power cut keeps the new file (a failure of that last step changes nothing of
    // what is in place).
    bool replace(const Place &target)
    {
        m_kept = remembered(System::rename(m_place, target));
        if (m_kept && target.folder != System::kNone)
            System::syncAll(target.folder);
        else if (m_kept)
            syncFolderOf(QFile::decodeName(target.name));
        return m_kept;
    }

    bool readBack(char *data, qint64 size, qint64 offset)
    {
        if (!writeOut())
            return false;
        System::startWriting(m_file, m_started, pos() - m_started);
        m_started = pos();
        return System::readAt(m_file, data, size, offset) == size;
    }

    bool seek(qint64 position) override
    {
        return writeOut() && remembered(System::seekTo(m_file, position)) && QIODevice::seek(position);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        // A large write goes straight out, without passing through the pending bytes.
        if (size >= kBlock)
            return writeOut() && remembered(System::writeAll(m_file, data, size)) ? size : -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kBlock && !writeOut())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = qsizetype{256} * 1024;

    // False, remembering the first error, when error is one.
    bool remembered(int error)
    {
        if (m_error == 0)
            m_error = error;
        return error == 0;
    }
    bool writeOut()
    {
        if (m_error != 0)
            return false;
        if (m_file == System::kNone)
            return remembered(System::kDiskError);
        if (!remembered(System::writeAll(m_file, m_pending.constData(), m_pending.size())))
            return false;
        m_pending.truncate(0);  // keeps its memory for the next block
        return true;
    }

    Place m_place;
    System::Handle m_file = System::kNone;
    bool m_created = false;
    bool m_kept = false;
    int m_error = 0;
    qint64 m_started = 0;  // the bytes before it are on their way to the disk
    QByteArray m_pending;
};

// The copy behind every whole-file copy: the first length bytes of the regular file at
// source go to target, shown as targetPath in a failure.
void copyBetween(const Place &source, bool follow, const Place &target, const QString &targetPath, qint64 length,
                 const std::function<bool()> &beforeReplace)
{
    qint64 size = 0;
    const System::Opened from = System::openRegular(source, follow, &size);
    if (from.handle == System::kNone)
        fail(targetPath, from.error);
    NewContent file(target);
    const bool copied = file.error() == 0 && file.copyFrom(from.handle, length) && file.finish()
                        && (!beforeReplace || beforeReplace()) && file.replace(target);
    System::close(from.handle);
    if (!copied)
        fail(targetPath, file.error());
}

constexpr qint64 kWhole = std::numeric_limits<qint64>::max();
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    writeWholeFile(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    writeWholeFile(path, write, {});
}

void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write,
                    const std::function<bool(const QString &written)> &check)
{
    const Place target = System::pathPlace(path);
    NewContent file(target);
    // A writer that does not look at every write (a PDF writer) still fails on a full disk:
    // the device remembers the error.
    if (file.error() != 0 || !write(file) || !file.finish() || (check && !check(file.path())) || !file.replace(target))
        fail(path, file.error());
}

bool readBackWritten(QIODevice &written, char *data, qint64 size, qint64 offset)
{
    auto *content = dynamic_cast<NewContent *>(&written);
    return content && content->readBack(data, size, offset);
}

void copyWholeFile(const QString &source, const QString &target, const std::function<bool()> &beforeReplace)
{
    copyBetween(System::pathPlace(source), true, System::pathPlace(target), target, kWhole, beforeReplace);
}

int syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const System::Opened opened = System::openFolder(folder, false);
    if (opened.handle == System::kNone)
        return opened.error;
    const int error = System::syncAll(opened.handle);
    System::close(opened.handle);
    return error;
}

bool ChosenFile::missing() const { return System::meansNoFile(error); }

OwnFolder::OwnFolder(const QString &path, bool create) : m_path(path.endsWith(u'/') ? path.chopped(1) : path)
{
    const System::Opened folder = System::openFolder(m_path, create);
    m_fd = folder.handle;
    m_error = folder.error;
}

OwnFolder::~OwnFolder() { System::close(m_fd); }

QList<OwnFolder::Entry> OwnFolder::files() const
{
    QList<Entry> found;
    for (const System::Entry &entry : System::regularFiles(m_fd))
        found.append({entry.name, entry.size, entry.modified});
    return found;
}

bool OwnFolder::isFree(const QString &name) const
{
    return m_fd != System::kNone && System::kindAt({m_fd, QFile::encodeName(name)}) == System::Kind::Nothing;
}

bool OwnFolder::holdsFile(const QString &name) const
{
    return m_fd != System::kNone && System::kindAt({m_fd, QFile::encodeName(name)}) == System::Kind::RegularFile;
}

bool OwnFolder::removeFile(const QString &name) const
{
    return m_fd != System::kNone && System::removeRegular({m_fd, QFile::encodeName(name)});
}

void OwnFolder::copyIn(const QString &source, const QString &name) const
{
    if (m_fd == System::kNone)
        fail(m_path + u'/' + name, m_error);
    copyBetween(System::pathPlace(source), false, {m_fd, QFile::encodeName(name)}, m_path + u'/' + name, kWhole, {});
}

void OwnFolder::writeIn(const QString &name, const std::function<bool(QIODevice &)> &write) const
{
    if (m_fd == System::kNone)
        fail(m_path + u'/' + name, m_error);
    const Place target{m_fd, QFile::encodeName(name)};
    NewContent file(target);
    if (file.error() != 0 || !write(file) || !file.finish() || !file.replace(target))
        fail(m_path + u'/' + name, file.error());
}

void OwnFolder::copyOut(const QString &name, const QString &target, qint64 length,
                        const std::function<bool()> &beforeReplace) const
{
    if (m_fd == System::kNone)
        fail(target, m_error);
    copyBetween({m_fd, QFile::encodeName(name)}, false, System::pathPlace(target), target, length < 0 ? kWhole : length,
                beforeReplace);
}

namespace {
// A file chosen by the user is read through a link, as the user expects; one of the program's
// own never is.
ChosenFile readRegular(const QString &path, qint64 most, bool follow)
{
    qint64 size = 0;
    const System::Opened opened = System::openRegular(System::pathPlace(path), follow, &size);
    if (opened.handle == System::kNone)
        return {{}, opened.error};
    ChosenFile file;
    if (size > most) {
        file.error = System::kTooBig;
    } else {
        // The size read may still change: read to the end, never past the limit.
        file.bytes.resize(qsizetype(size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == file.bytes.size())
                file.bytes.resize(std::min<qsizetype>(got * 2 + 4096, most + 1));
            const qint64 n = System::readSome(opened.handle, file.bytes.data() + got, file.bytes.size() - got,
                                              &file.error);
            if (n < 0)
                break;
            got += n;
            if (n == 0 || got > most)
                break;
        }
        file.bytes.truncate(got);
        if (file.error == 0 && got > most)
            file.error = System::kTooBig;
    }
    System::close(opened.handle);
    if (file.error != 0)
        file.bytes.clear();
    return file;
}
}

ChosenFile readChosenFile(const QString &path, qint64 most) { return readRegular(path, most, true); }

ChosenFile readOwnFile(const QString &path, qint64 most) { return readRegular(path, most, false); }

ChosenFileReader::ChosenFileReader(const QString &path, qint64 most, bool follow) : m_most(most)
{
    qint64 size = 0;
    const System::Opened file = System::openRegular(System::pathPlace(path), follow, &size);
    m_fd = file.handle;
    if (m_fd == System::kNone)
        m_error = file.error;
    else if (size > most)
        m_error = System::kTooBig;
    else
        m_size = size;
}

ChosenFileReader::~ChosenFileReader() { System::close(m_fd); }

qint64 ChosenFileReader::read(char *to, qint64 capacity)
{
    if (m_error != 0)
        return 0;
    // The size read at opening may still change: never past the limit, and one byte more
    // tells that the file went beyond it.
    const qint64 n = System::readSome(m_fd, to, std::min(capacity, m_most + 1 - m_done), &m_error);
    if (n < 0)
        return 0;
    m_done += n;
    if (m_done > m_most) {
        m_error = System::kTooBig;
        return 0;
    }
    return n;
}

bool ChosenFileReader::rewind()
{
    if (m_error != 0)
        return false;
    m_error = System::seekTo(m_fd, 0);
    if (m_error != 0)
        return false;
    m_done = 0;
    return true;
}
