#pragma once
// The program's settings: "Impostazioni.ini" in a program folder (ProgramFolder::settingsPath), apart from the
// credentials file: the minutes without input after which the session locks itself, how many daily copies are kept, and
// whether a Save in the editors is confirmed in a box.
#include "folder/ProgramFolder.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>

namespace SettingsFile {
inline constexpr int kDefaultLockMinutes = 10;
inline constexpr int kLongestLockMinutes = 1440;  // a day

// The settings, one row each: where the file keeps it, the values it may take (a yes or no is 1
// or 0), the value when the file says nothing valid and the caption of the settings window. A new
// setting is a row here, a control in the settings window and its use.
enum class Impostazione { MinutiBlocco, CopieConservate, ConfermaSalvataggio };
inline constexpr std::size_t kImpostazioni = 3;
struct Riga
{
    const char *section, *key;
    int least, most, fallback;
    const char *caption;
};
const Riga &riga(Impostazione setting);
// The value in the file; the row's fallback when the file, the key or a valid value is missing.
int value(const ProgramFolder &folder, Impostazione setting);
// Writes the value; the file is replaced whole and readable by its owner only. Throws
// CredentialsError (the INI writer's failure) when it cannot be written.
void setValue(const ProgramFolder &folder, Impostazione setting, int value);
// Every setting's value, in the order of the rows.
using Valori = std::array<int, kImpostazioni>;
Valori values(const ProgramFolder &folder);

// The minutes in the file; the default when the file, the key or a valid number is missing.
// 0 means never.
int lockMinutes(const ProgramFolder &folder);
// Writes the minutes; the file is replaced whole and readable by its owner only. Throws
// CredentialsError (the INI writer's failure) when it cannot be written.
void setLockMinutes(const ProgramFolder &folder, int minutes);
// How many daily copies of each file are kept: 1 to 99, 10 when the file does not say.
int keptCopies(const ProgramFolder &folder);
void setKeptCopies(const ProgramFolder &folder, int copies);  // throws as setLockMinutes does
// Whether a record saved in an editor is told in a box the user dismisses (else in the editor's
// hint strip): true unless the file says 0.
bool confirmSaves(const ProgramFolder &folder);
void setConfirmSaves(const ProgramFolder &folder, bool confirm);  // throws as setLockMinutes does
// How long the session waits, in milliseconds, 0 for never: CHIAVARO_BLOCCO_SECONDI (seconds,
// for checks that cannot wait minutes) when it is set, else the minutes of the file.
qint64 lockMilliseconds(const ProgramFolder &folder);
}

// The settings as the running program changes them: each change is written to the file and
// told at once, so that the lock counts with the new wait from then on. The screen set owns
// the one of a run and hands it to the settings window.
class ModificaImpostazioni : public QObject
{
    Q_OBJECT
public:
    explicit ModificaImpostazioni(const ProgramFolder &folder, QObject *parent = nullptr)
        : QObject(parent), m_folder(folder)
    {}
    const ProgramFolder &folder() const { return m_folder; }
    // Writes them all in the order of the rows, the minutes first; throws as
    // SettingsFile::setValue does. Minutes written are told even when the others then fail.
    void save(const SettingsFile::Valori &values);

signals:
    void lockTimeChanged();

private:
    const ProgramFolder &m_folder;
};
