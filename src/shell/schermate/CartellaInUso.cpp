#include "shell/schermate/CartellaInUso.h"

#include "folder/ProgramFolder.h"
#include "system/System.h"
#include "ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QSysInfo>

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

QByteArray readBounded(System::Handle lock)
{
    QByteArray content(kMostRead, '\0');
    content.resize(System::readAt(lock, content.data(), content.size(), 0));
    return content;
}
}

CartellaInUso::CartellaInUso(const ProgramFolder &folder) : m_path(folder.lockPath()) {}

CartellaInUso::~CartellaInUso() { release(); }

bool CartellaInUso::claim()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        switch (System::takeLock(m_path, &m_fd)) {
        case System::Lock::Held: noticeBox(nullptr, kInUse); return false;
        case System::Lock::Unusable:
            // A folder where no lock can be made (read-only) is still the user's to read.
            return true;
        case System::Lock::Retry: continue;
        case System::Lock::Taken:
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
    // Still held when it could not be rewritten: the lock protects the folder all the same.
    System::rewrite(m_fd, contentFor());
}

void CartellaInUso::release()
{
    if (m_fd == System::kNone)
        return;
    // Removed while still held, so that no other program locks a name about to vanish.
    if (m_taken && System::stillAt(m_fd, m_path))
        System::remove(System::pathPlace(m_path));
    System::close(m_fd);
    m_fd = System::kNone;
    m_taken = false;
}
