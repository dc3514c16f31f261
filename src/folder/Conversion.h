#pragma once
// One record file turned from one way of keeping it into another (plain to protected, protected
// to plain, from one data key to another, from the first protected format to today's) without a
// moment when the file is lost: the new form is written beside it, on the disk, read back and
// compared record by record with the old one while it is written, and only then takes its place;
// the folder's names then go on the disk too.
#include "keys/KeyFile.h"
#include "records/FileRecord.h"

class ProgramFolder;

namespace Conversion {
// The form of a record file under a data key.
enum class Forma {
    Piana,        // it does not begin as a protected file
    Protetta,     // protected, of today's format, under the key's file key
    PrimaForma,   // protected, of the first format, under the key's file key
    Danneggiata,  // it says it is protected, but its start or state fails its check under the key
};
// The form of the record file at path in folder, of records of recordSize bytes, under dataKey
// (its file key derived as the folder derives it for that path); identity, when given, gets the identity
// of a protected file.
Forma formOf(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &dataKey,
             QByteArray *identity = nullptr);

// Converts the file at path in folder from the form it has under fromKey (plain, protected or first format;
// fromKey may be empty for a plain file) into the protected form under toKey, or into the plain
// form when toKey is empty. A record that cannot be read throws RecordDamagedError, a damaged
// start HeaderDamagedError, a failed write WholeFileError or FileRecordError: in every case the
// file stays as it was. tick hears now and then how many records are written.
using Tick = std::function<void(qint64 records)>;
void convert(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &fromKey,
             const GuardedKey &toKey, const Tick &tick = {});

// Reads every record of a protected file under dataKey, throwing as convert would: a turning off
// checks the whole folder before it changes anything.
void checkReadable(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &dataKey);
}
