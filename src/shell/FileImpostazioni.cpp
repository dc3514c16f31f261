/*
 * Keeps the program's integer settings in an INI file in the program folder, one table row per
 * setting giving its section, key, accepted range and default. Reads go through value, which turns
 * a missing, unparsable, out-of-range or unreadable entry into the row's default. Writes go
 * through setValue, which stores the number as text. The named getters and setters wrap these two.
 * ModificaImpostazioni::save writes a whole set of values and signals when the lock time is among
 * them.
 */
#include "shell/FileImpostazioni.h"

#include "records/CartellaProgramma.h"
#include "records/CopieSicurezza.h"
#include "shell/Credenziali.h"

#include <exception>

namespace FileImpostazioni {
namespace {
// riga turns the setting into an index into this array, so the row order must follow the
// Impostazione order. For example, Copie accepts 1 to kMostKept, and Salvataggio accepts only 0 or
// 1, with 1 as its default.
const Riga kRows[kImpostazioni] = {
    {"Blocco", "Minuti", 0, kLongestLockMinutes, kDefaultLockMinutes,
     "Minuti di inattività prima del blocco della sessione:"},
    {"Copie", "Numero", 1, CopieSicurezza::kMostKept, CopieSicurezza::kDefaultKept,
     "Copie di sicurezza da conservare per ogni archivio:"},
    {"Salvataggio", "Conferma", 0, 1, 1, "Conferma dopo il salvataggio"},
};
}

const Riga &riga(Impostazione setting) { return kRows[std::size_t(setting)]; }

int value(Impostazione setting)
{
    const Riga &row = riga(setting);
    try {
        bool ok = false;
        const int number =
            readIniValue(path(), QLatin1String(row.section), QLatin1String(row.key)).trimmed().toInt(&ok);
        // " 15 " trims to 15 and is kept if it lies within least..most. "abc", or 0 for Copie,
        // gives the fallback instead.
        return ok && number >= row.least && number <= row.most ? number : row.fallback;
    } catch (const std::exception &) {
        return row.fallback;
    }
}

void setValue(Impostazione setting, int value)
{
    const Riga &row = riga(setting);
    writeIniValue(path(), QLatin1String(row.section), QLatin1String(row.key), QString::number(value));
}

Valori values()
{
    // Value-initialised, then every slot is filled in index order.
    Valori all{};
    for (std::size_t i = 0; i < kImpostazioni; ++i)
        all[i] = value(Impostazione(i));
    return all;
}

QString path() { return programFolder() + QStringLiteral("Impostazioni.ini"); }

int lockMinutes() { return value(Impostazione::MinutiBlocco); }
void setLockMinutes(int minutes) { setValue(Impostazione::MinutiBlocco, minutes); }

int keptCopies() { return value(Impostazione::CopieConservate); }
void setKeptCopies(int copies) { setValue(Impostazione::CopieConservate, copies); }

// Any stored value other than 1 reads as false; values outside 0..1 have already fallen back to 1.
bool confirmSaves() { return value(Impostazione::ConfermaSalvataggio) == 1; }
void setConfirmSaves(bool confirm) { setValue(Impostazione::ConfermaSalvataggio, confirm ? 1 : 0); }

qint64 lockMilliseconds()
{
    bool ok = false;
    // A non-negative whole number of seconds here replaces the stored minutes: 30 gives 30000 ms.
    // A negative value or text falls through to the setting.
    const qint64 seconds = qEnvironmentVariable("CHIAVARO_BLOCCO_SECONDI").toLongLong(&ok);
    if (ok && seconds >= 0)
        return seconds * 1000;
    // Widened to qint64 before multiplying: 5 minutes gives 300000 ms.
    return qint64(lockMinutes()) * 60 * 1000;
}
}

void ModificaImpostazioni::save(const FileImpostazioni::Valori &values)
{
    using FileImpostazioni::Impostazione;
    // Settings are written in index order. If setValue throws, the later ones stay unwritten.
    for (std::size_t i = 0; i < values.size(); ++i) {
        FileImpostazioni::setValue(Impostazione(i), values[i]);
        // Emitted right after the lock minutes are written, before the remaining settings.
        if (Impostazione(i) == Impostazione::MinutiBlocco)
            emit lockTimeChanged();
    }
}
