#pragma once
// The check of the passwords of an archive: which records hold a password that is empty, weak,
// used by other records too (in this archive or in the other archives of the program folder),
// or made with the account's own names. No password leaves this unit, only the reasons.
#include <QString>
#include <QStringList>
#include <map>

namespace Controllo {
// The reasons of the archive at archivePath, by the 0-based index of each record whose password
// should change; a record with a clean password is left out. The reasons come in this order:
// "vuota" (blanks only; then nothing else), "debole" (below "discreta" in the generator's
// estimate), "ripetuta in 3 schede, anche in «Lavoro»" (the records of this archive and of the
// other "*.vlt" archives of folder holding exactly the same password, and those other archives
// by name), "contiene il nome utente", "contiene il nome dell'intestatario" (a word of four
// letters or more of it). An other archive that cannot be read is left out of the count; an
// error reading this one throws FileRecordError.
std::map<qint64, QStringList> motivi(const QString &archivePath, const QString &folder);
}
