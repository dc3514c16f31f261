#pragma once
// The one way into a file of fixed-size records: the password archives, the contacts book and
// their daily copies. Every caller works through FileRecord, whatever the folder keeps on its
// disk; its folder (ProgramFolder::records) picks the implementation that the folder's records
// are kept with.
// A file is opened for one user action and closed at its end; nothing is cached. Every failure
// of a record's read or write throws FileRecordError, which the screens turn into their own
// messages; a whole-file write or copy throws WholeFileError with the system's reason.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class OwnFolder;

class FileRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A record of a protected file that fails its check: changed, moved from another place, taken
// from another file, or missing from a file cut short. The file's other records stay readable.
class RecordDamagedError : public FileRecordError
{
public:
    RecordDamagedError(const std::string &text, qint64 index) : FileRecordError(text), m_index(index) {}
    qint64 index() const { return m_index; }  // 0-based

private:
    qint64 m_index;
};

// The header of a protected file (its kind, its record size, its count of records) fails its
// check: the file is not opened.
class HeaderDamagedError : public FileRecordError
{
public:
    using FileRecordError::FileRecordError;
};

class FileRecord
{
public:
    // How a folder keeps its record files on the disk.
    enum class Keeping {
        Plain,      // each record's bytes as they are, one after the other
        Protected,  // each record enciphered under the folder's key for that file (ProtectedRecordFile)
    };
    static const std::vector<Keeping> &keepings();  // every kind there is, for the tests

    // The file at path, of records of recordSize bytes, kept a given way; a protected file needs
    // its 32-byte file key, copied here. Nothing is opened yet.
    static std::unique_ptr<FileRecord> at(const QString &path, qint64 recordSize, Keeping custodia,
                                          const unsigned char *fileKey = nullptr);

    virtual ~FileRecord() = default;
    FileRecord(const FileRecord &) = delete;
    FileRecord &operator=(const FileRecord &) = delete;

    // Opens the existing file for reading and writing, or creates it empty (owner-only) when
    // no file is there. An existing file that cannot be opened is never replaced or truncated.
    virtual void open() = 0;
    // Opens the file only when it is there: for reading back what a list was made from.
    virtual void openExisting() = 0;
    virtual void close() = 0;

    virtual qint64 count() const = 0;               // whole records; a trailing fragment is never read
    void seek(qint64 index);                        // 0 <= index <= count()
    qint64 position() const { return m_position; }  // index of the next record to read or write
    bool atEnd() const { return position() >= count(); }
    // Reads recordSize bytes into buffer and advances; past the last whole record it throws.
    void read(char *buffer);
    // Reads up to `records` whole records in one read (fewer at the end of the file) and
    // advances past them; returns how many.
    qint64 readRecords(char *buffer, qint64 records);
    // Reads the file from the current position to its end, many records a read, handing each
    // record and its 0-based index to visit. A file error ends the scan with FileRecordError.
    void scan(const std::function<void(const QByteArray &record, qint64 index)> &visit);
    // The same, but a record that fails its check (RecordDamagedError) is left out instead of
    // ending the scan; returns how many were left out. Other failures end it as for scan.
    qint64 scanSkippingDamaged(const std::function<void(const QByteArray &record, qint64 index)> &visit);
    // Writes recordSize bytes and advances; at count() this appends. The record is on the disk
    // when it returns.
    void write(const char *buffer);

    // The whole file at once.
    // Creates it empty, readable by its owner only; false when a file is already there or it
    // cannot be made.
    virtual bool createEmpty() = 0;
    // Writes a new file whole in place of the old one, from records handed one by one to put
    // (false when the write failed); produce returns false when it failed. What is written is
    // read back and compared with the records given before the new file takes the old one's
    // place. Nothing of the old file is lost when anything fails.
    using PutRecord = std::function<bool(const char *record)>;
    // How many records the next writeWhole is about to write, where a file's layout depends on it:
    // a protected file written whole has room for 65,536 records unless more are reserved, and a
    // write of more fails (the old file stays). An append past the room grows the file.
    virtual void reserve(qint64 records) { (void)records; }
    virtual void writeWhole(const std::function<bool(const PutRecord &put)> &produce) = 0;
    // Copies the file whole into folder under name (a daily copy).
    virtual void copyInto(const OwnFolder &folder, const QString &name) const = 0;
    // Puts in place of the file the first `records` whole records of the copy name in folder
    // (made by copyInto); beforeReplace as for copyWholeFile.
    virtual void restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                             const std::function<bool()> &beforeReplace) = 0;
    // Deletes the file; true when no file is left at its name.
    virtual bool remove() = 0;
    // The whole records in a file of that many bytes, and whether a part of one more follows.
    virtual qint64 recordsIn(qint64 bytes) const = 0;
    virtual bool fragmentIn(qint64 bytes) const = 0;

    const QString &path() const { return m_path; }
    qint64 recordSize() const { return m_recordSize; }

