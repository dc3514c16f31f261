#pragma once
// The private folder of a protected program folder: where files that other programs must read
// (an attachment opened, a spreadsheet export, the PDF card) are written plain for a while. It
// lies outside the program folder: on a file system kept in memory where there is one
// ($XDG_RUNTIME_DIR, else /dev/shm), else in the system's temporary folder. Only the user may
// enter it, and each program folder has its own, named after a hash of the program folder's path
// and the user's number. It is emptied at the inactivity lock, at the exit, and at the next start
// after a program that died.
//
// Its name is never taken over: an entry there that is a link, belongs to another user or lets
// others in is not used. The places it may lie in are the user's own or keep others from
// renaming what is not theirs (the sticky bit of /dev/shm and /tmp).
#include <QString>

namespace CartellaPrivata {
// The folder, made when missing; ends with '/'. Throws WholeFileError when no place can hold
// one safely.
QString path();
// Deletes the files in it (never a link's target); the folder stays.
void empty();
// Empties it and removes it: the exit.
void discard();

// Where a file for other programs named fileName is written: in a protected folder in the private
// folder, else in the program folder. Throws WholeFileError as path().
QString placeFor(const QString &fileName);
// The sentence that tells the user such a file is temporary, and the blank line after it, for a
// message that goes on; empty for a plain folder.
QString temporaryNote();
}
