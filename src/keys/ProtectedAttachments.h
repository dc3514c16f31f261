#pragma once
// Attached files in a protected folder. Each attachment is one file of the attachments folder,
// its name and its bytes enciphered together with libsodium's secretstream
// (XChaCha20-Poly1305) in chunks: a file of any size passes through a small buffer, and a file
// changed, cut short or put in another's place is noticed. The stored file is named by a keyed
// BLAKE2b of the attachment's name, so that the folder shows nothing of the names and the same
// name always finds the same stored file; the record keeps the plain name.
//
// Layout of a stored file:
//   0     8  "CHVALL01"
//   8    24  the stream's header
//   32 1041  the name, sealed: its UTF-8 length (2 bytes, little-endian), its UTF-8, zeros up to
//            1024 bytes, so that the length of a name shows nowhere; bytes 0-7 as associated data
//   then the content in sealed chunks of 64 KiB (+17); the last one, shorter and maybe empty,
//   carries the stream's final tag, so that a file cut at a chunk's end is noticed too.
// Keys: derived from the folder's data key for the attachments, one for the content and one for
// the names.
//
// Every file is written whole (FileIntero): beside its place, put on the disk, read back and
// checked, and only then put in its place.
#include "keys/KeyFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Why an attachment could not be stored or given back; the text is the program's message.
class AttachmentError : public std::runtime_error
{
public:
    enum class Kind {
        Missing,     // no stored file for the name
        Damaged,     // changed, cut short, or another attachment's file
        Unreadable,  // the file to store could not be read
        NotWritten,  // the new file could not be written
    };
    AttachmentError(Kind kind, const QString &text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

namespace ProtectedAttachments {
// The attachments folder of the program folder at programFolder; ends with '/'. Every function
// below works in the attachments folder given.
QString folderIn(const QString &programFolder);
// The name of the stored file of the attachment named name, under the folder's data key.
QString storedName(const QString &name, const GuardedKey &dataKey);
// Whether a stored file of that name is in the attachments folder (not whether it is sound).
bool exists(const QString &folder, const QString &name, const GuardedKey &dataKey);
// The file at source (through a link, as the user chose it) becomes the stored attachment name,
// in place of one stored before under that name. The folder is made when missing.
void store(const QString &folder, const QString &source, const QString &name, const GuardedKey &dataKey);
// The stored attachment name, plain, becomes the file at target. Nothing is written when the
// stored file is damaged.
void writePlain(const QString &folder, const QString &name, const QString &target, const GuardedKey &dataKey);

// The files of the attachments folder now: the plain ones (under their names) and the stored ones.
QStringList plainFiles(const QString &folder);
QStringList storedFiles(const QString &folder);

// The conversion of the folder's attachments when its protection is turned on or off or its data
// key changes. Each file is converted on its own and its original removed once the converted one
// is in place and the folder's names are on the disk, so a conversion cut short goes on where it
// stopped when it is run again; a file already in the new form is left. progress learns after
// each file how many are done of how many.
using Progress = std::function<void(qsizetype done, qsizetype total)>;
// The plain files named (those still there) stored under dataKey: a plain file nobody listed is
// never taken for an attachment.
void encipherFolder(const QString &folder, const GuardedKey &dataKey, const QStringList &names,
                    const Progress &progress = {});
// Every stored file under dataKey becomes the plain file it was, under its name.
void decipherFolder(const QString &folder, const GuardedKey &dataKey, const Progress &progress = {});
// The stored files under from (those of names, when not empty) stored anew under to.
void rekeyFolder(const QString &folder, const GuardedKey &from, const GuardedKey &to, const QStringList &names,
                 const Progress &progress = {});
// Reads every stored file whole under dataKey, throwing AttachmentError for the first that fails
// its check: turning protection off changes nothing until every file can be given back.
void checkFolder(const QString &folder, const GuardedKey &dataKey);
}