protected:
    FileRecord(const QString &path, qint64 recordSize) : m_path(path), m_recordSize(recordSize) {}
    [[noreturn]] void fail(const char *what) const;
    virtual bool isOpen() const = 0;
    // The records from index on: count bytes read into buffer, or written from it and on the
    // disk. False when that failed; a failed write leaves no part of a new record.
    virtual bool readAt(qint64 index, char *buffer, qint64 records) = 0;
    virtual bool writeAt(qint64 index, const char *buffer) = 0;
    // As readAt, but a record that fails its check is marked in damaged (one flag a record)
    // instead of failing the read. Records kept plain have no check.
    virtual bool readMarking(qint64 index, char *buffer, qint64 records, std::vector<char> &damaged)
    {
        damaged.assign(size_t(records), 0);
        return readAt(index, buffer, records);
    }

private:
    void scanBlocks(const std::function<void(const QByteArray &, qint64)> &visit, qint64 *damaged);

    QString m_path;
    qint64 m_recordSize;
    qint64 m_position = 0;
};

// A record file of records of type Scheda (TSchedaPassword, TSchedaContatto), kept as its
// folder keeps it (ProgramFolder::schede).
template <class Scheda> class FileSchede
{
public:
    explicit FileSchede(std::unique_ptr<FileRecord> file) : m_file(std::move(file)) {}

    void open() { m_file->open(); }
    void openExisting() { m_file->openExisting(); }
    void close() { m_file->close(); }
    qint64 count() const { return m_file->count(); }
    void seek(qint64 index) { m_file->seek(index); }
    qint64 position() const { return m_file->position(); }
    bool atEnd() const { return m_file->atEnd(); }
    void read(Scheda &record) { m_file->read(record.data()); }
    void write(const Scheda &record) { m_file->write(record.data()); }
    void scan(const std::function<void(const QByteArray &record, qint64 index)> &visit) { m_file->scan(visit); }
    qint64 scanSkippingDamaged(const std::function<void(const QByteArray &record, qint64 index)> &visit)
    {
        return m_file->scanSkippingDamaged(visit);
    }
    const QString &path() const { return m_file->path(); }

private:
    std::unique_ptr<FileRecord> m_file;
};

// A record of type Scheda (TSchedaPassword, TSchedaContatto) from the bytes read.
template <class Scheda> Scheda recordFrom(const QByteArray &bytes)
{
    Scheda record;
    std::memcpy(record.data(), bytes.constData(), Scheda::Size);
    return record;
}

// The program's record files: the password archives, each a file named after the archive with
// ".vlt", and the contacts book "Contatti.pro" (ProgramFolder finds them in a folder).
inline constexpr qint64 kArchiveRecordSize = 13318;
inline constexpr qint64 kContactRecordSize = 3372;
// The file's name (no folder) of the archive with that name, and the archive's name from it.
QString archiveFileName(const QString &name);
QString archiveName(const QString &fileName);
// The files the program writes for other programs to open (the spreadsheet exports and the
// contact card), named so in the program folder of a plain folder.
inline const QString kPasswordSheetName = QStringLiteral("Archivio_Password.xls");
inline const QString kContactsSheetName = QStringLiteral("Contatti.xls");
inline const QString kContactCardName = QStringLiteral("Contatto.pdf");
// The record size of one of the program's files, by its name; 0 for a file of no records (the
// credentials file).
qint64 recordSizeOf(const QString &fileName);
