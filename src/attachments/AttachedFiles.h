#pragma once
// The attachments of a program folder as the attachment screen handles them: a file the user
// chose copied into the attachments folder (enciphered under its name in a protected folder),
// and an attachment handed to other programs. Plain functions of one folder; no widgets.
#include <QString>

class ProgramFolder;

class AttachedFiles
{
public:
    explicit AttachedFiles(const ProgramFolder &folder) : m_folder(folder) {}

    // Not a pipe, a device, a socket or a folder, whose reading could wait for ever or never end.
    // A file gone meanwhile is left to the copy, which fails.
    static bool isDocument(const QString &path);
    // The name the chosen file is attached under: as a record can store it (Windows-1252, blanks
    // around it left out), so that the stored name always finds it.
    static QString nameFor(const QString &chosen);
    // A name that stays inside the attachments folder. A record written by hand or damaged could
    // otherwise point the desktop at any file of the computer.
    static bool isPlainName(const QString &name);

    // Makes the attachments folder (the owner's alone) when it is missing; false when there is no
    // folder at its name afterwards.
    bool prepare() const;
    // Whether an attachment of that name is in the folder.
    bool exists(const QString &name) const;
    // The chosen file becomes the attachment name, in place of one of that name, whole or not at
    // all; false when the copy failed (the attachment there stays as it was).
    bool attach(const QString &chosen, const QString &name) const;
    // Where other programs open the attachment: in a plain folder the attachment itself; in a
    // protected one the plain file written at target (AttachmentError when the stored file is
    // damaged or missing: nothing plain is written).
    QString openable(const QString &name, const QString &target) const;
    bool isProtected() const;

private:
    const ProgramFolder &m_folder;
};
