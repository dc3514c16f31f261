#pragma once
// The calls to the operating system that the file layer stands on, as plain functions: open
// without following a link or waiting on a pipe, create readable by the owner only, copy
// through the kernel, put on the disk, rename over a file, list a folder, lock a file, and the
// system's error numbers with their reasons in Italian. This header names no call of one
// system; its one source file holds them all, so that a port to another system replaces that
// file alone.
//
// Errors are the system's error numbers (0: none), as the program's reports and ChosenFile
// carry them.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace System {
// An open file or folder; kNone when there is none.
using Handle = int;
inline constexpr Handle kNone = -1;

// The error numbers the program tells apart.
extern const int kNoSuchFile;  // nothing at the name
extern const int kNameTaken;   // something already at the name
extern const int kLink;        // a link where none is followed
extern const int kNotRegular;  // no regular file (a folder, a pipe, a device)
extern const int kTooBig;      // longer than the reader takes
extern const int kDiskError;   // a failure without a reason of its own
extern const int kNoAccess;    // the user may not read or write it
extern const int kNotAllowed;  // the system does not let it happen
extern const int kBusy;        // another running program holds it
// True when the error says there is no file at a name: nothing there, a part of the path that is
// no folder, or a link that is not followed.
bool meansNoFile(int error);

// A file's place: a name inside an open folder, or a path (folder kNone).
struct Place
{
    Handle folder = kNone;
    QByteArray name;
};
Place pathPlace(const QString &path);

struct Opened
{
    Handle handle = kNone;
    int error = 0;
};
// A new file at the place, readable and writable by its owner only, never through a link; the
// error kNameTaken when anything is there.
Opened createOwnerOnly(const Place &place);
// The regular file at the place for reading, without waiting on a pipe or a device, and through
// a link only when follow says so; kNotRegular for anything but a regular file, kLink for a
// link not followed. size gets its size.
Opened openRegular(const Place &place, bool follow, qint64 *size);
// The folder at path, never through a link; with create, made (owner only) when nothing is at
// its name. kLink for a link at the name.
Opened openFolder(const QString &path, bool create);
void close(Handle handle);

// Every byte written, a write cut short resumed; 0 or the error.
int writeAll(Handle handle, const char *data, qint64 size);
// Up to size bytes read at the current place; the number read (0 at the end), or -1 with error.
qint64 readSome(Handle handle, char *data, qint64 size, int *error);
// Up to size bytes read at offset, the current place left alone; the number read, 0 on a failure.
qint64 readAt(Handle handle, char *data, qint64 size, qint64 offset);
int seekTo(Handle handle, qint64 position);
// Every byte written at offset, the current place left alone; 0 or the error.
int writeAt(Handle handle, const char *data, qint64 size, qint64 offset);
// The first length bytes of from (fewer when it ends before) after what was written to to, by
// the kernel where the file system lets it; 0 or the error.
int copyRange(Handle from, Handle to, qint64 length);
// Everything written to the file put on the disk, with its size and times; 0 or the error.
int syncAll(Handle handle);
// The file's content put on the disk (what a later read needs, not its times); 0 or the error.
int syncData(Handle handle);
// Starts putting length bytes at offset on the disk without waiting for them, so that a sync
// of a large file written in parts has little left to do; a hint, nothing is reported.
void startWriting(Handle handle, qint64 offset, qint64 length);

// The file at from takes the place of whatever is at to, in one step; 0 or the error.
int rename(const Place &from, const Place &to);
void remove(const Place &place);
// Deletes what is at path (a file the user chose); 0 or the error.
int removePath(const QString &path);

// What stands at a place, links never followed.
enum class Kind { Nothing, RegularFile, Other, Unknown };
Kind kindAt(const Place &place);
// Deletes the regular file at the place, never a link or a folder; false when it did not.
bool removeRegular(const Place &place);

struct Entry
{
    QString name;
    qint64 size = 0;
    QDateTime modified;
};
// Takes from the group and from others every permission on the open file or folder; 0 when
// only its owner may reach it now (or could already), else the error.
int keepToOwner(Handle handle);
// The same for the regular file or the folder at the place, opened without following a link or
// waiting on a pipe; a link, a pipe, a device or nothing at the name is left as it is (0).
int keepToOwner(const Place &place);

// The regular files directly in the open folder; links, folders and anything else left out.
QList<Entry> regularFiles(Handle folder);

// A new folder only this user may enter, under a name nobody can foresee: pattern names it, its
// last six characters "XXXXXX" replaced by random ones. It is checked on the opened handle (a
// folder, not a link, the user's, owner only) and held with an advisory lock of the system until
// the handle is closed, so that no other start takes it for one that a program that died left.
// path gets its name.
Opened makePrivateFolder(const QString &pattern, QString *path);
// The folder at path, when it is one only this user may enter (never through a link: kLink;
// another user's or one others may enter: kNotAllowed) and no running program holds it (kBusy);
// held as makePrivateFolder's.
Opened holdPrivateFolder(const QString &path);
// Removes the empty folder at path, never a link; 0 or the error.
int removeFolder(const QString &path);

// What a folder at path (links followed) is worth as a place for the user's private folders.
struct Base
{
    // The user may write in it and enter it, and it is the user's own with nobody else let in,
    // or it keeps others from renaming or deleting what is not theirs (the sticky bit of /tmp).
    bool usable = false;
    bool ownOnly = false;   // the user's own, nobody else let in
    bool inMemory = false;  // on a file system kept in memory, whose files never reach a disk
};
Base baseAt(const QString &path);
// The user running the program, as a number.
quint32 userId();

// The lock file at path that claims a folder for one running program: an advisory lock of the
// system, released when the process ends however it ends.
enum class Lock {
    Taken,     // handle holds the lock
    Held,      // another process holds it
    Retry,     // the name changed under the attempt: try again
    Unusable,  // no lock can be made (a read-only folder)
};
// One attempt: whatever stands at path and is no regular file (a link, never its target; an
// empty folder; a pipe; a device) is cleared first.
Lock takeLock(const QString &path, Handle *handle);
// True while the held file is still the one at path.
bool stillAt(Handle handle, const QString &path);
// The held file's content replaced by bytes; false when that failed.
bool rewrite(Handle handle, const QByteArray &bytes);

// From now on the signals that ask a program to end (a logout, a shutdown, Ctrl+C in a terminal)
// no longer end the process: each writes its number to a pipe, whose end to read is returned
// (kNone when they could not be caught), so that the program ends in its own way. A second
// signal of the same kind ends the process at once, should that way hang.
Handle catchEndSignals();
// The number of a signal read from that end; 0 when none was waiting.
int takeEndSignal(Handle handle);

// The program's memory never goes to a core file (it may hold keys and passwords typed), and no
// other process of the user may read it; true when the system confirms both.
bool forbidMemoryDumps();
bool memoryDumpsForbidden();
}
