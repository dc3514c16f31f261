#pragma once
// The program folder's protection as this run of the program knows it. A folder is protected
// while its key file (Chiavi.dat) is in it: its record files are then kept enciphered
// (FileProtetto) under keys derived from one data key, which a login unwraps with the access
// password. The data key is held in guarded memory from the login to the lock or the exit, and
// nowhere else.
#include "records/Chiavi.h"

#include <QSet>
#include <QString>

namespace ChiaveCartella {
// The folder's key file, in the program folder.
QString keyFilePath();
// The journal of a conversion under way (Conversione.dat in the program folder).
QString journalPath();
// Whether the folder keeps its files protected: its key file is there (or something is there in
// its place, which the login then reports as damaged).
bool folderProtected();
// Whether a record file of the folder is kept protected though the key file is not there (it
// was deleted or lost): the login then says so instead of refusing every password.
bool looksProtected();

// The data key of this run, after a login of a protected folder.
void hold(GuardedKey dataKey);
// Wipes the data key and what a conversion cut short left held: the inactivity lock, the exit.
// Unlocking derives it again.
void forget();
bool held();
// The data key held; throws FileRecordError when none is.
const GuardedKey &dataKey();

// What a conversion cut short leaves in the folder until it is finished, as its journal, checked
// under the data key held, tells: the files it listed that are still plain, and those still under
// the data key before a new one, with that key. Each is read in the form it has; any other plain
// file of a protected folder is never read as plain.
void holdUnfinished(QSet<QString> leftPlain, GuardedKey keyBefore, QSet<QString> underKeyBefore);
void forgetUnfinished();
// Whether the file at path is one of them.
bool leftPlain(const QString &path);
// The data key the file at path is still under, when it is one of those; null otherwise.
const GuardedKey *keyBeforeFor(const QString &path);
// The name of the file at path in the program folder, as a journal lists it ("Famiglia.vlt",
// "Copie_di_sicurezza/Famiglia.2026-12-13.vlt").
QString nameInFolder(const QString &path);

// Whether the record file at path, in a protected folder, is a plain one that nothing listed as
// such: a plain archive or contacts book copied into the folder, opened only once the user agrees
// to protect it. A file whose start is not protected and is no whole plain file is damage.
bool plainInProtected(const QString &path, qint64 recordSize);

// The key of the file at path under dataKey: a record file's own, derived from its name, or for
// a daily copy ("Famiglia.2026-12-13-2.vlt") one derived from its file's key and the copy's name,
// so that no part of a copy fits its file.
GuardedKey keyOf(const GuardedKey &dataKey, const QString &path);
// The key a file of the first protected format was written under: a copy was kept under its
// file's key.
GuardedKey firstFormKeyOf(const GuardedKey &dataKey, const QString &path);
// The key of the file at path under dataKey as the file is now: of the first protected format's
// keying for a file of that format, of today's otherwise.
GuardedKey keyAsItIs(const GuardedKey &dataKey, const QString &path);
// The key under the held data key for a file as it is now (of either format); throws
// FileRecordError when none is held.
GuardedKey keyOf(const QString &path);
}
