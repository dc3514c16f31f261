#include "folder/Conversion.h"

#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"
#include "system/SystemReason.h"
#include "system/System.h"

#include <QFile>

namespace {
using Keeping = FileRecord::Keeping;

// The file at path opened for reading, protected under dataKey's key for the file at keyedAs (by
// default itself), or plain.
std::unique_ptr<FileRecord> opened(const ProgramFolder &folder, const QString &path, qint64 recordSize,
                                   const GuardedKey &dataKey, const QString &keyedAs = {})
{
    std::unique_ptr<FileRecord> file;
    if (dataKey.isEmpty()) {
        file = FileRecord::at(path, recordSize, Keeping::Plain);
    } else {
        // A file beside, read as the file at keyedAs, is of today's form: it was just written.
        const GuardedKey key = keyedAs.isEmpty() ? folder.keyAsItIs(dataKey, path) : folder.keyOf(dataKey, keyedAs);
        file = FileRecord::at(path, recordSize, Keeping::Protected, key.data());
    }
    file->openExisting();
    return file;
}

// The new form beside the file, on the disk: every record of source, in order.
void writeBeside(const ProgramFolder &folder, FileRecord &source, const QString &path, const QString &beside,
                 const GuardedKey &toKey, const Conversion::Tick &tick)
{
    source.seek(0);
    std::unique_ptr<FileRecord> target;
    if (toKey.isEmpty()) {
        target = FileRecord::at(beside, source.recordSize(), Keeping::Plain);
    } else {
        const GuardedKey key = folder.keyOf(toKey, path);
        target = FileRecord::at(beside, source.recordSize(), Keeping::Protected, key.data());
    }
    target->reserve(source.count());
    target->writeWhole([&](const FileRecord::PutRecord &put) {
        bool written = true;
        source.scan([&](const QByteArray &record, qint64 index) {
            written = written && put(record.constData());
            if (tick && index % 256 == 255)
                tick(index + 1);
        });
        return written;
    });
}
}

namespace Conversion {
Forma formOf(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &dataKey,
             QByteArray *identity)
{
    const ProtectedRecordFile::Inizio start = ProtectedRecordFile::startOf(path);
    if (start == ProtectedRecordFile::Inizio::Altro)
        return Forma::Piana;
    if (dataKey.isEmpty())
        return Forma::Danneggiata;
    try {
        const GuardedKey key = folder.keyAsItIs(dataKey, path);
        ProtectedRecordFile file(path, recordSize, key.data());
        file.openExisting();
        if (identity)
            *identity = file.identity();
        return file.firstForm() ? Forma::PrimaForma : Forma::Protetta;
    } catch (const HeaderDamagedError &) {
        return Forma::Danneggiata;
    }
}

void convert(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &fromKey,
             const GuardedKey &toKey, const Tick &tick)
{
    const Forma now = formOf(folder, path, recordSize, fromKey);
    if (now == Forma::Danneggiata)
        throw HeaderDamagedError("the file's start fails its check");
    if (now == Forma::Piana && toKey.isEmpty())
        return;
    const QString beside = path + QStringLiteral(".conversione");
    const auto source = opened(folder, path, recordSize, now == Forma::Piana ? GuardedKey() : fromKey.copy());
    // Already in the form asked for: a conversion cut short goes on by running it again.
    if (now == Forma::Protetta && !toKey.isEmpty() && keyIdentity(fromKey) == keyIdentity(toKey))
        return;
    try {
        writeBeside(folder, *source, path, beside, toKey, tick);
        // Each writer has read back and compared every record as it wrote it; the count read
        // here says none is missing.
        if (opened(folder, beside, recordSize, toKey.copy(), path)->count() != source->count())
            throw FileRecordError("the converted file does not hold every record");
    } catch (...) {
        QFile::remove(beside);
        throw;
    }
    source->close();
    if (const int error = System::rename(System::pathPlace(beside), System::pathPlace(path))) {
        QFile::remove(beside);
        throw WholeFileError(("cannot put the converted file in place: " + systemReason(error)).toStdString(), error);
    }
    if (const int error = syncFolderOf(path))
        throw WholeFileError(("cannot put the folder on the disk: " + systemReason(error)).toStdString(), error);
}

void checkReadable(const ProgramFolder &folder, const QString &path, qint64 recordSize, const GuardedKey &dataKey)
{
    if (formOf(folder, path, recordSize, dataKey) == Forma::Piana)
        return;
    opened(folder, path, recordSize, dataKey.copy())->scan([](const QByteArray &, qint64) {});
}
}
