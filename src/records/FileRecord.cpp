/*
 * Carries the record-level operations shared by every way of keeping a file, built on the
 * subclass's isOpen, count, readAt, writeAt and readMarking. A position cursor is checked before
 * each access and advanced only after a successful read or write. Every failure becomes a
 * FileRecordError naming the file's path. Scanning reads 256 records a block and hands each to the
 * visitor, or counts the ones flagged damaged instead. It also maps archive names to file names,
 * and file names to record sizes.
 */
#include "records/FileRecord.h"

#include "text/TextHelpers.h"

#include <QDir>
#include <algorithm>

void FileRecord::fail(const char *what) const
{
    // The message is the fixed reason, a colon and the file's path, such as "cannot read: "
    // followed by the path.
    throw FileRecordError(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), m_path).toStdString());
}

void FileRecord::seek(qint64 index)
{
    // An index equal to count() is accepted, so that the next write appends.
    if (!isOpen() || index < 0 || index > count())
        fail("bad record index");
    m_position = index;
}

void FileRecord::read(char *buffer)
{
    if (!isOpen() || m_position >= count())
        fail("read past the last record");
    if (!readAt(m_position, buffer, 1))
        fail("cannot read");
    ++m_position;
}

qint64 FileRecord::readRecords(char *buffer, qint64 records)
{
    // The request is clipped to what is left: with 10 records, position 7 and 5 asked, n is 3; at
    // the end n is 0, and nothing is read or advanced.
    const qint64 n = std::min(records, count() - m_position);
    if (n <= 0)
        return 0;
    if (!readAt(m_position, buffer, n))
        fail("cannot read");
    m_position += n;
    return n;
}

void FileRecord::scan(const std::function<void(const QByteArray &, qint64)> &visit) { scanBlocks(visit, nullptr); }

qint64 FileRecord::scanSkippingDamaged(const std::function<void(const QByteArray &, qint64)> &visit)
{
    qint64 damaged = 0;
    scanBlocks(visit, &damaged);
    return damaged;
}

void FileRecord::scanBlocks(const std::function<void(const QByteArray &, qint64)> &visit, qint64 *damaged)
{
    // A search or an export goes through the whole file at the speed of the disk.
    constexpr qint64 kBlock = 256;
    QByteArray block(kBlock * m_recordSize, '\0');
    std::vector<char> bad;
    // From position 0 in a file of 600 records the reads take 256, 256 and 88 records, and the
    // scan leaves the position at count().
    for (qint64 read; (read = std::min(kBlock, count() - m_position)) > 0;) {
        if (!isOpen()
            || !(damaged ? readMarking(m_position, block.data(), read, bad) : readAt(m_position, block.data(), read)))
            fail("cannot read");
        const qint64 first = m_position;
        m_position += read;
        for (qint64 i = 0; i < read; ++i) {
            // bad is filled by readMarking only when damaged counting was asked for, with one flag
            // per record of the block.
            if (damaged && bad[size_t(i)])
                ++*damaged;
            else
                visit(QByteArray::fromRawData(block.constData() + i * m_recordSize, m_recordSize), first + i);
        }
    }
}

void FileRecord::write(const char *buffer)
{
    if (!isOpen() || !writeAt(m_position, buffer))
        fail("cannot write");
    ++m_position;
}

namespace {
const QString kArchiveSuffix = QStringLiteral(".vlt");
}

QString archiveFileName(const QString &name) { return name + kArchiveSuffix; }

QString archiveName(const QString &fileName) { return fileName.chopped(kArchiveSuffix.size()); }

qint64 recordSizeOf(const QString &fileName)
{
    if (fileName.endsWith(kArchiveSuffix))
        return kArchiveRecordSize;
    if (fileName.endsWith(QLatin1String(".pro")))
        return kContactRecordSize;
    return 0;
}
