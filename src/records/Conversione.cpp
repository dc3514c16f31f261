/*
 * Converts one record file between plain and protected form by writing the new form to path plus
 * ".conversione", checking its record count against the source, and then renaming it over the
 * original. formOf tells the current form from the file's start and, for a protected start, from
 * whether the file opens under the key. checkReadable reuses formOf and reads a protected file to
 * its end.
 */
#include "records/Conversione.h"

#include "records/FileIntero.h"
#include "records/FileProtetto.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"

#include <QFile>

namespace {
using Custodia = FileRecord::Custodia;

std::unique_ptr<FileRecord> opened(const QString &path, qint64 recordSize, Custodia custodia, const GuardedKey &key)
{
    // Opening checks the existing file; formOf relies on a protected file with a bad header
    // throwing HeaderDamagedError here.
    auto file = FileRecord::at(path, recordSize, custodia, key.data());
    file->openExisting();
    return file;
}

// The new form beside the file, on the disk: every record of source, in order.
void writeBeside(FileRecord &source, const QString &beside, Custodia to, const GuardedKey &key,
                 const Conversione::Tick &tick)
{
    source.seek(0);
    FileRecord::at(beside, source.recordSize(), to, key.data())->writeWhole([&](const FileRecord::PutRecord &put) {
        // After the first failed put, written stays false and the later puts are skipped; the flag
        // is what writeWhole gets back.
        bool written = true;
        source.scan([&](const QByteArray &record, qint64 index) {
            written = written && put(record.constData());
            // Ticks every 256 records: after index 255 it reports 256, after index 511 it reports
            // 512.
            if (tick && index % 256 == 255)
                tick(index + 1);
        });
        return written;
    });
}

// The new form holds every record of source: each writer has read back and compared every
// record as it wrote it, and the count read here says none is missing.
void checkCount(FileRecord &source, const QString &beside, Custodia to, const GuardedKey &key)
{
    if (opened(beside, source.recordSize(), to, key)->count() != source.count())
        throw FileRecordError("the converted file does not hold every record");
}
}

namespace Conversione {
Forma formOf(const QString &path, qint64 recordSize, const GuardedKey &key)
{
    if (!FileProtetto::startsProtected(path))
        return Forma::Piana;
    try {
        opened(path, recordSize, Custodia::Protetta, key);
        return Forma::Protetta;
    } catch (const HeaderDamagedError &) {
        return Forma::Danneggiata;
    }
}

void convert(const QString &path, qint64 recordSize, const GuardedKey &key, Custodia to, const Tick &tick)
{
    const Forma now = formOf(path, recordSize, key);
    if (now == Forma::Danneggiata)
        throw HeaderDamagedError("the file's header fails its check");
    const Custodia from = now == Forma::Piana ? Custodia::Piana : Custodia::Protetta;
    if (from == to)
        return;
    const QString beside = path + QStringLiteral(".conversione");
    const auto source = opened(path, recordSize, from, key);
    try {
        writeBeside(*source, beside, to, key, tick);
        checkCount(*source, beside, to, key);
    } catch (...) {
        QFile::remove(beside);
        throw;
    }
    // The source is closed before the rename replaces the file it was reading.
    source->close();
    if (const int error = Sistema::rename(Sistema::pathPlace(beside), Sistema::pathPlace(path))) {
        QFile::remove(beside);
        throw WholeFileError(("cannot put the converted file in place: " + systemReason(error)).toStdString(), error);
    }
}

void checkReadable(const QString &path, qint64 recordSize, const GuardedKey &key)
{
    // A plain file has no check that could fail; a protected one is read through so that any
    // damaged record throws.
    if (formOf(path, recordSize, key) == Forma::Piana)
        return;
    opened(path, recordSize, Custodia::Protetta, key)->scan([](const QByteArray &, qint64) {});
}
}
