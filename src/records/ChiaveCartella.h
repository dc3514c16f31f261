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

// Whether the file at path is still (or again) plain in a folder whose turning on or off was
// cut short and could not be finished yet: until it is, each file is read in the form it has.
bool leftPlain(const QString &path);

// The data key of this run, after a login of a protected folder.
void hold(GuardedKey dataKey);
// Wipes the data key: the inactivity lock, the exit. Unlocking derives it again.
void forget();
bool held();
// The data key held; throws FileRecordError when none is.
const GuardedKey &dataKey();

// The key of the file at path under dataKey: a record file's own, derived from its name, or for
// a daily copy ("Famiglia.2026-12-13-2.vlt") one derived from its file's key and the copy's name,
// so that no part of a copy fits its file. A copy made by the first protected format was kept
// under its file's key, and is read with it.
GuardedKey keyOf(const GuardedKey &dataKey, const QString &path);
// The same under the held data key; throws FileRecordError when none is held.
GuardedKey keyOf(const QString &path);
}
