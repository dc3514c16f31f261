#pragma once
// A record file kept protected: every record enciphered on its own under the file's key, so
// that nothing of it can be read without the key, and no change, move or swap of its bytes, nor
// a part of it taken from another file or from another version of the same file, goes
// unnoticed. All numbers are little-endian.
//
//   start (64 bytes), fixed when the file is made
//     0  magic "CHVPROT2"                                   8
//     8  format version (2)                                 4
//    12  records in a group (256)                           4
//    16  the file's identity, random at creation           16
//    32  record size                                        8
//    40  room: how many groups the states can tag           8
//    48  zero                                              16
//   two states, one after the other (64 + room × 16 + slot bytes each)
//     0  writes: the number of the write that made the state    8
//     8  count of records                                        8
//    16  index of the record that write wrote (all ones: none)   8
//    24  zero                                                    8
//    32  keyed BLAKE2b-256 of the start, bytes 0-31 and the tags of the groups in use
//    64  the groups' tags, 16 bytes each, room of them
//    ..  that write's record, sealed as in its place
//   groups of 256 records, one after the other
//     each record's version (the number of the write that wrote it last), 8 bytes each, 256
//     the records, one slot each (record size + 40 bytes): nonce (24), enciphered record, tag (16)
//
// A record is sealed with XChaCha20-Poly1305 (ietf) with the file's identity, its index and its
// version as associated data: a record moved, swapped, taken from another file or from an older
// version of this one fails its check. A group's tag is a keyed BLAKE2b-128 of the identity, the
// group's number and the versions of its records, and a state's MAC covers the tags: older
// versions put back in place fail the tag, and an older state fails against the versions written
// since, or hides records (the file is longer than its count says), which is damage too.
//
// A write goes into the state the last write did not use (the state before it stays whole),
// with the record sealed inside it, and onto the disk with one sync; only then the record and
// its version go in place, where the next write's sync puts them on the disk. An open takes the
// newest state that passes its check; the record of that write, and of the one before, are read
// from their states while they are not in place (a crash), and put in place before the next
// write. A state cut short fails its check and the one before stands, with nothing of the cut
// write in place. Of the two states, the other one is always the write before: anything else is
// a state from another version of the file.
//
// The program's first protected format (magic "CHVPROT1": one header and a journal, records
// without versions) is still read, never written: such a file is written anew in this form
// (Conversione) before anything is saved in it.
#include "records/FileRecord.h"

#include <QFile>
#include <utility>

class ProtectedRecordFile final : public FileRecord
{
public:
    static constexpr qint64 kKeyBytes = 32;
    static constexpr qint64 kSealBytes = 24 + 16;  // nonce and tag around each record
    static constexpr qint64 kGroup = 256;          // records whose versions one tag covers
    static constexpr qint64 kTagBytes = 16;
    static constexpr qint64 kLeastRoom = 256;  // groups a new file's states can tag

    // Where each part of a file of records of a size lies, with its room for groups.
    struct Layout
    {
        qint64 recordSize = 0;
        qint64 room = kLeastRoom;
        qint64 slot() const { return recordSize + kSealBytes; }
        qint64 stateBytes() const { return 64 + room * kTagBytes + slot(); }
        qint64 stateAt(int state) const { return 64 + state * stateBytes(); }
        qint64 dataAt() const { return 64 + 2 * stateBytes(); }
        qint64 groupBytes() const { return kGroup * (8 + slot()); }
        qint64 versionsAt(qint64 group) const { return dataAt() + group * groupBytes(); }
        qint64 recordAt(qint64 index) const
        {
            return versionsAt(index / kGroup) + kGroup * 8 + (index % kGroup) * slot();
        }
        qint64 sizeFor(qint64 count) const { return count == 0 ? dataAt() : recordAt(count - 1) + slot(); }
    };
    static qint64 groupsFor(qint64 count) { return (count + kGroup - 1) / kGroup; }

    // How the file at path begins.
    enum class Inizio {
        Altro,       // not as a protected file
        Protetto,    // as a protected file
        PrimaForma,  // as a protected file of the program's first protected format
    };
    static Inizio startOf(const QString &path);
    static bool startsProtected(const QString &path) { return startOf(path) != Inizio::Altro; }
    // Whether the file at path, which does not begin as a protected file, is a protected file of
    // records of recordSize bytes whose magic alone was changed: the rest of its start says so.
    static bool changedMagic(const QString &path, qint64 recordSize);

    // fileKey: kKeyBytes bytes, copied into guarded memory and wiped with the object.
    ProtectedRecordFile(const QString &path, qint64 recordSize, const unsigned char *fileKey);
    ~ProtectedRecordFile() override;

