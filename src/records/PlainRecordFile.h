#pragma once
// A record file kept plain: each record's bytes as they are, one after the other, nothing
// before the first nor between them; a trailing fragment is never read.
#include "records/FileRecord.h"

#include <QFile>

class PlainRecordFile final : public FileRecord
{
public:
    PlainRecordFile(const QString &path, qint64 recordSize);
    ~PlainRecordFile() override;

    void open() override;
    void openExisting() override;
    void close() override;
    qint64 count() const override;

    bool createEmpty() override;
    void writeWhole(const std::function<bool(const PutRecord &put)> &produce) override;
    void copyInto(const OwnFolder &folder, const QString &name) const override;
    void restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                     const std::function<bool()> &beforeReplace) override;
    bool remove() override;
    qint64 recordsIn(qint64 bytes) const override { return bytes / recordSize(); }
    bool fragmentIn(qint64 bytes) const override { return bytes % recordSize() != 0; }

protected:
    bool isOpen() const override { return m_file.isOpen(); }
    bool readAt(qint64 index, char *buffer, qint64 records) override;
    bool writeAt(qint64 index, const char *buffer) override;

private:
    QFile m_file;
};
