#include "records/PlainRecordFile.h"

#include "system/WholeFile.h"
#include "system/System.h"

#include <QFileInfo>
#include <cstring>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

PlainRecordFile::PlainRecordFile(const QString &path, qint64 recordSize) : FileRecord(path, recordSize), m_file(path) {}

PlainRecordFile::~PlainRecordFile() { close(); }

void PlainRecordFile::open()
{
    close();
    // Never let the open create the file: a file deleted after an existence test would come
    // back readable by everyone. Creation is exclusive, so it cannot touch a file that is there.
    // Unbuffered: every action reads or writes whole records at known places, and a scan
    // reads many at once.
    const bool opened = m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
                        || m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered, kOwnerOnly);
    if (!opened)
        fail("cannot open");
    seek(0);
}

void PlainRecordFile::openExisting()
{
    close();
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail("cannot open");
    seek(0);
}

void PlainRecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

qint64 PlainRecordFile::count() const { return m_file.isOpen() ? recordsIn(m_file.size()) : 0; }

bool PlainRecordFile::readAt(qint64 index, char *buffer, qint64 records)
{
    const qint64 bytes = records * recordSize();
    return m_file.seek(index * recordSize()) && m_file.read(buffer, bytes) == bytes;
}

bool PlainRecordFile::writeAt(qint64 index, const char *buffer)
{
    const qint64 before = m_file.size();
    // On the disk before the Save is reported done.
    if (m_file.seek(index * recordSize()) && m_file.write(buffer, recordSize()) == recordSize() && m_file.flush()
        && System::syncData(m_file.handle()) == 0)
        return true;
    // A full disk may take part of an appended record: the file is cut back to the whole
    // records it had, so that no fragment stays at its end.
    if (m_file.size() > before)
        m_file.resize(before);
    return false;
}

bool PlainRecordFile::createEmpty()
{
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    file.close();
    return true;
}

void PlainRecordFile::writeWhole(const std::function<bool(const PutRecord &)> &produce)
{
    // The records go out in batches, and every batch written is read back and compared with
    // the records given before the file is kept.
    writeWholeFile(path(), [this, &produce](QIODevice &out) {
        constexpr qint64 kBatch = 256;
        QByteArray batch(kBatch * recordSize(), '\0'), back(batch.size(), '\0');
        qint64 filled = 0, written = 0;
        const auto send = [&] {
            const qint64 bytes = filled * recordSize();
            const bool sound = out.write(batch.constData(), bytes) == bytes
                               && readBackWritten(out, back.data(), bytes, written)
                               && std::memcmp(back.constData(), batch.constData(), size_t(bytes)) == 0;
            written += bytes;
            filled = 0;
            return sound;
        };
        const bool produced = produce([&](const char *record) {
            std::memcpy(batch.data() + filled * recordSize(), record, size_t(recordSize()));
            return ++filled < kBatch || send();
        });
        return produced && (filled == 0 || send());
    });
}

void PlainRecordFile::copyInto(const OwnFolder &folder, const QString &name) const { folder.copyIn(path(), name); }

void PlainRecordFile::restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                                  const std::function<bool()> &beforeReplace)
{
    folder.copyOut(name, path(), records * recordSize(), beforeReplace);
}

bool PlainRecordFile::remove() { return QFile::remove(path()) || !QFileInfo::exists(path()); }
