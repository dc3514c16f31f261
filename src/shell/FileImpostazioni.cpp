#include "shell/FileImpostazioni.h"

#include "records/CartellaProgramma.h"
#include "shell/Credenziali.h"

#include <exception>

namespace {
const QString kSection = QStringLiteral("Blocco");
const QString kKey = QStringLiteral("Minuti");
int g_changes = 0;
}

namespace FileImpostazioni {
QString path() { return programFolder() + QStringLiteral("Impostazioni.ini"); }

int lockMinutes()
{
    try {
        bool ok = false;
        const int minutes = readIniValue(path(), kSection, kKey).trimmed().toInt(&ok);
        return ok && minutes >= 0 && minutes <= kLongestLockMinutes ? minutes : kDefaultLockMinutes;
    } catch (const std::exception &) {
        return kDefaultLockMinutes;
    }
}

int keptCopies()
{
    try {
        bool ok = false;
        const int copies = readIniValue(path(), QStringLiteral("Copie"), QStringLiteral("Numero")).trimmed().toInt(&ok);
        return ok && copies >= 1 && copies <= 99 ? copies : 10;
    } catch (const std::exception &) {
        return 10;
    }
}

void setKeptCopies(int copies)
{
    writeIniValue(path(), QStringLiteral("Copie"), QStringLiteral("Numero"), QString::number(copies));
    ++g_changes;
}

void setLockMinutes(int minutes)
{
    writeIniValue(path(), kSection, kKey, QString::number(minutes));
    ++g_changes;
}

int changes() { return g_changes; }

qint64 lockMilliseconds()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("CHIAVARO_BLOCCO_SECONDI").toLongLong(&ok);
    if (ok && seconds >= 0)
        return seconds * 1000;
    return qint64(lockMinutes()) * 60 * 1000;
}
}
