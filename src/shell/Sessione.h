#pragma once
// What this run of the program knows of its user in one program folder: the access check against
// the credentials file (or, in a protected folder, against its key file, whose data key the
// session then hands to the folder)
// and the archive that is open. The access password is never kept: each check reads the
// file again, and neither the typed text nor the deciphered one outlives the check. The
// screen set owns the one session of a run and hands it to the screens that need it.
#include "archives/ArchivioAperto.h"
#include "folder/ProgramFolder.h"

#include <QString>

class Sessione
{
public:
    enum class Accesso {
        Concesso,
        Negato,
        Illeggibile,        // the credentials file cannot be read or deciphered
        ChiaviIlleggibili,  // a protected folder's key file is damaged or missing
    };
    enum class Cambio {
        Fatto,
        VecchiaErrata,
        NonConfermata,
        CaratteriNonAmmessi,  // the cipher keeps 8 bits a character
        Errore,               // the file cannot be read, deciphered or written
    };

    explicit Sessione(ProgramFolder &folder) : m_folder(folder) {}
    ProgramFolder &folder() const { return m_folder; }

    // Compares the typed password (trimmed, ASCII upper-cased) with the stored one; granted,
    // the session has someone in.
    Accesso checkAccess(const QString &typed);
    // Why the key file could not be used, after ChiaviIlleggibili.
    QString keyFileFault() const { return m_keyFileFault; }
    // True once a check has granted access in this session: there is something to lock.
    bool accessGranted() const { return m_granted; }

    // The password archive open in the editor: its file and the name shown over it.
    void openArchive(const QString &path, const QString &name);
    const ArchivioAperto &archive() const { return m_archive; }
    QString archivePath() const { return m_archive.path; }
    QString archiveName() const { return m_archive.name; }

    // The same comparison without letting anyone in (turning the folder's protection on asks for
    // the password again); a protected folder's key goes to the folder when it matches. fault,
    // when given, takes the reason of ChiaviIlleggibili.
    Accesso verify(const QString &typed, QString *fault = nullptr) const;
    // The password as the login compares it and the folder keeps it: blanks around it and the
    // case of its ASCII letters do not count.
    static QString keptForm(const QString &typed);
    // Whether the credentials file's cipher keeps the text (one byte a character).
    static bool fitsCipher(const QString &text);
    // True while the access password is still the one of a new installation: the folder is not
    // protected (protection asks for a new password) and the credentials file holds that
    // password.
    bool firstAccessPassword() const;
    // Checks the old password, the confirmation and the new password's characters, in this
    // order, and writes the new password enciphered. A protected folder changes its password with
    // a new data key instead (Protezione::changePassword).
    Cambio changePassword(const QString &typedOld, const QString &typedNew, const QString &typedConfirm) const;

private:
    ProgramFolder &m_folder;
    bool m_granted = false;
    QString m_keyFileFault;
    ArchivioAperto m_archive;
};
