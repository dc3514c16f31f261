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
// The stored password as the comparison wants it; throws when the file cannot give it.
QString storedPassword() { return trimBlanks(Decrypt(readCredential())); }

// A protected folder's check: the password unwraps the data key, which the run then holds.
Sessione::Accesso checkProtected(const QString &password, QString *fault)
{
    try {
        std::optional<GuardedKey> key = KeyFile(ChiaveCartella::keyFilePath()).unlock(password);
        if (!key)
            return Sessione::Accesso::Negato;
        ChiaveCartella::hold(std::move(*key));
        return Sessione::Accesso::Concesso;
    } catch (const std::exception &error) {
        if (fault)
            *fault = QString::fromStdString(error.what());
        return Sessione::Accesso::ChiaviIlleggibili;
    }
}

}

QString Sessione::keptForm(const QString &typed) { return trimBlanks(upperAscii(typed)); }

// The cipher keeps one byte per character: anything past U+00FF would come back changed.
bool Sessione::fitsCipher(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

Sessione::Accesso Sessione::verify(const QString &typed, QString *fault)
{
    if (ChiaveCartella::folderProtected())
        return checkProtected(keptForm(typed), fault);
    try {
        const QString stored = storedPassword();
        if (stored.isEmpty() && ChiaveCartella::looksProtected()) {
            if (fault)
                *fault = QStringLiteral("Il file delle chiavi %1 non esiste.").arg(KeyFile::fileName());
            return Accesso::ChiaviIlleggibili;
        }
        return stored == keptForm(typed) ? Accesso::Concesso : Accesso::Negato;
    } catch (const std::exception &) {
        return Accesso::Illeggibile;
    }
}

Sessione::Accesso Sessione::checkAccess(const QString &typed)
{
    const Accesso outcome = verify(typed, &m_keyFileFault);
    if (outcome == Accesso::Concesso)
        m_granted = true;
    return outcome;
}

Sessione::Cambio Sessione::changePassword(const QString &typedOld, const QString &typedNew, const QString &typedConfirm)
{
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

bool Sessione::firstAccessPassword()
{
    if (ChiaveCartella::folderProtected())
        return false;
    try {
        return storedPassword() == QString::fromUtf16(kFirstAccessPassword);
    } catch (const std::exception &) {
        return false;
    }
}

void Sessione::openArchive(const QString &path, const QString &name) { m_archive = {trimBlanks(path), name}; }
