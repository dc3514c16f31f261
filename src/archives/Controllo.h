#pragma once
// The check of the passwords of an archive: which records hold a password that is empty, weak,
// used by other records too (in this archive or in the other archives of the program folder),
// or made with the account's own names. No password leaves this unit, only the reasons.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class ProgramFolder;

namespace Controllo {
// A record whose password should change: its line as the expired summary shows it (no password
// in it) and its reasons.
struct Esito
{
    QString riga;
    QStringList motivi;
};

// An archive read with records left out as damaged: its file and how many.
struct Tralasciate
{
    QString path;
    qint64 schede;
};

// What the check found: the records whose password should change, the other archives it could
// not read, and the archives read with damaged records left out.
struct Risultato
{
    std::map<qint64, Esito> esiti;         // by 0-based index of the record
    QStringList illeggibili;               // by name (no ".vlt"), in the catalogue's order
    std::vector<Tralasciate> tralasciate;  // this archive first, then the catalogue's order
};

// The records of the archive at archivePath whose password should change; a record with a
// clean password is left out. The reasons come in this order:
// "vuota" (blanks only; then nothing else), "debole" (below "discreta" in the generator's
// estimate), "ripetuta in 3 schede, anche in «Lavoro»" (the records of this archive and of the
// other archives of folder holding exactly the same password, and those other archives
// by name), "contiene il nome utente", "contiene il nome dell'intestatario" (a word of four
// letters or more of it). An other archive that cannot be read, or fails half way, is left out
// of the count and named among the unreadable ones; an error reading this one throws
// FileRecordError. A damaged record, in any of them, is left out and counted in tralasciate.
Risultato controlla(const ProgramFolder &folder, const QString &archivePath);
}
