#pragma once
// The check of the passwords of an archive: which records hold a password that is empty, weak,
// used by other records too (in this archive or in the other archives of the program folder),
// or made with the account's own names. No password leaves this unit, only the reasons.
#include <QString>
#include <QStringList>
#include <map>

namespace Controllo {
// A record whose password should change: its line as the expired summary shows it (no password
// in it) and its reasons.
struct Esito
{
    QString riga;
    QStringList motivi;
};

// What the check found: the records whose password should change, and the other archives it
// could not read.
struct Risultato
{
    std::map<qint64, Esito> esiti;  // by 0-based index of the record
    QStringList illeggibili;        // by name (no ".vlt"), in the catalogue's order
};

// The records of the archive at archivePath whose password should change; a record with a
// clean password is left out. The reasons come in this order:
// "vuota" (blanks only; then nothing else), "debole" (below "discreta" in the generator's
// estimate), "ripetuta in 3 schede, anche in «Lavoro»" (the records of this archive and of the
// other "*.vlt" archives of folder holding exactly the same password, and those other archives
// by name), "contiene il nome utente", "contiene il nome dell'intestatario" (a word of four
// letters or more of it). An other archive that cannot be read, or fails half way, is left out
// of the count and named among the unreadable ones; an error reading this one throws
// FileRecordError.
Risultato controlla(const QString &archivePath, const QString &folder);
}
