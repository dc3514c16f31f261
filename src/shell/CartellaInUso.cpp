#include "shell/CartellaInUso.h"

#include "records/CartellaProgramma.h"
#include "records/Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kInUse = QStringLiteral("Chiavaro è già aperto da questa cartella.");
constexpr qsizetype kMostRead = 4096;  // a lock names a process and a computer: a few lines

QString hostName() { return QSysInfo::machineHostName(); }

// "pid\nprogram\ncomputer\n", the lines Qt's own lock files carry too.
QByteArray contentFor()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QCoreApplication::applicationName().toUtf8()
           + '\n' + hostName().toUtf8() + '\n';
}

// The computer a lock names; empty when the file is no lock the program wrote.
QString computerIn(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    bool isNumber = false;
    if (lines.size() < 4 || lines.at(0).toLongLong(&isNumber) <= 0 || !isNumber)
        return {};
    return QString::fromUtf8(lines.at(2)).trimmed();
}

QByteArray readBounded(int fd)
{
    QByteArray content(kMostRead, '\0');
    const ssize_t got = ::pread(fd, content.data(), content.size(), 0);
    content.resize(got > 0 ? got : 0);
    return content;
}

bool sameFile(int fd, const QString &path)
{
    struct stat opened
    {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Clears whatever stands where the lock belongs and is no regular file: a link (never its
// target), an empty folder, a pipe or a device. False when it cannot be cleared.
bool clearPlanted(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) == 0 : ::unlink(name.constData()) == 0;
}
}

CartellaInUso::CartellaInUso() : m_path(programFolder() + QStringLiteral("Chiavaro.lock")) {}

CartellaInUso::~CartellaInUso() { release(); }

bool CartellaInUso::claim()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        switch (lockOnce()) {
        case Found::Held: noticeBox(nullptr, kInUse); return false;
        case Found::Unusable:
            // A folder where no lock can be made (read-only) is still the user's to read.
            return true;
        case Found::Retry: continue;
        case Found::Free:
            if (!otherComputerAllows(readBounded(m_fd))) {
                release();
                return false;
            }
            takeOver();
            return true;
        }
    }
    return true;
}

CartellaInUso::Found CartellaInUso::lockOnce()
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return clearPlanted(m_path) ? Found::Retry : Found::Unusable;
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | flags);  // a read-only folder: just look
    if (fd < 0)
        return errno == ELOOP ? Found::Retry : Found::Unusable;  // a link planted meanwhile
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Found::Retry;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Found::Held : Found::Unusable;
    }
    // The program that held it may have removed the name between our open and our lock.
    if (!sameFile(fd, m_path)) {
        ::close(fd);
        return Found::Retry;
    }
    m_fd = fd;
    return Found::Free;
}

bool CartellaInUso::otherComputerAllows(const QByteArray &content)
{
    const QString computer = computerIn(content);
    if (computer.isEmpty() || computer == hostName())
        return true;
    return confirmationBox(nullptr,
                           QStringLiteral("Chiavaro risulta aperto da un altro computer («%1»). Se non è così, "
                                          "perché il programma è stato chiuso male o la cartella è stata "
                                          "spostata, si può aprirla comunque. Aprire comunque?")
                               .arg(computer));
}

void CartellaInUso::takeOver()
{
    m_taken = true;
    const QByteArray content = contentFor();
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, content.constData(), content.size(), 0) != content.size())
        return;  // still held: the lock protects the folder even when it could not be rewritten
}

void CartellaInUso::release()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other program locks a name about to vanish.
    if (m_taken && sameFile(m_fd, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_taken = false;
}
