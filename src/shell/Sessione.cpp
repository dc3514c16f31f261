/*
 * Decides whether a typed password lets the user in, by comparing it with the deciphered
 * credentials file or, in a protected folder, by unlocking the key file; it also rewrites the
 * stored password. verify is the shared check, and checkAccess adds the grant and the key-file
 * reason to the session. Each call reads the file again, and every typed text goes through
 * keptForm first. Failures thrown as std::exception come back as outcome values.
 */
#include "shell/Sessione.h"

#include "text/TextHelpers.h"
#include "shell/CredentialsFile.h"
#include "shell/Crypt.h"

#include <QDir>
#include <algorithm>
#include <exception>

namespace {
// The stored password as the comparison wants it; throws when the file cannot give it.
QString storedPassword(const ProgramFolder &folder) { return trimBlanks(Decrypt(readCredential(folder))); }

// A protected folder's check: the password unwraps the data key, which the folder then holds.
Sessione::Accesso checkProtected(ProgramFolder &folder, const QString &password, QString *fault)
{
    try {
        // An empty result is a wrong password and gives Negato; anything thrown, such as a damaged
        // key file, lands in the catch below.
        std::optional<GuardedKey> key = KeyFile(folder.keyFilePath()).unlock(password);
        if (!key)
            return Sessione::Accesso::Negato;
        folder.holdKey(std::move(*key));
        return Sessione::Accesso::Concesso;
    } catch (const std::exception &error) {
        if (fault)
            *fault = QString::fromStdString(error.what());
        return Sessione::Accesso::ChiaviIlleggibili;
    }
}

}

// Upper-cased, then trimmed: "  casa9 " and "CASA9" both give "CASA9".
QString Sessione::keptForm(const QString &typed) { return trimBlanks(upperAscii(typed)); }

// The cipher keeps one byte per character: anything past U+00FF would come back changed.
bool Sessione::fitsCipher(const QString &text)
{
    // An empty text fits; "è" (U+00E8) fits, "€" (U+20AC) does not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

Sessione::Accesso Sessione::verify(const QString &typed, QString *fault) const
{
    if (m_folder.isProtected())
        return checkProtected(m_folder, keptForm(typed), fault);
    try {
        const QString stored = storedPassword(m_folder);
        // An empty stored password in a folder that looks protected is reported as a missing key
        // file rather than compared.
        if (stored.isEmpty() && m_folder.looksProtected()) {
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
    // m_keyFileFault is written only on ChiaviIlleggibili, so after any other outcome it keeps the
    // last reason it was given.
    const Accesso outcome = verify(typed, &m_keyFileFault);
    // m_granted is never cleared here: a later Negato leaves an earlier grant standing.
    if (outcome == Accesso::Concesso)
        m_granted = true;
    return outcome;
}

Sessione::Cambio Sessione::changePassword(const QString &typedOld, const QString &typedNew,
                                          const QString &typedConfirm) const
{
    try {
        if (storedPassword(m_folder) != keptForm(typedOld))
            return Cambio::VecchiaErrata;
        // The confirmation is compared only trimmed, so "casa" against "CASA" gives NonConfermata
        // even though both have the same kept form.
        if (trimBlanks(typedNew) != trimBlanks(typedConfirm))
            return Cambio::NonConfermata;
        const QString newPassword = keptForm(typedNew);
        if (!fitsCipher(newPassword))
            return Cambio::CaratteriNonAmmessi;
        // The copies are told of the change before the credentials file is overwritten.
        m_folder.copies().beforeChange(m_folder.credentialsPath());
        writeCredential(m_folder, Encrypt(newPassword));
        return Cambio::Fatto;
    } catch (const std::exception &) {
        return Cambio::Errore;
    }
}

bool Sessione::firstAccessPassword() const
{
    if (m_folder.isProtected())
        return false;
    try {
        return storedPassword(m_folder) == QString::fromUtf16(kFirstAccessPassword);
    } catch (const std::exception &) {
        return false;
    }
}

void Sessione::openArchive(const QString &path, const QString &name) { m_archive = {trimBlanks(path), name}; }