    void open() override;
    void openExisting() override;
    void close() override;
    qint64 count() const override { return m_count; }
    // Whether the file open is of the first protected format, which is never written.
    bool firstForm() const { return m_firstForm; }
    // The identity of the file open, random when it was written whole.
    QByteArray identity() const { return m_identity; }

    bool createEmpty() override;
    void reserve(qint64 records) override { m_reserved = records; }
    void writeWhole(const std::function<bool(const PutRecord &put)> &produce) override;
    // A copy is enciphered anew under a key of its own, derived from this file's key and the
    // copy's name, and with an identity of its own: no part of a copy fits its file.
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
    struct State;
    // A record of a write whose state holds it, while it may not be in place yet.
    struct Pending
    {
        qint64 index = -1;
        qint64 version = 0;
        QByteArray sealed;  // read from its state when first needed
        qint64 at = -1;     // where in the file, while not read
    };
    using Writer = std::function<void(const std::function<bool(QIODevice &)> &write)>;

    ProtectedRecordFile(const QString &path, qint64 recordSize, const Keys &keys);  // the same keys
    qint64 slot() const { return recordSize() + kSealBytes; }
    Layout layout() const { return {recordSize(), m_room}; }
    std::pair<qint64, bool> countIn(qint64 bytes) const;

    void openAs(QIODevice::OpenMode mode);
    [[noreturn]] void startDamaged(const char *what);
    void readStart();
    State readHead(int which);
    bool checkState(State &state);
    QByteArray fingerprint(const QByteArray &head) const;
    void readStates();
    qint64 pendingAt(int which) const;
    bool resolve(const State &state, int slotOf);
    void loadPending(Pending &pending);
    bool inPlace(const Pending &pending);
    bool sealedHolds(const Pending &pending) const;
    QByteArray stateHead(const QByteArray &start, qint64 writes, qint64 count, qint64 last,
                         const QByteArray &tags) const;
    QByteArray tagOf(const QByteArray &identity, qint64 group, const QByteArray &versions, qint64 records) const;
    QByteArray emptyFile(const QByteArray &identity) const;
    bool loadVersions(qint64 group);
    bool settle();
    bool putInPlace(qint64 index, const QByteArray &sealed, const QByteArray &versions, bool wholeBlock);
    bool grow(const char *record);
    bool undoState(int which, qint64 size);

    void seal(const QByteArray &identity, qint64 index, qint64 version, const char *record, char *sealed) const;
    // The record sealed in this file (of either format), at its index and version.
    bool unseal(const char *sealed, qint64 index, qint64 version, char *record) const;
    bool unsealWith(const QByteArray &identity, const char *sealed, qint64 index, qint64 version, char *record) const;
    bool unsealFirst(const char *sealed, qint64 index, char *record) const;
    // Whether the tag of the sealed record holds over it, without deciphering it.
    bool tagHolds(const QByteArray &identity, const char *sealed, qint64 index, qint64 version) const;
    bool readChecked(qint64 index, char *buffer, qint64 records, std::vector<char> *damaged);
    // records records from index on, all in one group (or of the first format), each marked in
    // bad when it fails its check.
    bool readRun(qint64 index, char *buffer, qint64 records, char *bad);
    bool put(qint64 offset, const QByteArray &bytes, bool sync);
    void writeWholeWith(const Writer &writer, const std::function<bool(const PutRecord &put)> &produce);

    // The first protected format, read only.
    void readFirstForm();

    // work(i) for i from 0 to records, on this thread and a second one.
    void forEachRecord(qint64 records, const std::function<void(qint64)> &work) const;
    static constexpr qint64 kBatch = 128;  // records sealed at once by writeWhole; kGroup is a multiple

    Keys *m_keys;  // in guarded memory
    QFile m_file;
    QByteArray m_start;  // the file's first 64 bytes, as checked
    QByteArray m_identity;
    qint64 m_room = kLeastRoom;
    qint64 m_reserved = 0;  // records the next whole write makes room for
    bool m_firstForm = false;
    qint64 m_count = 0;
    qint64 m_writes = 0;
    int m_newestState = 1;   // the place of the newest state; the next write takes the other
    QByteArray m_tags;       // of the groups in use, as the newest state has them
    Pending m_pending[2];    // the newest state's write and the one before
    bool m_settled = false;  // both are in place
    QByteArray m_versions;   // of one group, with the pending writes' versions in it
    qint64 m_versionsGroup = -1;
    bool m_versionsSound = false;
    bool m_versionsOverlaid = false;  // the versions counted are not all those on the disk
    QByteArray m_sealed;              // one slot, reused by every write
    QByteArray m_raw;                 // the sealed records of the last read
};
