#include "records/FileIntero.h"

#include "records/MotiviSistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString &path, int error)
{
    const int reason = error != 0 ? error : EIO;
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                             .arg(QDir::toNativeSeparators(path), systemReason(reason))
                             .toUtf8()
                             .toStdString(),
                         reason);
}

// A file's place: a name inside an open folder, or a path (the folder AT_FDCWD).
struct Place
{
    int folder = AT_FDCWD;
    QByteArray name;
};

// The new content, written beside the old file under a short name of its own, so that a name
// near the file system's limit still has room, and readable by the owner only. It goes
// straight to its descriptor, so that every failure keeps the system's own error number. It
// is removed unless it takes the old file's place.
class NewContent : public QIODevice
{
public:
    // Beside the file at target, in the same folder.
    explicit NewContent(const Place &target) : m_folder(target.folder)
    {
        const qsizetype slash = target.name.lastIndexOf('/');
        const QByteArray beside = slash < 0 ? QByteArray() : target.name.left(slash + 1);
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path = beside + ".chiavaro-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            m_fd = ::openat(m_folder, m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        m_created = m_fd >= 0;
        if (!m_created)
            m_error = errno;
        else
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~NewContent() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created && !m_kept)
            ::unlinkat(m_folder, m_path.constData(), 0);
    }

    int error() const { return m_error; }
    // Puts the first length bytes of the open file `from` (all of them when there are fewer)
    // after what was written; false (with error()) when that failed.
    bool copyFrom(int from, qint64 length)
    {
        if (!writeOut())
            return false;
        qint64 left = length;
        while (left > 0) {
            const ssize_t n = ::copy_file_range(from, nullptr, m_fd, nullptr, size_t(std::min<qint64>(left, 1 << 30)),
                                                0);
            if (n == 0)
                return true;
            if (n > 0) {
                left -= n;
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                break;  // no kernel copy here: by hand
            return remember(errno);
        }
        char buffer[256 * 1024];
        while (left > 0) {
            const ssize_t got = ::read(from, buffer, size_t(std::min<qint64>(left, sizeof buffer)));
            if (got == 0)
                return true;
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return remember(errno);
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(m_fd, buffer + done, size_t(got - done));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    return remember(errno);
                done += put;
            }
            left -= got;
        }
        return true;
    }
    // Puts everything written on the disk; false (with error()) when that failed.
    bool finish()
    {
        if (!writeOut())
            return false;
        if (::fsync(m_fd) != 0)
            return remember(errno);
        const int closed = ::close(m_fd);
        m_fd = -1;
        return closed == 0 || remember(errno);
    }
    // Takes the place of the file at target in one step.
    bool replace(const Place &target)
    {
        if (::renameat(m_folder, m_path.constData(), target.folder, target.name.constData()) != 0)
            return remember(errno);
        m_kept = true;
        return true;
    }

    bool seek(qint64 position) override
    {
        if (!writeOut() || ::lseek(m_fd, position, SEEK_SET) != position)
            return m_error == 0 ? remember(errno) : false;
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kBlock && !writeOut())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlock = 256 * 1024;

    bool remember(int error)
    {
        if (m_error == 0)
            m_error = error;
        return false;
    }
    bool writeOut()
    {
        if (m_error != 0 || m_fd < 0)
            return m_error == 0 ? remember(EBADF) : false;
        for (qsizetype done = 0; done < m_pending.size();) {
            const ssize_t n = ::write(m_fd, m_pending.constData() + done, size_t(m_pending.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return remember(errno);
            done += n;
        }
        m_pending.clear();
        return true;
    }

    int m_folder = AT_FDCWD;
    QByteArray m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_kept = false;
    int m_error = 0;
    QByteArray m_pending;
};

// The regular file at the place opened for reading, never waiting on a pipe or a device, and
// through a link only when follow says so; -1 with errno set (EINVAL for no regular file,
// ELOOP for a link not followed) when it is not one or cannot be opened.
int openRegular(const Place &place, bool follow, struct stat *info)
{
    const int fd = ::openat(place.folder, place.name.constData(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The copy behind every whole-file copy: the first length bytes of the regular file at
// source go to target, shown as targetPath in a failure.
void copyBetween(const Place &source, bool follow, const Place &target, const QString &targetPath, qint64 length,
                 const std::function<bool()> &beforeReplace)
{
    struct stat info
    {
    };
    const int from = openRegular(source, follow, &info);
    if (from < 0)
        fail(targetPath, errno);
    NewContent file(target);
    const bool copied = file.error() == 0 && file.copyFrom(from, length) && file.finish()
                        && (!beforeReplace || beforeReplace()) && file.replace(target);
    ::close(from);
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
    const Place target{AT_FDCWD, QFile::encodeName(path)};
    NewContent file(target);
    // A writer that does not look at every write (a PDF writer) still fails on a full disk:
    // the device remembers the error.
    if (file.error() != 0 || !write(file) || !file.finish() || !file.replace(target))
        fail(path, file.error());
}

void copyWholeFile(const QString &source, const QString &target, const std::function<bool()> &beforeReplace)
{
    copyBetween({AT_FDCWD, QFile::encodeName(source)}, true, {AT_FDCWD, QFile::encodeName(target)}, target, kWhole,
                beforeReplace);
}

OwnFolder::OwnFolder(const QString &path, bool create) : m_path(path.endsWith(u'/') ? path.chopped(1) : path)
{
    // No trailing slash: with one, the system would follow a link at the name.
    const QByteArray name = QFile::encodeName(m_path);
    const auto openIt = [&name] { return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); };
    m_fd = openIt();
    if (m_fd < 0 && errno == ENOENT && create && (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST))
        m_fd = openIt();
    if (m_fd >= 0)
        return;
    m_error = errno;
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        m_error = ELOOP;  // the system says ENOTDIR for a link to a folder
}

OwnFolder::~OwnFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QList<OwnFolder::Entry> OwnFolder::files() const
{
    QList<Entry> found;
    const int listed = m_fd < 0 ? -1 : ::dup(m_fd);
    DIR *folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (folder == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return found;
    }
    ::rewinddir(folder);
    while (const dirent *entry = ::readdir(folder)) {
        struct stat info
        {
        };
        if (::fstatat(m_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            found.append({QFile::decodeName(entry->d_name), qint64(info.st_size),
                          QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec)});
    }
    ::closedir(folder);
    return found;
}

bool OwnFolder::isFree(const QString &name) const
{
    struct stat info
    {
    };
    return m_fd >= 0 && ::fstatat(m_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
           && errno == ENOENT;
}

bool OwnFolder::holdsFile(const QString &name) const
{
    struct stat info
    {
    };
    return m_fd >= 0 && ::fstatat(m_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISREG(info.st_mode);
}

bool OwnFolder::removeFile(const QString &name) const
{
    return holdsFile(name) && ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0) == 0;
}

void OwnFolder::copyIn(const QString &source, const QString &name) const
{
    if (m_fd < 0)
        fail(m_path + u'/' + name, m_error);
    copyBetween({AT_FDCWD, QFile::encodeName(source)}, false, {m_fd, QFile::encodeName(name)}, m_path + u'/' + name,
                kWhole, {});
}

void OwnFolder::copyOut(const QString &name, const QString &target, qint64 length,
                        const std::function<bool()> &beforeReplace) const
{
    if (m_fd < 0)
        fail(target, m_error);
    copyBetween({m_fd, QFile::encodeName(name)}, false, {AT_FDCWD, QFile::encodeName(target)}, target,
                length < 0 ? kWhole : length, beforeReplace);
}

namespace {
// A file chosen by the user is read through a link, as the user expects; one of the program's
// own never is.
ChosenFile readRegular(const QString &path, qint64 most, bool follow)
{
    struct stat info
    {
    };
    const int fd = openRegular({AT_FDCWD, QFile::encodeName(path)}, follow, &info);
    if (fd < 0)
        return {{}, errno};
    ChosenFile file;
    if (info.st_size > most) {
        file.error = EFBIG;
    } else {
        // The size read may still change: read to the end, never past the limit.
        file.bytes.resize(qsizetype(info.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == file.bytes.size())
                file.bytes.resize(std::min<qsizetype>(got * 2 + 4096, most + 1));
            const ssize_t n = ::read(fd, file.bytes.data() + got, size_t(file.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                file.error = errno;
                break;
            }
            got += n;
            if (n == 0 || got > most)
                break;
        }
        file.bytes.truncate(got);
        if (file.error == 0 && got > most)
            file.error = EFBIG;
    }
    ::close(fd);
    if (file.error != 0)
        file.bytes.clear();
    return file;
}
}

ChosenFile readChosenFile(const QString &path, qint64 most) { return readRegular(path, most, true); }

ChosenFile readOwnFile(const QString &path, qint64 most) { return readRegular(path, most, false); }

ChosenFileReader::ChosenFileReader(const QString &path, qint64 most) : m_most(most)
{
    struct stat info
    {
    };
    m_fd = openRegular({AT_FDCWD, QFile::encodeName(path)}, true, &info);
    if (m_fd < 0)
        m_error = errno;
    else if (info.st_size > most)
        m_error = EFBIG;
    else
        m_size = info.st_size;
}

ChosenFileReader::~ChosenFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ChosenFileReader::read(char *to, qint64 capacity)
{
    if (m_error != 0)
        return 0;
    // The size read at opening may still change: never past the limit, and one byte more
    // tells that the file went beyond it.
    const qint64 want = std::min(capacity, m_most + 1 - m_done);
    ssize_t n;
    do
        n = ::read(m_fd, to, size_t(want));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        m_error = errno;
        return 0;
    }
    m_done += n;
    if (m_done > m_most) {
        m_error = EFBIG;
        return 0;
    }
    return n;
}

bool ChosenFileReader::rewind()
{
    if (m_error != 0)
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        m_error = errno;
        return false;
    }
    m_done = 0;
    return true;
}
