#pragma once
// Access to a file of fixed-size records, shared by the password archives and the contacts
// book. A file is opened for one user action and closed at its end; nothing is cached.
// Every failure throws FileRecordError, which the screens turn into their own messages.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <functional>
#include <stdexcept>

class FileRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class FileRecord
{
public:
    FileRecord(const QString &path, qint64 recordSize);
    ~FileRecord();
    FileRecord(const FileRecord &) = delete;
    FileRecord &operator=(const FileRecord &) = delete;

    // Opens the existing file for reading and writing, or creates it empty (owner-only) when
    // no file is there. An existing file that cannot be opened is never replaced or truncated.
    void open();
    // Opens the file only when it is there: for reading back what a list was made from.
    void openExisting();
    void close();

    qint64 count() const;     // whole records; a trailing fragment is never read
    void seek(qint64 index);  // 0 <= index <= count()
    qint64 position() const;  // index of the next record to read or write
    bool atEnd() const { return position() >= count(); }
    // Reads recordSize bytes into buffer and advances; past the last whole record it throws.
    void read(char *buffer);
    // Reads up to `records` whole records in one read (fewer at the end of the file) and
    // advances past them; returns how many.
    qint64 readRecords(char *buffer, qint64 records);
    // Reads the file from the current position to its end, many records a read, handing each
    // record and its 0-based index to visit. A file error ends the scan with FileRecordError.
    void scan(const std::function<void(const QByteArray &record, qint64 index)> &visit);
    // Writes recordSize bytes and advances; at count() this appends.
    void write(const char *buffer);

    const QString &path() const { return m_path; }

private:
    [[noreturn]] void fail(const char *what) const;

    QString m_path;
    qint64 m_recordSize;
    QFile m_file;
    qint64 m_position = 0;
};

// A record of type Scheda (TSchedaPassword, TSchedaContatto) from the bytes read.
template <class Scheda> Scheda recordFrom(const QByteArray &bytes)
{
    Scheda record;
    std::memcpy(record.data(), bytes.constData(), Scheda::Size);
    return record;
}

// Creates an empty file readable by its owner only; false when a file is already there or it
// cannot be made.
bool createPrivateFile(const QString &path);
