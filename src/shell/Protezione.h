#pragma once
// Turning the protection of the program folder on and off, and the recovery of a forgotten
// password. Turning on: the key file first, then every archive, the contacts book, the
// attachments and the daily copies enciphered one by one, the credentials file emptied of the
// password last; turning off: the reverse, every file back byte for byte, the key file removed
// last. A conversion journal in the program folder names the way under way, so that a conversion
// cut short (a power cut, a crash) is finished after the next login: at every moment each file
// has one whole readable form.
#include "records/Chiavi.h"

#include <QString>
#include <functional>
#include <optional>

namespace Protezione {
// Progress of a conversion: the file under way (a name, no folder) and the share of the whole
// work done, 0 to 100.
using Progress = std::function<void(const QString &fileName, int percent)>;

// The checks before turning protection on, in the order the user is told of them.
enum class Verifica {
    Valida,
    PasswordErrata,       // the current password is wrong
    NonNuova,             // the new password is the current one or the first-access one
    Debole,               // the strength estimate rates the new password weak
    NonConfermata,        // the confirmation differs
    CaratteriNonAmmessi,  // beyond what the credentials file's cipher keeps, for a turning off
};
Verifica checkTurnOn(const QString &current, const QString &newPassword, const QString &confirm);
// The current password of a protected folder: whether it opens the key file.
bool checkCurrent(const QString &current);

// Why a conversion stopped. Nothing of the folder is lost: each file is in one of its two whole
// forms, and the conversion journal says how to go on.
struct Errore
{
    QString text;  // the message for the user, Italian
};

// Turns protection on with newPassword (checked with checkTurnOn first) and gives the recovery
// code to show; an error when it stopped.
struct Attivazione
{
    QString recoveryCode;
    std::optional<Errore> error;
};
Attivazione turnOn(const QString &newPassword, const Progress &progress);
// Turns protection off with the current password (checked first): every file is read whole
// before anything changes, and a record that cannot be read stops it naming the file and the
// record. Nothing on success.
std::optional<Errore> turnOff(const QString &current, const Progress &progress);

// How hard the key file's stretching is made when protection is turned on: the machine's half a
// second by default; tests ask for the least.
void setCalibration(const Calibration &calibration);

// A conversion cut short is waiting for the login that follows.
bool pending();
// After the login with password, finishes the conversion cut short. A turning-on that is
// finished gives a new recovery code (the one made before was never shown); a turning-off
// gives none.
Attivazione resume(const QString &password, const Progress &progress);

// The recovery of a forgotten password with the recovery code.
enum class Recupero {
    Fatto,
    CodiceErrato,
    NonConfermata,  // the new password and its confirmation differ
    CaratteriNonAmmessi,
    Errore,  // the key file cannot be read or written
};
Recupero recover(const QString &typedCode, const QString &newPassword, const QString &confirm);
}
