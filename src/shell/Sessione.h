#pragma once
// What this run of the program knows of its user: the access check against the credentials
// file (or, in a protected folder, against its key file, whose data key the run then holds)
// and the archive that is open. The access password is never kept: each check reads the
// file again, and neither the typed text nor the deciphered one outlives the check.
#include <QString>

namespace Sessione {
enum class Accesso {
    Concesso,
    Negato,
    Illeggibile,        // the credentials file cannot be read or deciphered
    ChiaviIlleggibili,  // a protected folder's key file is damaged or missing
};
// Why the key file could not be used, after ChiaviIlleggibili.
QString keyFileFault();
// Compares the typed password (trimmed, ASCII upper-cased) with the stored one.
Accesso checkAccess(const QString &typed);
// The password as the login compares it and the folder keeps it: blanks around it and the case
// of its ASCII letters do not count.
QString keptForm(const QString &typed);
// Whether the credentials file's cipher keeps the text (one byte a character).
bool fitsCipher(const QString &text);
// A protected folder's key file copied as it is now, in place of its copies under an older
// password.
void recopyKeyFile();
// True once a check has granted access in this run: there is something to lock.
bool accessGranted();
// True while the access password is still the one of a new installation: the folder is not
// protected (protection asks for a new password) and the credentials file holds that password.
bool firstAccessPassword();

enum class Cambio {
    Fatto,
    VecchiaErrata,
    NonConfermata,
    CaratteriNonAmmessi,  // the cipher keeps 8 bits a character
    Errore,               // the file cannot be read, deciphered or written
};
// Checks the old password, the confirmation and the new password's characters, in this order,
// and writes the new password enciphered.
Cambio changePassword(const QString &typedOld, const QString &typedNew, const QString &typedConfirm);

// The password archive open in the editor: its file and the name shown over it.
void openArchive(const QString &path, const QString &name);
// A new run of the screens: no access granted, no archive open.
void reset();
QString archivePath();
QString archiveName();
}
