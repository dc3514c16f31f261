#include "records/FileRecord.h"

#include <algorithm>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

bool createPrivateFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    file.close();
    return true;
}

FileRecord::FileRecord(const QString &path, qint64 recordSize) : m_path(path), m_recordSize(recordSize), m_file(path) {}

FileRecord::~FileRecord() { close(); }

void FileRecord::fail(const char *what) const
{
    throw FileRecordError(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), m_path).toStdString());
}

void FileRecord::open()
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
    m_position = 0;
}

void FileRecord::openExisting()
{
    close();
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail("cannot open");
    m_position = 0;
}

void FileRecord::close()
{
    if (m_file.isOpen())
        m_file.close();
}

qint64 FileRecord::count() const { return m_file.isOpen() ? m_file.size() / m_recordSize : 0; }

void FileRecord::seek(qint64 index)
{
    if (!m_file.isOpen() || index < 0 || index > count())
        fail("bad record index");
    m_position = index;
}

qint64 FileRecord::position() const { return m_position; }

void FileRecord::read(char *buffer)
{
    if (!m_file.isOpen() || m_position >= count())
        fail("read past the last record");
    if (!m_file.seek(m_position * m_recordSize) || m_file.read(buffer, m_recordSize) != m_recordSize)
        fail("cannot read");
    ++m_position;
}

qint64 FileRecord::readRecords(char *buffer, qint64 records)
{
    const qint64 n = std::min(records, count() - m_position);
    if (n <= 0)
        return 0;
    if (!m_file.seek(m_position * m_recordSize) || m_file.read(buffer, n * m_recordSize) != n * m_recordSize)
        fail("cannot read");
    m_position += n;
    return n;
}

void FileRecord::scan(const std::function<void(const QByteArray &, qint64)> &visit)
{
    // A search or an export goes through the whole file at the speed of the disk.
    constexpr qint64 kBlock = 64;
    QByteArray block(kBlock * m_recordSize, '\0');
    for (qint64 first = m_position, read; (read = readRecords(block.data(), kBlock)) > 0; first += read)
        for (qint64 i = 0; i < read; ++i)
            visit(QByteArray::fromRawData(block.constData() + i * m_recordSize, m_recordSize), first + i);
}

void FileRecord::write(const char *buffer)
{
    if (!m_file.isOpen())
        fail("cannot write");
    const qint64 before = m_file.size();
    if (!m_file.seek(m_position * m_recordSize) || m_file.write(buffer, m_recordSize) != m_recordSize
        || !m_file.flush()) {
        // A full disk may take part of an appended record: the file is cut back to the whole
        // records it had, so that no fragment stays at its end.
        if (m_file.size() > before)
            m_file.resize(before);
        fail("cannot write");
    }
    ++m_position;
}
