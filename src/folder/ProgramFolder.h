#pragma once
// One program folder: every file of an installation lies in it, so that copying the folder moves
// the installation whole. The object owns what a run knows of its folder: the path, whether the
// folder keeps its record files protected, the data key a login unwrapped (in guarded memory,
// from the login to the lock), what a conversion cut short left, the daily copies and the private
// folder. Every record file of the folder is reached through it, kept as the folder keeps its
// records. Nothing of it is process-wide: two folders may be open in one run (a plain one and a
// protected one side by side, as the tests do).
//
// A folder is protected while its key file (Chiavi.dat) is in it: its record files are then kept
// enciphered (ProtectedRecordFile) under keys derived from one data key, which a login unwraps with the
// access password.
#include "folder/DailyCopies.h"
#include "folder/PrivateFolder.h"
#include "keys/KeyFile.h"
#include "records/FileRecord.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class ProgramFolder
{
public:
    // The folder at path (a trailing '/' is added when missing). Nothing is read yet.
    explicit ProgramFolder(const QString &path);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    // The folder the running program lies in: an installation's own.
    static QString besideProgram();

    const QString &path() const { return m_path; }  // ends with '/'
    // The file of that name (a name, or a path inside the folder) in the folder.
    QString file(const QString &name) const { return m_path + name; }
    // The name of the file at path in the folder, as a journal lists it ("Famiglia.vlt",
    // "Copie_di_sicurezza/Famiglia.2026-12-13.vlt").
    QString nameInFolder(const QString &path) const;

    // The record files: the password archives, each a file named after the archive with ".vlt",
    // and the contacts book "Contatti.pro".
    QStringList archiveFileNames() const;  // names, no folder, in no particular order
    // The file of the archive with that name, blanks around it left out.
    QString archiveFile(const QString &name) const;
    QString contactsFile() const;
    // The record file at path, of records of recordSize bytes, kept as this folder keeps it:
    // protected under its own key in a protected folder (where the key must be held), plain
    // otherwise or where a conversion cut short left it plain. Nothing is opened yet.
    std::unique_ptr<FileRecord> records(const QString &path, qint64 recordSize) const;
    template <class Scheda> FileSchede<Scheda> schede(const QString &path) const
    {
        return FileSchede<Scheda>(records(path, Scheda::Size));
    }

    // The folder's other files.
    QString credentialsPath() const { return file(QStringLiteral("unins000.dll")); }
    QString settingsPath() const { return file(QStringLiteral("Impostazioni.ini")); }
    QString lockPath() const { return file(QStringLiteral("Chiavaro.lock")); }
    QString attachmentsFolder() const;  // ends with '/'

    // The protection.
    QString keyFilePath() const;  // Chiavi.dat
    QString journalPath() const;  // Conversione.dat, the journal of a conversion under way
    // Whether the folder keeps its files protected: its key file is there (or something is there
    // in its place, which the login then reports as damaged).
    bool isProtected() const;
    // Whether a record file of the folder is kept protected though the key file is not there (it
    // was deleted or lost): the login then says so instead of refusing every password.
    bool looksProtected() const;

    // The data key a login unwrapped, held until lock().
    void holdKey(GuardedKey dataKey);
    bool keyHeld() const { return !m_dataKey.isEmpty(); }
    // Throws FileRecordError when none is held.
    const GuardedKey &dataKey() const;
    // Wipes the data key and what a conversion cut short left held: the inactivity lock, the
    // exit. Unlocking derives the key again.
    void lock();

    // What a conversion cut short leaves in the folder until it is finished, as its journal,
    // checked under the data key held, tells: the files it listed that are still plain, and those
    // still under the data key before a new one, with that key. Each is read in the form it has;
    // any other plain file of a protected folder is never read as plain.
    void holdUnfinished(QSet<QString> leftPlain, GuardedKey keyBefore, QSet<QString> underKeyBefore);
    void forgetUnfinished();
    bool leftPlain(const QString &path) const;
    // The data key the file at path is still under, when it is one of those; null otherwise.
    const GuardedKey *keyBeforeFor(const QString &path) const;

    // Whether the record file at path is a plain one that nothing listed as such in a protected
    // folder: a plain archive or contacts book copied into the folder, opened only once the user
    // agrees to protect it. A file whose start is not protected and is no whole plain file is
    // damage.
    bool plainInProtected(const QString &path, qint64 recordSize) const;

    // The key of the file at path under dataKey: a record file's own, derived from its name, or
    // for a daily copy ("Famiglia.2026-12-13-2.vlt") one derived from its file's key and the
    // copy's name, so that no part of a copy fits its file.
    GuardedKey keyOf(const GuardedKey &dataKey, const QString &path) const;
    // The key a file of the first protected format was written under: a copy was kept under its
    // file's key.
    GuardedKey firstFormKeyOf(const GuardedKey &dataKey, const QString &path) const;
    // The key under dataKey as the file is now: of the first format's keying for a file of that
    // format, of today's otherwise.
    GuardedKey keyAsItIs(const GuardedKey &dataKey, const QString &path) const;
    // The same under the held data key (or the key before, for a file a new key has not reached
    // yet); throws FileRecordError when none is held.
    GuardedKey keyOf(const QString &path) const;

    DailyCopies &copies() { return m_copies; }
    const DailyCopies &copies() const { return m_copies; }
    PrivateFolder &privateFolder() { return m_private; }
    const PrivateFolder &privateFolder() const { return m_private; }

private:
    QString m_path;
    GuardedKey m_dataKey;
    QSet<QString> m_leftPlain;
    GuardedKey m_keyBefore;
    QSet<QString> m_underKeyBefore;
    DailyCopies m_copies;
    PrivateFolder m_private;
};
