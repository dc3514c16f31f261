#pragma once
// One record file turned from one way of keeping it into the other (plain to protected and
// back) without a moment when the file is lost: the new form is written beside it, on the disk,
// read back and compared record by record with the old one while it is written, and only then
// takes its place.
// A file already in the form asked for is left as it is, so that a conversion cut short is
// finished by running it again.
#include "records/Chiavi.h"
#include "records/FileRecord.h"

namespace Conversione {
enum class Forma {
    Piana,
    Protetta,
    Danneggiata,  // it says it is protected, but its header fails its check under this key
};
// The form of the record file at path, whose records are recordSize bytes, under the file's key.
Forma formOf(const QString &path, qint64 recordSize, const GuardedKey &key);

// Converts the file at path into the form to. A record that cannot be read throws
// RecordDamagedError, a damaged header HeaderDamagedError, a failed write WholeFileError or
// FileRecordError: in every case the file stays as it was.
// tick hears now and then how many records are written.
using Tick = std::function<void(qint64 records)>;
void convert(const QString &path, qint64 recordSize, const GuardedKey &key, FileRecord::Custodia to,
             const Tick &tick = {});

// Reads every record of a protected file, throwing as convert would: a turning off checks the
// whole folder before it changes anything.
void checkReadable(const QString &path, qint64 recordSize, const GuardedKey &key);
}
