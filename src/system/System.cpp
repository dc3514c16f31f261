// The POSIX calls of the file layer, and nothing else: a port to another system replaces this
// file.
#include "system/System.h"

#include "system/SystemReason.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <linux/magic.h>
#include <unistd.h>

namespace System {
// The error numbers are defined here, not in the header, so the header names no value of one
// system.
const int kNoSuchFile = ENOENT;
const int kNameTaken = EEXIST;
const int kLink = ELOOP;
const int kNotRegular = EINVAL;
const int kTooBig = EFBIG;
const int kDiskError = EIO;
const int kNoAccess = EACCES;
const int kNotAllowed = EPERM;
const int kBusy = EBUSY;

// ENOTDIR comes from a path part that is a file. ELOOP comes from O_NOFOLLOW meeting a link.
bool meansNoFile(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

namespace {
// A Place without a folder resolves its name against the current directory, so a full path works
// unchanged with the *at calls.
int folderOf(const Place &place) { return place.folder == kNone ? AT_FDCWD : place.folder; }

// errno is read right after the call, before anything else can overwrite it.
Opened opened(int fd) { return fd >= 0 ? Opened{fd, 0} : Opened{kNone, errno}; }
}

Place pathPlace(const QString &path) { return {kNone, QFile::encodeName(path)}; }

Opened createOwnerOnly(const Place &place)
{
    // O_EXCL together with O_NOFOLLOW fails with EEXIST even when only a dangling link is at the
    // name. Mode 0600 can only be narrowed further by the umask.
    return opened(
        ::openat(folderOf(place), place.name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
}

Opened openRegular(const Place &place, bool follow, qint64 *size)
{
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer.
    const int fd = ::openat(folderOf(place), place.name.constData(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return {kNone, errno};
    struct stat info
    {
    };
    // The type is checked on the opened descriptor, so the object checked is the same one that
    // will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {kNone, EINVAL};
    }
    *size = info.st_size;
    return {fd, 0};
}

Opened openFolder(const QString &path, bool create)
{
    // No trailing slash: with one, the system would follow a link at the name.
    const QByteArray name = QFile::encodeName(path.endsWith(u'/') ? path.chopped(1) : path);
    const auto openIt = [&name] { return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); };
    int fd = openIt();
    // EEXIST after mkdir means something else made the name meanwhile. The second open still
    // refuses a link.
    if (fd < 0 && errno == ENOENT && create && (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST))
        fd = openIt();
    if (fd >= 0)
        return {fd, 0};
    // errno is saved before lstat can overwrite it. lstat is used only to choose which error to
    // report.
    const int error = errno;
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return {kNone, ELOOP};  // the system says ENOTDIR for a link to a folder
    return {kNone, error};
}

void close(Handle handle)
{
    if (handle != kNone)
        ::close(handle);
}

namespace {
// Writes size bytes through put(bytes done so far), a write cut short or interrupted resumed;
// 0 or the error.
template <class Put> int writeLoop(qint64 size, Put put)
{
    // done counts the bytes already written, so a short write resumes where it stopped.
    for (qint64 done = 0; done < size;) {
        const ssize_t n = put(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += n;
    }
    return 0;
}
}

int writeAll(Handle handle, const char *data, qint64 size)
{
    return writeLoop(size, [&](qint64 done) { return ::write(handle, data + done, size_t(size - done)); });
}

qint64 readSome(Handle handle, char *data, qint64 size, int *error)
{
    for (;;) {
        const ssize_t n = ::read(handle, data, size_t(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            *error = errno;
            return -1;
        }
    }
}

qint64 readAt(Handle handle, char *data, qint64 size, qint64 offset)
{
    const ssize_t got = ::pread(handle, data, size_t(size), offset);
    // A failure and the end of the file both give 0. Callers compare the result to size.
    return got > 0 ? got : 0;
}

int writeAt(Handle handle, const char *data, qint64 size, qint64 offset)
{
    return writeLoop(size,
                     [&](qint64 done) { return ::pwrite(handle, data + done, size_t(size - done), offset + done); });
}

// The call succeeds only when the new offset is exactly the one asked for.
int seekTo(Handle handle, qint64 position) { return ::lseek(handle, position, SEEK_SET) == position ? 0 : errno; }

int copyRange(Handle from, Handle to, qint64 length)
{
    qint64 left = length;
    while (left > 0) {
        // Null offsets use and advance both files' current positions. Each call is capped at 1
        // GiB, so copying 3 GiB takes three calls.
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(std::min<qint64>(left, 1 << 30)), 0);
        // 0 means the source ended before length, which is not an error: fewer bytes are copied.
        if (n == 0)
            return 0;
        if (n > 0) {
            left -= n;
            continue;
        }
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between these two files. The manual loop
        // continues with what is left, because both positions already include what was copied.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            break;  // no kernel copy here: by hand
        return errno;
    }
    // This is a 256 KiB buffer on the stack, used only by the manual copy.
    char buffer[256 * 1024];
    while (left > 0) {
        int error = 0;
        const qint64 got = readSome(from, buffer, std::min<qint64>(left, sizeof buffer), &error);
        if (got < 0)
            return error;
        if (got == 0)
            return 0;
        if (const int failed = writeAll(to, buffer, got))
            return failed;
        left -= got;
    }
    return 0;
}

int syncAll(Handle handle) { return ::fsync(handle) == 0 ? 0 : errno; }

int syncData(Handle handle) { return ::fdatasync(handle) == 0 ? 0 : errno; }

void startWriting(Handle handle, qint64 offset, qint64 length)
{
#ifdef __linux__
    ::sync_file_range(handle, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    // Elsewhere the hint is simply dropped.
    Q_UNUSED(handle)
    Q_UNUSED(offset)
    Q_UNUSED(length)
#endif
}

int rename(const Place &from, const Place &to)
{
    // renameat replaces whatever is at the target in a single step.
    return ::renameat(folderOf(from), from.name.constData(), folderOf(to), to.name.constData()) == 0 ? 0 : errno;
}

// The result is ignored, so a failed unlink goes unreported.
void remove(const Place &place) { ::unlinkat(folderOf(place), place.name.constData(), 0); }

int removePath(const QString &path) { return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno; }

Kind kindAt(const Place &place)
{
    struct stat info
    {
    };
    // Because links are not followed, a link counts as Other, never as its target. Any error
    // besides ENOENT, such as EACCES, gives Unknown.
    if (::fstatat(folderOf(place), place.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Kind::Nothing : Kind::Unknown;
    return S_ISREG(info.st_mode) ? Kind::RegularFile : Kind::Other;
}

bool removeRegular(const Place &place)
{
    // unlinkat with flag 0 refuses a folder. The kind check also keeps links and other files from
    // being deleted.
    return kindAt(place) == Kind::RegularFile && ::unlinkat(folderOf(place), place.name.constData(), 0) == 0;
}

int keepToOwner(Handle handle)
{
    struct stat info
    {
    };
    if (::fstat(handle, &info) != 0)
        return errno;
    // No group or other bits are set, so nothing changes and the result is success.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return 0;
    // Only the owner's bits are kept, so setuid, setgid and sticky bits go as well. For example,
    // 0644 becomes 0600 and 04755 becomes 0700.
    return ::fchmod(handle, info.st_mode & S_IRWXU) == 0 ? 0 : errno;
}

int keepToOwner(const Place &place)
{
    struct stat info
    {
    };
    if (::fstatat(folderOf(place), place.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    // A link, pipe or device is left as it is and counts as success. So does a file or folder that
    // already has owner-only permissions.
    if ((!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return 0;
    // Changed through the opened file, never through its name: whatever takes the name's place
    // meanwhile, a link is not followed and only what was opened is changed.
    const int fd = ::openat(folderOf(place), place.name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? 0 : errno;
    int error = 0;
    // The type is checked again on the opened descriptor, because the name may now point at
    // something else.
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
        error = keepToOwner(fd);
    ::close(fd);
    return error;
}

QList<Entry> regularFiles(Handle folder)
{
    QList<Entry> found;
    // fdopendir takes over its descriptor and closedir closes it, so a duplicate is listed and the
    // caller's folder handle stays open.
    const int listed = folder == kNone ? -1 : ::dup(folder);
    DIR *dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (dir == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return found;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        struct stat info
        {
        };
        // Each entry is checked without following links, relative to the caller's handle. The
        // modification time keeps whole seconds only.
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            found.append({QFile::decodeName(entry->d_name), qint64(info.st_size),
                          QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec)});
    }
    ::closedir(dir);
    return found;
}

namespace {
// The folder just opened at name, checked and held as a private folder; 0 or the error.
int holdOpened(int fd, const QByteArray &name)
{
    struct stat opened
    {
    }, named{};
    // The folder must be a folder, owned by the effective user, with mode exactly 0700, meaning no
    // setgid or sticky bit either.
    if (::fstat(fd, &opened) != 0 || !S_ISDIR(opened.st_mode) || opened.st_uid != ::geteuid()
        || (opened.st_mode & 07777) != 0700)
        return EPERM;
    // EWOULDBLOCK means another open descriptor holds the lock, which is reported as EBUSY.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    // The program that held it may have removed it between our open and our lock.
    if (::lstat(name.constData(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return ENOENT;
    return 0;
}

Opened openHeld(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat info
        {
        };
        // The system says ENOTDIR for a link to a folder.
        return {kNone, ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode) ? ELOOP : error};
    }
    if (const int error = holdOpened(fd, name)) {
        ::close(fd);
        return {kNone, error};
    }
    return {fd, 0};
}

QByteArray folderName(const QString &path) { return QFile::encodeName(path.endsWith(u'/') ? path.chopped(1) : path); }
}

Opened makePrivateFolder(const QString &pattern, QString *path)
{
    Opened held;
    // Another start that clears what dead programs left may take a folder in the moment between
    // its making and its lock: then it is made again under another name.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The name is encoded again on every attempt, because mkdtemp overwrites the six X
        // characters in the buffer.
        QByteArray name = QFile::encodeName(pattern);
        // mkdtemp creates the folder with mode 0700.
        if (::mkdtemp(name.data()) == nullptr)
            return {kNone, errno};
        held = openHeld(name);
        if (held.handle != kNone) {
            *path = QFile::decodeName(name);
            return held;
        }
        ::rmdir(name.constData());  // ours and empty, unless another start took it already
        // Any other error would repeat under a new name, so the loop stops. There are at most five
        // attempts.
        if (held.error != EBUSY && held.error != ENOENT)
            break;
    }
    // The last failure is returned.
    return held;
}

Opened holdPrivateFolder(const QString &path) { return openHeld(folderName(path)); }

int removeFolder(const QString &path) { return ::rmdir(folderName(path).constData()) == 0 ? 0 : errno; }

Base baseAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    Base base;
    // stat follows links. The user must be able to write in the folder and enter it.
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || ::access(name.constData(), W_OK | X_OK) != 0)
        return base;
    base.ownOnly = info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    // For example, /tmp with mode 1777 owned by root is not ownOnly, but the sticky bit still
    // makes it usable.
    base.usable = base.ownOnly || (info.st_mode & S_ISVTX) != 0;
    struct statfs system
    {
    };
    // The file system type is compared with the tmpfs and ramfs magic numbers from linux/magic.h.
    base.inMemory = ::statfs(name.constData(), &system) == 0
                    && (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC);
    return base;
}

quint32 userId() { return quint32(::geteuid()); }

namespace {
// Clears whatever stands where the lock belongs and is no regular file: a link (never its
// target), an empty folder, a pipe or a device. False when it cannot be cleared.
bool clearPlanted(const QByteArray &name)
{
    struct stat st
    {
    };
    // Nothing at the name counts as cleared.
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    // rmdir removes only an empty folder. unlink on a link removes the link, never its target.
    return S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) == 0 : ::unlink(name.constData()) == 0;
}
}

Lock takeLock(const QString &path, Handle *handle)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    // lstat sees a link itself. Once something is cleared, the caller must make a new attempt.
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return clearPlanted(name) ? Lock::Retry : Lock::Unusable;
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // O_NONBLOCK keeps the open from hanging on a pipe planted after the lstat.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    // flock also works on a descriptor opened read-only, so the lock can still be taken or found
    // held.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | flags);  // a read-only folder: just look
    if (fd < 0)
        return errno == ELOOP ? Lock::Retry : Lock::Unusable;  // a link planted meanwhile
    // Something that is not a regular file took the name between the lstat and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Lock::Retry;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close can change it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Lock::Held : Lock::Unusable;
    }
    // The program that held it may have removed the name between our open and our lock.
    if (!stillAt(fd, path)) {
        ::close(fd);
        return Lock::Retry;
    }
    *handle = fd;
    return Lock::Taken;
}

bool stillAt(Handle handle, const QString &path)
{
    struct stat opened
    {
    }, named{};
    // The name is compared by device and inode with the held descriptor, not followed through a
    // link.
    return ::fstat(handle, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool rewrite(Handle handle, const QByteArray &bytes)
{
    // A short pwrite counts as a failure, because the size must match in a single call.
    return ::ftruncate(handle, 0) == 0 && ::pwrite(handle, bytes.constData(), bytes.size(), 0) == bytes.size();
}

namespace {
// These are the pipe ends shared with the signal handler. Both stay -1 until catchEndSignals
// creates them.
int g_signalPipe[2] = {-1, -1};

// Only what a signal handler may do: one write to the pipe.
void onEndSignal(int number)
{
    // errno is restored, so the code the signal interrupted sees its own value.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // The write end is non-blocking: when the pipe is full, the write fails and that signal's byte
    // is lost instead of the handler blocking.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}
}

Handle catchEndSignals()
{
    // The pipe is made once and reused by later calls. Its non-blocking read end lets
    // takeEndSignal return at once.
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return kNone;
    struct sigaction action
    {
    };
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted. SA_RESETHAND restores the default
    // action after the first delivery, so a second signal of the same kind ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before
        {
        };
        // A signal ignored by whoever started the program (nohup) stays ignored.
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        // A failure here returns kNone, but signals already set up in earlier passes of the loop
        // stay caught.
        if (::sigaction(number, &action, nullptr) != 0)
            return kNone;
    }
    return g_signalPipe[0];
}

int takeEndSignal(Handle handle)
{
    unsigned char byte = 0;
    // With nothing waiting, the non-blocking read fails, which gives 0.
    return ::read(handle, &byte, 1) == 1 ? byte : 0;
}

bool forbidMemoryDumps()
{
    // Both the soft and the hard limit are set to 0. An unprivileged process cannot raise a hard
    // limit again.
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // The two set calls' results are ignored. The state is confirmed by reading it back instead.
    return memoryDumpsForbidden();
}

bool memoryDumpsForbidden()
{
    rlimit core{};
    // PR_GET_DUMPABLE returns 0 when the process is not dumpable.
    return ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
}
}

QString systemReason(int errorNumber)
{
    // EACCES and EPERM share one wording, as do the two disk-full errors and the two
    // too-many-open-files errors. Any other number is reported with its value.
    switch (errorNumber) {
    case EISDIR: return QStringLiteral("al suo posto c'è una cartella con lo stesso nome");
    case EROFS: return QStringLiteral("il disco è protetto in scrittura (sola lettura)");
    case EACCES:
    case EPERM: return QStringLiteral("non si hanno i permessi per scrivere in quella cartella");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("il disco è pieno");
    case ENOENT: return QStringLiteral("la cartella non esiste");
    case ENOTDIR: return QStringLiteral("una parte del percorso non è una cartella");
    case ENAMETOOLONG: return QStringLiteral("il nome del file è troppo lungo");
    case EFBIG: return QStringLiteral("il file supera la dimensione massima consentita");
    case EIO: return QStringLiteral("errore di lettura o scrittura sul disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("ci sono troppi file aperti");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("il file è in uso");
    case EEXIST: return QStringLiteral("esiste già un file con lo stesso nome");
    case ELOOP: return QStringLiteral("il percorso passa per un collegamento che il programma non segue");
    default: return QStringLiteral("errore di sistema n. %1").arg(errorNumber);
    }
}
