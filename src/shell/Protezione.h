#pragma once
// Turning the protection of a program folder on and off, and giving it a new data key (a new
// password, a recovery with the recovery code, a new recovery code). Every way goes file by file
// through the same conversion, under a journal (Conversione.dat) sealed under the data key, so
// that a conversion cut short (a power cut, a crash) goes on after the next login and at every
// moment each file has one whole readable form; a journal that fails its check converts nothing.
//   Turning on: the journal, then the key file (the folder is protected from then on), every
//   archive, the contacts book, the attachments and the daily copies enciphered one by one, the
//   credentials file emptied of the password, the plain exports removed.
//   Turning off: every file read whole first, then the journal, every file back byte for byte,
//   the password back in the credentials file, the key file and its copies removed last.
//   A new data key: every file read whole first, then the journal (with the data key before
//   sealed in it), the new key file in place of the old one, every file enciphered anew, the old
//   key file's copies removed. No key file of before opens anything there is afterwards.
// Each way that makes a recovery code keeps it in the journal until the code window is closed.
#include "keys/KeyFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ProgramFolder;

namespace Protezione {
// Progress of a conversion: the file under way (a name, no folder) and the share of the whole
// work done, 0 to 100.
using Progress = std::function<void(const QString &fileName, int percent)>;

// The checks of a new password of a protected folder, in the order the user is told of them.
enum class Verifica {
    Valida,
    PasswordErrata,       // the current password (or recovery code) is wrong
    NonNuova,             // the new password is the current one or the first-access one
    Debole,               // the strength estimate rates the new password weak
    NonConfermata,        // the confirmation differs
    CaratteriNonAmmessi,  // beyond what the credentials file's cipher keeps, for a turning off
};
// The new password against the rule every password of a protected folder keeps: current (the
// password it replaces, when known) as the login compares them.
Verifica checkNewPassword(const QString &current, const QString &newPassword, const QString &confirm);
// Turning protection on: the current password of the plain folder, then the new password's rule.
Verifica checkTurnOn(ProgramFolder &folder, const QString &current, const QString &newPassword, const QString &confirm);
// The current password of a protected folder: whether it opens the key file.
bool checkCurrent(ProgramFolder &folder, const QString &current);
// A change of password in a protected folder: the old password, then the new one's rule.
Verifica checkChange(ProgramFolder &folder, const QString &oldPassword, const QString &newPassword,
                     const QString &confirm);
// A recovery: the code, then the new password's rule (not the password the key file has now).
Verifica checkRecovery(ProgramFolder &folder, const QString &typedCode, const QString &newPassword,
                       const QString &confirm);

// Why a conversion stopped. Nothing of the folder is lost: each file is in one of its two whole
// forms, and the journal says how to go on.
struct Errore
{
    QString text;  // the message for the user, Italian
};

// A conversion done: the recovery code to show (empty when none), or why it stopped.
struct Attivazione
{
    QString recoveryCode;
    std::optional<Errore> error;
};

// The files written plain for other programs in the program folder (the spreadsheet exports, the
// contact card): turning protection on removes them, and its question names them.
QStringList plainLeftovers(ProgramFolder &folder);

// Turns protection on with newPassword (checked with checkTurnOn first).
Attivazione turnOn(ProgramFolder &folder, const QString &newPassword, const Progress &progress);
// Turns protection off with the current password (checked first): every file is read whole
// before anything changes, and a record that cannot be read stops it naming the file and the
// record. Nothing on success.
std::optional<Errore> turnOff(ProgramFolder &folder, const QString &current, const Progress &progress);
// A new password (checked with checkChange first) and with it a new data key and recovery code.
Attivazione changePassword(ProgramFolder &folder, const QString &oldPassword, const QString &newPassword,
                           const Progress &progress);
// A new password set with the recovery code (checked with checkRecovery first): a new data key
// and a new recovery code; the code used is spent.
Attivazione recover(ProgramFolder &folder, const QString &typedCode, const QString &newPassword,
                    const Progress &progress);
// A plain record file in a protected folder (an archive or the contacts book copied into it),
// protected under the held data key; why not, when it could not be.
std::optional<Errore> protectFile(ProgramFolder &folder, const QString &path, qint64 recordSize,
                                  const Progress &progress);
// A new recovery code with the current password: a new data key, the old code opens nothing.
Attivazione newRecoveryCode(ProgramFolder &folder, const QString &password, const Progress &progress);
// The recovery code shown has been seen: the journal that kept it goes.
void codeShown(ProgramFolder &folder);

// How hard the key file's stretching is made: the machine's half a second by default; tests ask
// for the least.
void setCalibration(const Calibration &calibration);

// What the folder asks for after a login, as its journal tells under the data key held.
enum class Ripresa {
    Nessuna,      // nothing cut short
    Continua,     // a conversion to finish: turning on, a new data key, the first format
    Togli,        // a turning off cut short: the user is asked again
    NonFatta,     // a new password whose key file never took the place of the old one
    Danneggiata,  // the journal fails its check: nothing is converted
    PrimaForma,   // files of the first protected format, to write in today's form
};
Ripresa afterLogin(ProgramFolder &folder);
// Finishes the conversion cut short (Continua, PrimaForma).
Attivazione resume(ProgramFolder &folder, const Progress &progress);
// A turning off cut short: on with it (after the same check of every file as the first
// attempt), or back to a protected folder.
std::optional<Errore> resumeTurnOff(ProgramFolder &folder, const QString &password, bool goOn,
                                    const Progress &progress);
// After an unlock: what a conversion cut short leaves held (the files it lists still plain, the
// data key before a new one) is held again under the key the password gave back.
void recallUnfinished(ProgramFolder &folder);
// A new password that never took effect: its journal and its key file go, the old password stands.
void discardUnfinished(ProgramFolder &folder);
// The key file stretches less than a new one would: named to the user after the login.
bool weakKeyFile(ProgramFolder &folder);
// Whether the data key held opens none of the folder's protected record files though there are
// some: a key file of before (a backup, a copy) put back after a new password.
bool keyOpensNothing(ProgramFolder &folder);
}
