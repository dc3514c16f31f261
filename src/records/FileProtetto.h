#pragma once
// A record file kept protected: every record enciphered on its own under the file's key, so
// that nothing of it can be read without the key and no change, move or swap of its bytes goes
// unnoticed. All numbers are little-endian.
//
//   header (80 bytes)
//     0  magic "CHVPROT1"                        8
//     8  format version (1)                      4
//    12  zero                                    4
//    16  the file's identity, random at creation 16
//    32  record size                             8
//    40  count of records                        8
//    48  HMAC-SHA-512-256 of bytes 0..47         32
//   journal (16 + slot bytes)
//     0  flag: 1 while a write is under way       4
//     4  zero                                     4
//     8  index of the record being written        8
//    16  that record, sealed as in its place      slot
//   records, one slot each (record size + 40 bytes)
//     nonce (24, fresh and random on every write), enciphered record, tag (16):
//     XChaCha20-Poly1305 (ietf) with the file's identity and the record's index as associated
//     data, so that a record moved, swapped or taken from another file fails its check.
//
// The header's MAC and the records' cipher use two keys derived from the file key (libsodium's
// key derivation, context "Chiavaro"); the header's count is authenticated, so a changed count
// or a file cut short is noticed: a record missing from the end of the file fails its check.
//
// A write goes first to the journal and onto the disk, then in place and onto the disk (and,
// for an append, the new count into the header); the journal is cleared after. An open that
// finds a sound record in the journal puts it in place before anything is read, so a write cut
// short by a crash is finished. A journal that fails its check was itself cut short: the record
// in place was never touched, and the journal is cleared.
#include "records/FileRecord.h"

#include <QFile>

class FileProtetto final : public FileRecord
{
public:
    static constexpr qint64 kKeyBytes = 32;
    static constexpr qint64 kHeaderBytes = 80;
    static constexpr qint64 kSealBytes = 24 + 16;  // nonce and tag around each record

    // Whether the file at path begins as a protected file does (its header is not checked).
    static bool startsProtected(const QString &path);

    // fileKey: kKeyBytes bytes, copied into guarded memory and wiped with the object.
    FileProtetto(const QString &path, qint64 recordSize, const unsigned char *fileKey);
    ~FileProtetto() override;

    void open() override;
    void openExisting() override;
    void close() override;
    qint64 count() const override { return m_count; }

    bool createEmpty() override;
    void writeWhole(const std::function<bool(const PutRecord &put)> &produce) override;
    void copyInto(const OwnFolder &folder, const QString &name) const override;
    void restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                     const std::function<bool()> &beforeReplace) override;
    bool remove() override;
    qint64 recordsIn(qint64 bytes) const override;
    bool fragmentIn(qint64 bytes) const override;

protected:
    bool isOpen() const override { return m_file.isOpen(); }
    bool readAt(qint64 index, char *buffer, qint64 records) override;
    bool writeAt(qint64 index, const char *buffer) override;
    bool readMarking(qint64 index, char *buffer, qint64 records, std::vector<char> &damaged) override;

private:
    struct Keys;
    FileProtetto(const QString &path, qint64 recordSize, const Keys &keys);  // a file beside, same keys
    qint64 slot() const { return recordSize() + kSealBytes; }
    qint64 journalAt() const { return kHeaderBytes; }
    qint64 recordAt(qint64 index) const { return kHeaderBytes + 16 + slot() + index * slot(); }

    void openAs(QIODevice::OpenMode mode);
    QByteArray header(const QByteArray &identity, qint64 count) const;
    QByteArray emptyStart(const QByteArray &identity) const;
    void checkHeader();
    bool journalPending();
    void finishJournal();
    void seal(const QByteArray &identity, qint64 index, const char *record, char *sealed) const;
    bool unseal(const QByteArray &identity, const char *sealed, qint64 index, char *record) const;
    bool readChecked(qint64 index, char *buffer, qint64 records, std::vector<char> *damaged);
    bool put(qint64 offset, const QByteArray &bytes, bool sync);
    // work(i) for i from 0 to records, half of them on a second thread.
    void forEachRecord(qint64 records, const std::function<void(qint64)> &work) const;
    static constexpr qint64 kBatch = 128;  // records sealed at once by writeWhole

    Keys *m_keys;  // in guarded memory
    QFile m_file;
    QByteArray m_identity;
    qint64 m_count = 0;
    QByteArray m_sealed;  // one slot, reused by every write
    QByteArray m_raw;     // the sealed records of the last read
};
