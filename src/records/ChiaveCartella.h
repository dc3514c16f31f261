#pragma once
// The program folder's protection as this run of the program knows it. A folder is protected
// while its key file (Chiavi.dat) is in it: its record files are then kept enciphered
// (FileProtetto) under keys derived from one data key, which a login unwraps with the access
// password. The data key is held in guarded memory from the login to the lock or the exit, and
// nowhere else.
#include "records/Chiavi.h"

#include <QString>

namespace ChiaveCartella {
// The folder's key file, in the program folder.
QString keyFilePath();
// The journal of a turning on or off under way (Conversione.dat in the program folder).
QString journalPath();
// Whether the folder keeps its files protected: its key file is there (or something is there in
// its place, which the login then reports as damaged).
bool folderProtected();
// Whether a record file of the folder is kept protected though the key file is not there (it
// was deleted or lost): the login then says so instead of refusing every password.
bool looksProtected();

// The data key of this run, after a login of a protected folder.
void hold(GuardedKey dataKey);
// Wipes the data key: the inactivity lock, the exit. Unlocking derives it again.
void forget();
bool held();
// The data key held; throws FileRecordError when none is.
const GuardedKey &dataKey();

// The name (no folder) a file of the folder is keyed by: its own name, or for a daily copy the
// name of the file it copies ("Famiglia.2026-12-13-2.vlt" is keyed as "Famiglia.vlt"), so that a
// copy reads and restores with its file's key.
QString keyedName(const QString &path);
// The key of the file at path under the held data key; throws FileRecordError when none is held.
GuardedKey keyOf(const QString &path);
}
