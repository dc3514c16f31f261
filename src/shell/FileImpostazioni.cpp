#include "shell/FileImpostazioni.h"

#include "records/CartellaProgramma.h"
#include "records/CopieSicurezza.h"
#include "shell/Credenziali.h"

#include <exception>

namespace {
const QString kLock = QStringLiteral("Blocco"), kMinutes = QStringLiteral("Minuti");
const QString kCopies = QStringLiteral("Copie"), kNumber = QStringLiteral("Numero");
const QString kSave = QStringLiteral("Salvataggio"), kConfirm = QStringLiteral("Conferma");

// A whole number of the file between least and most; fallback when it is not there.
int number(const QString &section, const QString &key, int least, int most, int fallback)
{
    try {
        bool ok = false;
        const int value = readIniValue(FileImpostazioni::path(), section, key).trimmed().toInt(&ok);
        return ok && value >= least && value <= most ? value : fallback;
    } catch (const std::exception &) {
        return fallback;
    }
}

void setNumber(const QString &section, const QString &key, int value)
{
    writeIniValue(FileImpostazioni::path(), section, key, QString::number(value));
}
}

namespace FileImpostazioni {
QString path() { return programFolder() + QStringLiteral("Impostazioni.ini"); }

int lockMinutes() { return number(kLock, kMinutes, 0, kLongestLockMinutes, kDefaultLockMinutes); }
void setLockMinutes(int minutes) { setNumber(kLock, kMinutes, minutes); }

int keptCopies() { return number(kCopies, kNumber, 1, CopieSicurezza::kMostKept, CopieSicurezza::kDefaultKept); }
void setKeptCopies(int copies) { setNumber(kCopies, kNumber, copies); }

bool confirmSaves() { return number(kSave, kConfirm, 0, 1, 1) == 1; }
void setConfirmSaves(bool confirm) { setNumber(kSave, kConfirm, confirm ? 1 : 0); }

qint64 lockMilliseconds()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("CHIAVARO_BLOCCO_SECONDI").toLongLong(&ok);
    if (ok && seconds >= 0)
        return seconds * 1000;
    return qint64(lockMinutes()) * 60 * 1000;
}
}

void ModificaImpostazioni::save(int lockMinutes, int keptCopies, bool confirmSaves)
{
    FileImpostazioni::setLockMinutes(lockMinutes);
    emit lockTimeChanged();
    FileImpostazioni::setKeptCopies(keptCopies);
    FileImpostazioni::setConfirmSaves(confirmSaves);
}
