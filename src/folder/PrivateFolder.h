#pragma once
// The private folder of a protected program folder: where files that other programs must read
// (an attachment opened, a spreadsheet export, the PDF card) are written plain for a while. It
// lies outside the program folder, on a file system kept in memory ($XDG_RUNTIME_DIR when it is
// the user's alone, else /dev/shm); only where there is none, and once the user has agreed, in
// the system's temporary folder on a disk. Only the user may enter it.
//
// Each run of the program makes its own, once, under a name nobody can foresee
// ("chiavaro-<user number>-" and six random characters), so that nobody can make it first or put
// a link in its place, and holds it with an advisory lock of the system while it exists. It is
// emptied at the inactivity lock and removed at the exit; a start removes those of the user's
// runs that died (their lock is free), never one a running program holds. The places it may lie
// in are the user's own or keep others from renaming what is not theirs (the sticky bit of
// /dev/shm and /tmp).
#include "system/System.h"

#include <QList>
#include <QString>

class ProgramFolder;

class PrivateFolder
{
public:
    // Whether the folder may be made on a disk, which the user must agree to first.
    enum class Disk { Refused, Agreed };

    // This run's folder, made when it has none; ends with '/'. Throws WholeFileError when no place
    // can hold one safely, or only a disk could and disk is Refused.
    QString path(Disk disk = Disk::Refused);
    // Deletes the files in it (never a link's target); the folder stays.
    void empty();
    // Empties it and removes it: the exit. The next path() makes a new one.
    void discard();

    // At start, once the program folder is claimed: removes the folders the user's runs that died
    // left (of any program folder), and in a protected folder makes this run's where memory can hold
    // it, so that it is there, held, for the whole run.
    void start();
    // Removes the folders the user's runs that died left: their files (never a link's target), then
    // the folders. A folder a running program holds is left alone.
    void removeLeftovers() const;

    // Where a file for other programs named fileName is written: in a protected folder in the private
    // folder, else in the program folder. Throws WholeFileError as path().
    QString placeFor(const QString &fileName, Disk disk = Disk::Refused);
    // The folder on a disk that placeFor would write in now, which the user must agree to first:
    // the private folder of a protected program folder when no file system in memory can hold it
    // (made already, or the folder it would be made in); empty when the file goes in memory or in
    // a plain program folder.
    QString diskPlace();
    // The sentence that tells the user such a file is temporary, and the blank line after it, for a
    // message that goes on; empty for a plain folder.
    QString temporaryNote() const;

    // Test seam: the system's shared memory folder (/dev/shm) taken from elsewhere; an empty path
    // restores it.
    static void setSharedMemoryFolder(const QString &folder);

    explicit PrivateFolder(const ProgramFolder &folder) : m_folder(folder) {}
    ~PrivateFolder() { discard(); }
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

private:
    struct Place
    {
        QString path;
        bool inMemory = false;
    };
    QList<Place> places() const;
    bool insideProgramFolder(const QString &folder) const;
    bool held();
    void forgetFolder();
    void make(const QList<Place> &in);

    const ProgramFolder &m_folder;
    // This run's folder, once made; its handle holds the lock that tells other starts it is in use.
    QString m_path;  // without the '/' at the end
    System::Handle m_handle = System::kNone;
    bool m_onDisk = false;
};
