#include "records/FileIntero.h"

#include "records/MotiviSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString &path, int error)
{
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                             .arg(QDir::toNativeSeparators(path), systemReason(error != 0 ? error : EIO))
                             .toUtf8()
                             .toStdString());
}

// The new content, written beside the old file under a short name of its own, so that a name
// near the file system's limit still has room, and readable by the owner only. It goes
// straight to its descriptor, so that every failure keeps the system's own error number. It
// is removed unless it takes the old file's place.
class NewContent : public QIODevice
{
public:
    explicit NewContent(const QString &folder) : m_path(QFile::encodeName(folder + QStringLiteral("/.chiavaro-XXXXXX")))
    {
        m_fd = ::mkostemp(m_path.data(), O_CLOEXEC);  // created 0600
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
            ::unlink(m_path.constData());
    }

    int error() const { return m_error; }
    // Puts the bytes of the open file `from` after what was written; false (with error()) when
    // that failed.
    bool copyFrom(int from)
    {
        if (!writeOut())
            return false;
        for (;;) {
            const ssize_t n = ::copy_file_range(from, nullptr, m_fd, nullptr, 1 << 30, 0);
            if (n == 0)
                return true;
            if (n > 0)
                continue;
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                break;  // no kernel copy here: by hand
            return remember(errno);
        }
        char buffer[256 * 1024];
        for (;;) {
            const ssize_t got = ::read(from, buffer, sizeof buffer);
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
        }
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
    bool replace(const QString &target)
    {
        if (::rename(m_path.constData(), QFile::encodeName(target).constData()) != 0)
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

    QByteArray m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_kept = false;
    int m_error = 0;
    QByteArray m_pending;
};
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    writeWholeFile(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    NewContent file(QFileInfo(path).absolutePath());
    // A writer that does not look at every write (a PDF writer) still fails on a full disk:
    // the device remembers the error.
    if (file.error() != 0 || !write(file) || !file.finish() || !file.replace(path))
        fail(path, file.error());
}

namespace {
// The regular file at path opened for reading, never waiting on a pipe or a device; -1 with
// errno set (EINVAL for no regular file) when it is not one or cannot be opened.
int openRegular(const QString &path, struct stat *info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}
}

void copyWholeFile(const QString &source, const QString &target, const std::function<bool()> &beforeReplace)
{
    struct stat info
    {
    };
    const int from = openRegular(source, &info);
    if (from < 0)
        fail(target, errno);
    NewContent file(QFileInfo(target).absolutePath());
    const bool copied = file.error() == 0 && file.copyFrom(from) && file.finish() && (!beforeReplace || beforeReplace())
                        && file.replace(target);
    ::close(from);
    if (!copied)
        fail(target, file.error());
}

ChosenFileReader::ChosenFileReader(const QString &path, qint64 most) : m_most(most)
{
    struct stat info
    {
    };
    m_fd = openRegular(path, &info);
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

ChosenFile readChosenFile(const QString &path, qint64 most)
{
    ChosenFileReader reader(path, most);
    ChosenFile file;
    file.bytes.resize(qsizetype(reader.size()) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == file.bytes.size())
            file.bytes.resize(std::min<qsizetype>(got * 2 + 4096, most + 1));
        const qint64 n = reader.read(file.bytes.data() + got, file.bytes.size() - got);
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    file.error = reader.error();
    if (file.error != 0)
        file.bytes.clear();
    else
        file.bytes.truncate(got);
    return file;
}
