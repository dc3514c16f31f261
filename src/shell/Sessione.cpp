#include "shell/Sessione.h"

#include "records/ChiaveCartella.h"
#include "records/CopieSicurezza.h"
#include "records/Testi.h"
#include "shell/Credenziali.h"
#include "shell/Crypt.h"

#include <QDir>
#include <algorithm>
#include <exception>

namespace {
struct Archivio
{
    QString path;
    QString name;
};
Archivio g_archive;
bool g_granted = false;

// The stored password as the comparison wants it; throws when the file cannot give it.
QString storedPassword() { return trimBlanks(Decrypt(readCredential())); }

QString g_keyFileFault;

// A protected folder's check: the password unwraps the data key, which the run then holds.
Sessione::Accesso checkProtected(const QString &password)
{
    try {
        std::optional<GuardedKey> key = KeyFile(ChiaveCartella::keyFilePath()).unlock(password);
        if (!key)
            return Sessione::Accesso::Negato;
        ChiaveCartella::hold(std::move(*key));
        g_granted = true;
        return Sessione::Accesso::Concesso;
    } catch (const std::exception &fault) {
        g_keyFileFault = QString::fromStdString(fault.what());
        return Sessione::Accesso::ChiaviIlleggibili;
    }
}
}

namespace Sessione {
QString keptForm(const QString &typed) { return trimBlanks(upperAscii(typed)); }

// The cipher keeps one byte per character: anything past U+00FF would come back changed.
bool fitsCipher(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

void recopyKeyFile()
{
    CopieSicurezza::removeCopiesOf(KeyFile::fileName());
    CopieSicurezza::copyNow(ChiaveCartella::keyFilePath());
}

QString keyFileFault() { return g_keyFileFault; }

// A protected folder's change: the data key wrapped again under the new password, nothing
// else; the copies of the key file under the old one go.
Cambio changeProtected(const QString &typedOld, const QString &typedNew, const QString &typedConfirm)
{
    try {
        const KeyFile keys(ChiaveCartella::keyFilePath());
        const std::optional<GuardedKey> key = keys.unlock(keptForm(typedOld));
        if (!key)
            return Cambio::VecchiaErrata;
        if (trimBlanks(typedNew) != trimBlanks(typedConfirm))
            return Cambio::NonConfermata;
        const QString newPassword = keptForm(typedNew);
        if (!fitsCipher(newPassword))
            return Cambio::CaratteriNonAmmessi;
        keys.setPassword(*key, newPassword);
        recopyKeyFile();
        return Cambio::Fatto;
    } catch (const std::exception &) {
        return Cambio::Errore;
    }
}

Accesso checkAccess(const QString &typed)
{
    if (ChiaveCartella::folderProtected())
        return checkProtected(keptForm(typed));
    try {
        const QString stored = storedPassword();
        if (stored.isEmpty() && ChiaveCartella::looksProtected()) {
            g_keyFileFault = QStringLiteral("Il file delle chiavi %1 non esiste.")
                                 .arg(QDir::toNativeSeparators(ChiaveCartella::keyFilePath()));
            return Accesso::ChiaviIlleggibili;
        }
        if (stored != keptForm(typed))
            return Accesso::Negato;
        g_granted = true;
        return Accesso::Concesso;
    } catch (const std::exception &) {
        return Accesso::Illeggibile;
    }
}

Cambio changePassword(const QString &typedOld, const QString &typedNew, const QString &typedConfirm)
{
    if (ChiaveCartella::folderProtected())
        return changeProtected(typedOld, typedNew, typedConfirm);
    try {
        if (storedPassword() != keptForm(typedOld))
            return Cambio::VecchiaErrata;
        if (trimBlanks(typedNew) != trimBlanks(typedConfirm))
            return Cambio::NonConfermata;
        const QString newPassword = keptForm(typedNew);
        if (!fitsCipher(newPassword))
            return Cambio::CaratteriNonAmmessi;
        CopieSicurezza::beforeChange(credentialsPath());
        writeCredential(Encrypt(newPassword));
        return Cambio::Fatto;
    } catch (const std::exception &) {
        return Cambio::Errore;
    }
}

bool firstAccessPassword()
{
    if (ChiaveCartella::folderProtected())
        return false;
    try {
        return storedPassword() == QString::fromUtf16(kFirstAccessPassword);
    } catch (const std::exception &) {
        return false;
    }
}

void openArchive(const QString &path, const QString &name) { g_archive = {trimBlanks(path), name}; }
bool accessGranted() { return g_granted; }

void reset()
{
    g_archive = {};
    g_granted = false;
}
QString archivePath() { return g_archive.path; }
QString archiveName() { return g_archive.name; }
}
