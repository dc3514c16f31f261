#include "shell/Sessione.h"

#include "records/CopieSicurezza.h"
#include "records/Testi.h"
#include "shell/Credenziali.h"
#include "shell/Crypt.h"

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

// The cipher keeps one byte per character: anything past U+00FF would come back changed.
bool fitsCipher(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// The stored password as the comparison wants it; throws when the file cannot give it.
QString storedPassword() { return trimBlanks(Decrypt(readCredential())); }
}

namespace Sessione {
Accesso checkAccess(const QString &typed)
{
    try {
        if (storedPassword() != trimBlanks(upperAscii(typed)))
            return Accesso::Negato;
        g_granted = true;
        return Accesso::Concesso;
    } catch (const std::exception &) {
        return Accesso::Illeggibile;
    }
}

Cambio changePassword(const QString &typedOld, const QString &typedNew, const QString &typedConfirm)
{
    try {
        if (storedPassword() != trimBlanks(upperAscii(typedOld)))
            return Cambio::VecchiaErrata;
        if (trimBlanks(typedNew) != trimBlanks(typedConfirm))
            return Cambio::NonConfermata;
        const QString newPassword = trimBlanks(upperAscii(typedNew));
        if (!fitsCipher(newPassword))
            return Cambio::CaratteriNonAmmessi;
        CopieSicurezza::beforeChange(credentialsPath());
        writeCredential(Encrypt(newPassword));
        return Cambio::Fatto;
    } catch (const std::exception &) {
        return Cambio::Errore;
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
