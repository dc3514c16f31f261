#include "records/Conversione.h"

#include "records/FileIntero.h"
#include "records/FileProtetto.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"

#include <QFile>
#include <cstring>

namespace {
using Custodia = FileRecord::Custodia;

std::unique_ptr<FileRecord> opened(const QString &path, qint64 recordSize, Custodia custodia, const GuardedKey &key)
{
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
        bool written = true;
        source.scan([&](const QByteArray &record, qint64 index) {
            written = written && put(record.constData());
            if (tick && index % 256 == 255)
                tick(index + 1);
        });
        return written;
    });
}

// The new form read back holds every record of source, byte for byte. A protected file written
// whole has already read back and checked each record as it wrote it; its header, read here,
// says it holds them all.
void compare(FileRecord &source, const QString &beside, Custodia to, const GuardedKey &key)
{
    const auto copy = opened(beside, source.recordSize(), to, key);
    if (copy->count() != source.count())
        throw FileRecordError("the converted file does not hold every record");
    if (to == Custodia::Protetta)
        return;
    constexpr qint64 kBlock = 64;
    QByteArray original(kBlock * source.recordSize(), '\0'), converted(original.size(), '\0');
    source.seek(0);
    while (const qint64 read = source.readRecords(original.data(), kBlock)) {
        if (copy->readRecords(converted.data(), read) != read
            || std::memcmp(original.constData(), converted.constData(), size_t(read * source.recordSize())) != 0)
            throw FileRecordError("a record of the converted file differs from the original");
    }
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
        compare(*source, beside, to, key);
    } catch (...) {
        QFile::remove(beside);
        throw;
    }
    source->close();
    if (const int error = Sistema::rename(Sistema::pathPlace(beside), Sistema::pathPlace(path))) {
        QFile::remove(beside);
        throw WholeFileError(("cannot put the converted file in place: " + systemReason(error)).toStdString(), error);
    }
}

void checkReadable(const QString &path, qint64 recordSize, const GuardedKey &key)
{
    if (formOf(path, recordSize, key) == Forma::Piana)
        return;
    opened(path, recordSize, Custodia::Protetta, key)->scan([](const QByteArray &, qint64) {});
}
}
