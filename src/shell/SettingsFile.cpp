/*
 * Reads and writes the integer settings of the folder's settings file through one table of rows,
 * each giving section, key, range and fallback. Every read goes to the file again and falls back
 * on the row's value when anything is wrong, so reads never throw, while writes may. The named
 * accessors only pick a row, and ModificaImpostazioni::save writes the rows in order and signals
 * the lock's new wait.
 */
#include "shell/SettingsFile.h"

#include "folder/ProgramFolder.h"
#include "shell/CredentialsFile.h"

#include <exception>

namespace SettingsFile {
namespace {
// The rows must stay in the order of Impostazione, because riga indexes this array by the enum's
// value.
const Riga kRows[kImpostazioni] = {
    {"Blocco", "Minuti", 0, kLongestLockMinutes, kDefaultLockMinutes,
     "Minuti di inattività prima del blocco della sessione:"},
    {"Copie", "Numero", 1, DailyCopies::kMostKept, DailyCopies::kDefaultKept,
     "Copie di sicurezza da conservare per ogni archivio:"},
    {"Salvataggio", "Conferma", 0, 1, 1, "Conferma dopo il salvataggio"},
};
}

const Riga &riga(Impostazione setting) { return kRows[std::size_t(setting)]; }

int value(const ProgramFolder &folder, Impostazione setting)
{
    const Riga &row = riga(setting);
    try {
        bool ok = false;
        const int number = readIniValue(folder.settingsPath(), QLatin1String(row.section), QLatin1String(row.key))
                               .trimmed()
                               .toInt(&ok);
        // For Blocco, " 30 " gives 30, while "2000" or "abc" give the fallback 10.
        return ok && number >= row.least && number <= row.most ? number : row.fallback;
    } catch (const std::exception &) {
        return row.fallback;
    }
}

void setValue(const ProgramFolder &folder, Impostazione setting, int value)
{
    const Riga &row = riga(setting);
    // The value is written as given; one outside the row's range reads back as the fallback.
    writeIniValue(folder.settingsPath(), QLatin1String(row.section), QLatin1String(row.key), QString::number(value));
}

Valori values(const ProgramFolder &folder)
{
    Valori all{};
    for (std::size_t i = 0; i < kImpostazioni; ++i)
        all[i] = value(folder, Impostazione(i));
    return all;
}

int lockMinutes(const ProgramFolder &folder) { return value(folder, Impostazione::MinutiBlocco); }
void setLockMinutes(const ProgramFolder &folder, int minutes) { setValue(folder, Impostazione::MinutiBlocco, minutes); }

int keptCopies(const ProgramFolder &folder) { return value(folder, Impostazione::CopieConservate); }
void setKeptCopies(const ProgramFolder &folder, int copies) { setValue(folder, Impostazione::CopieConservate, copies); }

// Only 1 counts as yes; a missing or invalid value falls back to the row's 1.
bool confirmSaves(const ProgramFolder &folder) { return value(folder, Impostazione::ConfermaSalvataggio) == 1; }
void setConfirmSaves(const ProgramFolder &folder, bool confirm)
{
    setValue(folder, Impostazione::ConfermaSalvataggio, confirm ? 1 : 0);
}

qint64 lockMilliseconds(const ProgramFolder &folder)
{
    bool ok = false;
    // For example "30" gives 30000 ms; a variable that is unset, negative or not a number leaves
    // the file's minutes, where 10 gives 600000.
    const qint64 seconds = qEnvironmentVariable("CHIAVARO_BLOCCO_SECONDI").toLongLong(&ok);
    if (ok && seconds >= 0)
        return seconds * 1000;
    return qint64(lockMinutes(folder)) * 60 * 1000;
}
}

void ModificaImpostazioni::save(const SettingsFile::Valori &values)
{
    using SettingsFile::Impostazione;
    for (std::size_t i = 0; i < values.size(); ++i) {
        SettingsFile::setValue(m_folder, Impostazione(i), values[i]);
        if (Impostazione(i) == Impostazione::MinutiBlocco)
            emit lockTimeChanged();
    }
}
