#include "records/ProtectedRecordFile.h"

#include "keys/KeyFile.h"
#include "system/WholeFile.h"
#include "system/SystemReason.h"
#include "keys/Seal.h"
#include "system/System.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sodium.h>

struct ProtectedRecordFile::Keys
{
    unsigned char file[ProtectedRecordFile::kKeyBytes];  // the copies' keys are derived from it
    unsigned char records[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    unsigned char states[crypto_generichash_KEYBYTES];
    unsigned char tags[crypto_generichash_KEYBYTES];
    unsigned char firstRecords[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];  // the first format's
    unsigned char firstHeader[crypto_auth_KEYBYTES];
};

struct ProtectedRecordFile::State
{
    bool sane = false;   // its head says what a state can say
    bool sound = false;  // and its MAC holds over it and its tags
    int which = 0;
    qint64 writes = 0;
    qint64 count = 0;
    qint64 last = -1;
    QByteArray head;
    QByteArray mac;
    QByteArray tags;
};

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr char kMagic[8] = {'C', 'H', 'V', 'P', 'R', 'O', 'T', '2'};
constexpr char kFirstMagic[8] = {'C', 'H', 'V', 'P', 'R', 'O', 'T', '1'};
constexpr quint32 kVersion = 2;
constexpr qint64 kIdentityBytes = 16;
constexpr qint64 kStartBytes = 64;
constexpr qint64 kStateHead = 64;  // writes, count, last, zero, MAC
constexpr qint64 kStateSigned = 32;
constexpr quint64 kNoRecord = std::numeric_limits<quint64>::max();
constexpr qint64 kMostRoom = qint64(1) << 24;
constexpr char kDerivation[] = "Chiavaro";  // libsodium's 8-byte key derivation context
constexpr quint64 kFirstRecordsKeyId = 1;
constexpr quint64 kFirstHeaderKeyId = 2;
constexpr quint64 kRecordsKeyId = 11;
constexpr quint64 kStatesKeyId = 12;
constexpr quint64 kTagsKeyId = 13;
// The first format: header (80), journal (16 + slot), records.
constexpr qint64 kFirstHeader = 80;
constexpr qint64 kFirstSigned = 48;
static_assert(sizeof kDerivation - 1 == crypto_kdf_CONTEXTBYTES);
static_assert(ProtectedRecordFile::kSealBytes
              == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(ProtectedRecordFile::kGroup % 128 == 0);

const unsigned char *unsignedBytes(const char *data) { return reinterpret_cast<const unsigned char *>(data); }
unsigned char *unsignedBytes(char *data) { return reinterpret_cast<unsigned char *>(data); }

QByteArray randomIdentity()
{
    QByteArray identity(kIdentityBytes, '\0');
    randombytes_buf(identity.data(), size_t(identity.size()));
    return identity;
}

QByteArray littleEndian(qint64 value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<quint64>(quint64(value), bytes.data());
    return bytes;
}

std::string text(const char *what, const QString &path)
{
    return (QString::fromLatin1(what) + QStringLiteral(": ") + path).toStdString();
}

[[noreturn]] void failWhole(const QString &path, int error)
{
    const int reason = error != 0 ? error : System::kDiskError;
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                             .arg(QFileInfo(path).fileName(), systemReason(reason))
                             .toStdString(),
                         reason);
}

// The file's first bytes, as many as there are of the 64 of a start.
QByteArray startBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kStartBytes) : QByteArray();
}

// The start of a new file.
QByteArray newStart(const QByteArray &identity, qint64 recordSize, qint64 room)
{
    QByteArray start(kStartBytes, '\0');
    std::memcpy(start.data(), kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(kVersion, start.data() + 8);
    qToLittleEndian<quint32>(quint32(ProtectedRecordFile::kGroup), start.data() + 12);
    std::memcpy(start.data() + 16, identity.constData(), kIdentityBytes);
    qToLittleEndian<quint64>(quint64(recordSize), start.data() + 32);
    qToLittleEndian<quint64>(quint64(room), start.data() + 40);
    return start;
}

// The room of a new file: twice the groups of the records it is written with, and never less
// than a new file's.
qint64 roomFor(qint64 records)
{
    const auto groups = quint64(std::max<qint64>(ProtectedRecordFile::groupsFor(records), 1));
    return std::clamp(qint64(std::bit_ceil(2 * groups)), ProtectedRecordFile::kLeastRoom, kMostRoom);
}

// Every version of a group written whole: its records written by the file's first write.
QByteArray firstVersions()
{
    QByteArray versions(ProtectedRecordFile::kGroup * 8, '\0');
    for (qint64 i = 0; i < ProtectedRecordFile::kGroup; ++i)
        qToLittleEndian<quint64>(1, versions.data() + i * 8);
    return versions;
}

// What a record is sealed with besides its key: the file's identity, its index and its version.
struct AssociatedData
{
    unsigned char bytes[kIdentityBytes + 16];
    AssociatedData(const QByteArray &identity, qint64 index, qint64 version)
    {
        std::memcpy(bytes, identity.constData(), kIdentityBytes);
        qToLittleEndian<quint64>(quint64(index), bytes + kIdentityBytes);
        qToLittleEndian<quint64>(quint64(version), bytes + kIdentityBytes + 8);
    }
};

// The states this run has checked, by a keyed fingerprint of the file's start and the state's
// head (whose MAC covers the tags): their tags, so that a file opened again and again is not
// checked again while its newest state is the same. A few dozen at most are kept.
class CheckedStates
{
public:
    std::optional<QByteArray> find(const QByteArray &print)
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_tags.find(print);
        return found == m_tags.end() ? std::nullopt : std::optional<QByteArray>(found->second);
    }
    void keep(const QByteArray &print, const QByteArray &tags)
    {
        const std::lock_guard lock(m_lock);
        if (m_tags.size() >= 64)
            m_tags.clear();
        m_tags[print] = tags;
    }

private:
    std::mutex m_lock;
    std::map<QByteArray, QByteArray> m_tags;
};
CheckedStates g_checkedStates;

qint64 versionAt(const QByteArray &versions, qint64 within)
{
    return qint64(qFromLittleEndian<quint64>(versions.constData() + within * 8));
}
}

ProtectedRecordFile::ProtectedRecordFile(const QString &path, qint64 recordSize, const unsigned char *fileKey)
    : FileRecord(path, recordSize), m_keys(nullptr), m_file(path), m_sealed(slot(), '\0')
{
    // The cipher library starts at the first protected file, never with the program.
    if (fileKey == nullptr || sodium_init() < 0)
        fail("no file key");
    m_keys = static_cast<Keys *>(sodium_malloc(sizeof(Keys)));
    if (m_keys == nullptr)
        fail("no guarded memory");
    std::memcpy(m_keys->file, fileKey, kKeyBytes);
    crypto_kdf_derive_from_key(m_keys->records, sizeof m_keys->records, kRecordsKeyId, kDerivation, fileKey);
    crypto_kdf_derive_from_key(m_keys->states, sizeof m_keys->states, kStatesKeyId, kDerivation, fileKey);
    crypto_kdf_derive_from_key(m_keys->tags, sizeof m_keys->tags, kTagsKeyId, kDerivation, fileKey);
    crypto_kdf_derive_from_key(m_keys->firstRecords, sizeof m_keys->firstRecords, kFirstRecordsKeyId, kDerivation,
                               fileKey);
    crypto_kdf_derive_from_key(m_keys->firstHeader, sizeof m_keys->firstHeader, kFirstHeaderKeyId, kDerivation,
                               fileKey);
    sodium_mprotect_readonly(m_keys);
}

ProtectedRecordFile::ProtectedRecordFile(const QString &path, qint64 recordSize, const Keys &keys)
    : ProtectedRecordFile(path, recordSize, keys.file)
{}

ProtectedRecordFile::~ProtectedRecordFile()
{
    close();
    sodium_free(m_keys);  // wiped first
}

ProtectedRecordFile::Inizio ProtectedRecordFile::startOf(const QString &path)
{
    const QByteArray start = startBytes(path);
    if (start.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic)))
        return Inizio::Protetto;
    if (start.startsWith(QByteArray::fromRawData(kFirstMagic, sizeof kFirstMagic)))
        return Inizio::PrimaForma;
    return Inizio::Altro;
}

bool ProtectedRecordFile::changedMagic(const QString &path, qint64 recordSize)
{
    const QByteArray start = startBytes(path);
    // The version and the record size of either format.
    return start.size() >= 40
           && (qFromLittleEndian<quint32>(start.constData() + 8) == kVersion
               || qFromLittleEndian<quint32>(start.constData() + 8) == 1)
           && qFromLittleEndian<quint64>(start.constData() + 32) == quint64(recordSize);
}

void ProtectedRecordFile::open()
{
    close();
    // As a plain file: never created by the open itself, created exclusively when not there.
    if (!m_file.exists() && !QFileInfo(path()).isSymLink() && !createEmpty() && !m_file.exists())
        fail("cannot write");
    openAs(QIODevice::ReadWrite);
    seek(0);
}

void ProtectedRecordFile::openExisting()
{
    openAs(QIODevice::ReadOnly);
    seek(0);
}

void ProtectedRecordFile::openAs(QIODevice::OpenMode mode)
{
    close();
    if (!m_file.open(mode | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail("cannot open");
    readStart();
    if (m_firstForm)
        readFirstForm();
    else
        readStates();
}

void ProtectedRecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_count = 0;
    m_writes = 0;
    m_firstForm = false;
    m_tags.clear();
    m_pending[0] = m_pending[1] = Pending{};
    m_settled = false;
    m_versionsGroup = -1;
}

void ProtectedRecordFile::startDamaged(const char *what)
{
    close();
    throw HeaderDamagedError(text(what, path()));
}

void ProtectedRecordFile::readStart()
{
    QByteArray start(kStartBytes, '\0');
    const qint64 got = System::readAt(m_file.handle(), start.data(), kStartBytes, 0);
    if (got >= qint64(sizeof kFirstMagic)
        && start.startsWith(QByteArray::fromRawData(kFirstMagic, sizeof kFirstMagic))) {
        m_firstForm = true;
        return;
    }
    const quint64 room = qFromLittleEndian<quint64>(start.constData() + 40);
    const bool sound = got == kStartBytes && start.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic))
                       && qFromLittleEndian<quint32>(start.constData() + 8) == kVersion
                       && qFromLittleEndian<quint32>(start.constData() + 12) == quint32(kGroup)
                       && qFromLittleEndian<quint64>(start.constData() + 32) == quint64(recordSize()) && room >= 1
                       && room <= quint64(kMostRoom) && start.mid(48) == QByteArray(kStartBytes - 48, '\0');
    if (!sound)
        startDamaged("the file's start fails its check");
    m_start = start;
    m_identity = start.mid(16, kIdentityBytes);
    m_room = qint64(room);
}

ProtectedRecordFile::State ProtectedRecordFile::readHead(int which)
{
    State state;
    state.which = which;
    QByteArray head(kStateHead, '\0');
    if (System::readAt(m_file.handle(), head.data(), kStateHead, layout().stateAt(which)) != kStateHead)
        return state;
    const quint64 writes = qFromLittleEndian<quint64>(head.constData());
    const quint64 count = qFromLittleEndian<quint64>(head.constData() + 8);
    const quint64 last = qFromLittleEndian<quint64>(head.constData() + 16);
    if (writes < 1 || writes > quint64(std::numeric_limits<qint64>::max() / 2) || count > quint64(m_room * kGroup)
        || (last != kNoRecord && last >= count))
        return state;
    state.sane = true;
    state.writes = qint64(writes);
    state.count = qint64(count);
    state.last = last == kNoRecord ? -1 : qint64(last);
    state.head = head;
    state.mac = head.mid(kStateSigned);
    return state;
}

bool ProtectedRecordFile::checkState(State &state)
{
    if (!state.sane)
        return false;
    state.tags.resize(groupsFor(state.count) * kTagBytes);
    if (!state.tags.isEmpty()
        && System::readAt(m_file.handle(), state.tags.data(), state.tags.size(),
                          layout().stateAt(state.which) + kStateHead)
               != state.tags.size())
        return false;
    // A state this run checked already, under the same key, with the same tags: not checked again
    // (a navigation opens the file for every record).
    const QByteArray seen = fingerprint(state.head);
    if (g_checkedStates.find(seen) == state.tags) {
        state.sound = true;
        return true;
    }
    const QByteArray expected = stateHead(m_start, state.writes, state.count, state.last, state.tags);
    state.sound = sodium_memcmp(expected.constData() + kStateSigned, state.mac.constData(), 32) == 0;
    if (state.sound)
        g_checkedStates.keep(seen, state.tags);
    return state.sound;
}

QByteArray ProtectedRecordFile::fingerprint(const QByteArray &head) const
{
    QByteArray print(16, '\0');
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, m_keys->states, sizeof m_keys->states, 16);
    crypto_generichash_update(&hash, unsignedBytes(m_start.constData()), size_t(m_start.size()));
    crypto_generichash_update(&hash, unsignedBytes(head.constData()), size_t(head.size()));
    crypto_generichash_final(&hash, unsignedBytes(print.data()), 16);
    return print;
}

void ProtectedRecordFile::readStates()
{
    State first = readHead(0), second = readHead(1);
    // The newest state that passes its check is the file's.
    if (second.sane && (!first.sane || second.writes > first.writes))
        std::swap(first, second);
    State newest = std::move(first), before = std::move(second);
    if (!checkState(newest)) {
        newest = std::move(before);
        before = State{};
        if (!checkState(newest))
            startDamaged("no state of the file passes its check");
    }
    // The newest write is in place, or whole in its state; else that state was cut short while
    // written, and the one before stands.
    if (!resolve(newest, 1)) {
        if (!checkState(before) || !resolve(before, 1))
            startDamaged("the file's last write fails its check");
        newest = std::move(before);
        before = State{};
    } else if (before.sane && before.writes != newest.writes - 1 && checkState(before)) {
        startDamaged("a state of the file comes from another version of it");
    } else if (before.sane && before.writes == newest.writes - 1 && before.last >= 0 && before.last != newest.last) {
        // The write before may not be in place either: its record, whole in its state, counts
        // once it passes its check.
        m_pending[0] = Pending{before.last, before.writes, {}, pendingAt(before.which)};
    }
    // A file longer than its count holds records that an older state hides.
    if (m_file.size() > layout().sizeFor(newest.count))
        startDamaged("the file holds more records than its count");
    m_writes = newest.writes;
    m_newestState = newest.which;
    m_count = newest.count;
    m_tags = newest.tags;
    m_settled = m_pending[0].index < 0 && m_pending[1].index < 0;
}

qint64 ProtectedRecordFile::pendingAt(int which) const
{
    return layout().stateAt(which) + kStateHead + m_room * kTagBytes;
}

// The write of a state: its record is read from the state when needed, and at once when the
// record's version in place is not that write's (a crash came before it was in place): false
// when it fails its check there too, a state cut short.
bool ProtectedRecordFile::resolve(const State &state, int slotOf)
{
    Pending &pending = m_pending[slotOf];
    pending = Pending{};
    if (state.last < 0)
        return true;
    pending = Pending{state.last, state.writes, {}, pendingAt(state.which)};
    QByteArray version(8, '\0');
    const bool inPlace = System::readAt(m_file.handle(), version.data(), 8,
                                        layout().versionsAt(state.last / kGroup) + (state.last % kGroup) * 8)
                             == 8
                         && versionAt(version, 0) == state.writes;
    if (inPlace)
        return true;
    loadPending(pending);
    if (sealedHolds(pending))
        return true;
    pending = Pending{};
    return false;
}

void ProtectedRecordFile::loadPending(Pending &pending)
{
    if (pending.index < 0 || !pending.sealed.isEmpty() || pending.at < 0)
        return;
    pending.sealed.resize(slot());
    if (System::readAt(m_file.handle(), pending.sealed.data(), slot(), pending.at) != slot())
        pending.sealed.clear();
    pending.at = -1;
}

bool ProtectedRecordFile::inPlace(const Pending &pending)
{
    QByteArray version(8, '\0'), record(slot(), '\0');
    const Layout at = layout();
    return System::readAt(m_file.handle(), version.data(), 8,
                          at.versionsAt(pending.index / kGroup) + (pending.index % kGroup) * 8)
               == 8
           && versionAt(version, 0) == pending.version
           && System::readAt(m_file.handle(), record.data(), slot(), at.recordAt(pending.index)) == slot()
           && record == pending.sealed;
}

bool ProtectedRecordFile::sealedHolds(const Pending &pending) const
{
    if (pending.sealed.size() != slot())
        return false;
    QByteArray record(recordSize(), '\0');
    const bool sound = unseal(pending.sealed.constData(), pending.index, pending.version, record.data());
    sodium_memzero(record.data(), size_t(record.size()));
    return sound;
}

QByteArray ProtectedRecordFile::stateHead(const QByteArray &start, qint64 writes, qint64 count, qint64 last,
                                          const QByteArray &tags) const
{
    QByteArray head(kStateHead, '\0');
    qToLittleEndian<quint64>(quint64(writes), head.data());
    qToLittleEndian<quint64>(quint64(count), head.data() + 8);
    qToLittleEndian<quint64>(last < 0 ? kNoRecord : quint64(last), head.data() + 16);
    crypto_generichash_state mac;
    crypto_generichash_init(&mac, m_keys->states, sizeof m_keys->states, 32);
    crypto_generichash_update(&mac, unsignedBytes(start.constData()), size_t(start.size()));
    crypto_generichash_update(&mac, unsignedBytes(head.constData()), kStateSigned);
    crypto_generichash_update(&mac, unsignedBytes(tags.constData()), size_t(tags.size()));
    crypto_generichash_final(&mac, unsignedBytes(head.data() + kStateSigned), 32);
    return head;
}

QByteArray ProtectedRecordFile::tagOf(const QByteArray &identity, qint64 group, const QByteArray &versions,
                                      qint64 records) const
{
    QByteArray tag(kTagBytes, '\0');
    const QByteArray number = littleEndian(group);
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, m_keys->tags, sizeof m_keys->tags, kTagBytes);
    crypto_generichash_update(&hash, unsignedBytes(identity.constData()), size_t(identity.size()));
    crypto_generichash_update(&hash, unsignedBytes(number.constData()), 8);
    crypto_generichash_update(&hash, unsignedBytes(versions.constData()), size_t(records * 8));
    crypto_generichash_final(&hash, unsignedBytes(tag.data()), kTagBytes);
    return tag;
}

bool ProtectedRecordFile::loadVersions(qint64 group)
{
    if (m_versionsGroup == group)
        return m_versionsSound;
    m_versionsGroup = group;
    m_versions.fill('\0', kGroup * 8);
    const qint64 records = std::min(kGroup, m_count - group * kGroup);
    m_versionsSound = false;
    if (records <= 0)
        return false;
    // Missing bytes (a file cut short) stay zero: no record has version zero.
    const QByteArray onDisk = [&] {
        QByteArray read(kGroup * 8, '\0');
        System::readAt(m_file.handle(), read.data(), records * 8, layout().versionsAt(group));
        return read;
    }();
    // The versions as they are, or with the writes held in their states that may not be in place
    // (a crash): the group's tag tells which is the file's, and only those writes are its own.
    std::vector<Pending *> here;
    for (Pending &pending : m_pending)
        if (pending.index >= 0 && pending.index / kGroup == group)
            here.push_back(&pending);
    for (unsigned subset = 0; subset < (1u << here.size()) && !m_versionsSound; ++subset) {
        m_versionsOverlaid = subset != 0;
        m_versions = onDisk;
        for (size_t i = 0; i < here.size(); ++i)
            if (subset & (1u << i))
                qToLittleEndian<quint64>(quint64(here[i]->version), m_versions.data() + (here[i]->index % kGroup) * 8);
        const QByteArray tag = tagOf(m_identity, group, m_versions, records);
        m_versionsSound = sodium_memcmp(tag.constData(), m_tags.constData() + group * kTagBytes, kTagBytes) == 0;
    }
    return m_versionsSound;
}

void ProtectedRecordFile::seal(const QByteArray &identity, qint64 index, qint64 version, const char *record,
                               char *sealed) const
{
    const AssociatedData data(identity, index, version);
    // A fresh random nonce on every write: 24 bytes make a repeat unthinkable.
    randombytes_buf(sealed, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(unsignedBytes(sealed + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
                                               nullptr, unsignedBytes(record), size_t(recordSize()), data.bytes,
                                               sizeof data.bytes, nullptr, unsignedBytes(sealed), m_keys->records);
}

bool ProtectedRecordFile::unseal(const char *sealed, qint64 index, qint64 version, char *record) const
{
    return m_firstForm ? unsealFirst(sealed, index, record) : unsealWith(m_identity, sealed, index, version, record);
}

bool ProtectedRecordFile::unsealFirst(const char *sealed, qint64 index, char *record) const
{
    unsigned char data[kIdentityBytes + 8];
    std::memcpy(data, m_identity.constData(), kIdentityBytes);
    qToLittleEndian<quint64>(quint64(index), data + kIdentityBytes);
    return crypto_aead_xchacha20poly1305_ietf_decrypt(
               unsignedBytes(record), nullptr, nullptr,
               unsignedBytes(sealed + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
               size_t(recordSize() + crypto_aead_xchacha20poly1305_ietf_ABYTES), data, sizeof data,
               unsignedBytes(sealed), m_keys->firstRecords)
           == 0;
}

bool ProtectedRecordFile::readAt(qint64 index, char *buffer, qint64 records)
{
    return readChecked(index, buffer, records, nullptr);
}

bool ProtectedRecordFile::readMarking(qint64 index, char *buffer, qint64 records, std::vector<char> &damaged)
{
    return readChecked(index, buffer, records, &damaged);
}

bool ProtectedRecordFile::readChecked(qint64 index, char *buffer, qint64 records, std::vector<char> *damaged)
{
    std::vector<char> bad(size_t(records), 0);
    if (m_firstForm) {
        if (!readRun(index, buffer, records, bad.data()))
            return false;
    } else {
        // The records of one group at a time: its versions lie before its records.
        for (qint64 done = 0; done < records;) {
            const qint64 first = index + done;
            const qint64 run = std::min(records - done, (first / kGroup + 1) * kGroup - first);
            if (!readRun(first, buffer + done * recordSize(), run, bad.data() + done))
                return false;
            done += run;
        }
    }
    if (damaged)
        damaged->assign(size_t(records), 0);
    for (qint64 i = 0; i < records; ++i) {
        if (!bad[size_t(i)])
            continue;
        std::memset(buffer + i * recordSize(), 0, size_t(recordSize()));
        if (!damaged)
            throw RecordDamagedError(
                text(qPrintable(QStringLiteral("record %1 fails its check").arg(index + i)), path()), index + i);
        (*damaged)[size_t(i)] = 1;
    }
    return true;
}

bool ProtectedRecordFile::readRun(qint64 index, char *buffer, qint64 records, char *bad)
{
    // One read for all the records asked for. A record missing from a file cut short fails its
    // check as a changed one does; a read that brings less than the file holds is a failure.
    const qint64 at = m_firstForm ? kFirstHeader + 16 + slot() + index * slot() : layout().recordAt(index);
    const qint64 wanted = records * slot();
    const qint64 there = std::clamp(m_file.size() - at, qint64(0), wanted);
    if (m_raw.size() < wanted)
        m_raw.resize(wanted);
    if (there > 0 && System::readAt(m_file.handle(), m_raw.data(), wanted, at) < there)
        return false;
    const qint64 group = index / kGroup;
    const bool groupSound = m_firstForm || loadVersions(group);
    for (Pending &pending : m_pending)
        if (pending.index >= index && pending.index < index + records)
            loadPending(pending);
    forEachRecord(records, [&](qint64 i) {
        const qint64 record = index + i;
        const qint64 version = m_firstForm ? 0 : versionAt(m_versions, record % kGroup);
        char *out = buffer + i * recordSize();
        bool sound = groupSound && (m_firstForm || version > 0) && (i + 1) * slot() <= there
                     && unseal(m_raw.constData() + i * slot(), record, version, out);
        // A write whose state holds it may not be in place yet. The first format's records have
        // no versions that tell an older record in place from it: there the journal's stands.
        for (const Pending &pending : m_pending)
            if ((!sound || m_firstForm) && groupSound && pending.index == record && pending.version == version
                && pending.sealed.size() == slot())
                sound = unseal(pending.sealed.constData(), record, version, out);
        bad[i] = sound ? 0 : 1;
    });
    return true;
}

bool ProtectedRecordFile::writeAt(qint64 index, const char *buffer)
{
    if (m_firstForm || (!m_settled && !settle()))
        return false;
    const bool appending = index == m_count;
    if (appending && groupsFor(m_count + 1) > m_room)
        return grow(buffer);
    const qint64 group = index / kGroup;
    const bool newGroup = appending && index % kGroup == 0;
    QByteArray versions(kGroup * 8, '\0');
    if (!newGroup) {
        // New versions are never tagged over versions that fail their check.
        if (!loadVersions(group))
            throw RecordDamagedError(text("the versions of the record's group fail their check", path()), index);
        versions = m_versions;
    }
    const qint64 writes = m_writes + 1;
    const qint64 count = m_count + (appending ? 1 : 0);
    qToLittleEndian<quint64>(quint64(writes), versions.data() + (index % kGroup) * 8);
    QByteArray tags = m_tags;
    tags.resize(groupsFor(count) * kTagBytes);
    tags.replace(group * kTagBytes, kTagBytes,
                 tagOf(m_identity, group, versions, std::min(kGroup, count - group * kGroup)));
    seal(m_identity, index, writes, buffer, m_sealed.data());

    // The state first, whole and on the disk, in the place of the state before the last. That
    // place is found, not reckoned from the number of the write: a state may have been moved.
    const int which = 1 - m_newestState;
    const Layout at = layout();
    if (!put(at.stateAt(which), stateHead(m_start, writes, count, index, tags) + tags, false)
        || !put(at.stateAt(which) + kStateHead + m_room * kTagBytes, m_sealed, true)) {
        undoState(which, -1);
        return false;
    }
    // An append that does not fit in place (a full disk) is undone: the state before stands.
    // The group's versions go in place whole: they are those its new tag counts, some of them
    // perhaps held only in a state so far.
    const bool placed = putInPlace(index, m_sealed, versions, true);
    if (!placed && appending && undoState(which, at.sizeFor(m_count)))
        return false;
    m_pending[0] = m_pending[1];
    m_pending[1] = Pending{index, writes, m_sealed, -1};
    m_writes = writes;
    m_newestState = which;
    m_count = count;
    m_tags = tags;
    m_versions = versions;
    m_versionsGroup = group;
    m_versionsSound = true;
    m_versionsOverlaid = !placed;
    // A write left in its state only is put in place before the next one.
    m_settled = placed;
    return true;
}

bool ProtectedRecordFile::putInPlace(qint64 index, const QByteArray &sealed, const QByteArray &versions,
                                     bool wholeBlock)
{
    const Layout at = layout();
    const qint64 within = index % kGroup;
    const bool version = wholeBlock
                             ? put(at.versionsAt(index / kGroup), versions, false)
                             : put(at.versionsAt(index / kGroup) + within * 8, versions.mid(within * 8, 8), false);
    return version && put(at.recordAt(index), sealed, false);
}

// The writes held in their states only are put in place and on the disk, before a new write
// takes the place of the older state.
bool ProtectedRecordFile::settle()
{
    bool wrote = false;
    for (Pending &pending : m_pending) {
        // A group whose versions fail their check is left as it is: nothing is tagged over it.
        if (pending.index < 0 || !loadVersions(pending.index / kGroup))
            continue;
        // The group's versions as its tag counts them go in place, whether or not the record can.
        const Layout at = layout();
        if (m_versionsOverlaid && !put(at.versionsAt(pending.index / kGroup), m_versions, false))
            return false;
        wrote = wrote || m_versionsOverlaid;
        // Only a write whose version the group's tag counts is the file's; one in place already
        // is left.
        loadPending(pending);
        if (versionAt(m_versions, pending.index % kGroup) != pending.version || inPlace(pending)
            || !sealedHolds(pending))
            continue;
        if (!putInPlace(pending.index, pending.sealed, m_versions, true))
            return false;
        wrote = true;
    }
    if (wrote && System::syncData(m_file.handle()) != 0)
        return false;
    m_settled = true;
    return true;
}

// The state just written no longer counts, and the file has its size before the write again.
bool ProtectedRecordFile::undoState(int which, qint64 size)
{
    return put(layout().stateAt(which), QByteArray(kStateHead, '\0'), true) && (size < 0 || m_file.resize(size));
}

// An append past the room of the states: the file is written whole anew with room for many
// more groups, the new record at its end.
bool ProtectedRecordFile::grow(const char *record)
{
    try {
        ProtectedRecordFile source(path(), recordSize(), *m_keys);
        source.openExisting();
        reserve(2 * (source.count() + 1));
        writeWhole([&](const PutRecord &put) {
            bool written = true;
            source.scan([&](const QByteArray &bytes, qint64) { written = written && put(bytes.constData()); });
            return written && put(record);
        });
    } catch (const std::exception &) {
        return false;
    }
    const qint64 position = this->position();
    openAs(QIODevice::ReadWrite);
    seek(position);
    return true;
}

bool ProtectedRecordFile::put(qint64 offset, const QByteArray &data, bool sync)
{
    return System::writeAt(m_file.handle(), data.constData(), data.size(), offset) == 0
           && (!sync || System::syncData(m_file.handle()) == 0);
}

QByteArray ProtectedRecordFile::emptyFile(const QByteArray &identity) const
{
    // The first write's state, of no records, in the second place; the first place is empty.
    const Layout at{recordSize(), kLeastRoom};
    const QByteArray start = newStart(identity, recordSize(), kLeastRoom);
    QByteArray bytes = start + QByteArray(at.dataAt() - kStartBytes, '\0');
    bytes.replace(at.stateAt(1), kStateHead, stateHead(start, 1, 0, -1, QByteArray()));
    return bytes;
}

bool ProtectedRecordFile::createEmpty()
{
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    const QByteArray bytes = emptyFile(randomIdentity());
    if (file.write(bytes) == bytes.size() && file.flush() && System::syncData(file.handle()) == 0)
        return true;
    file.remove();
    return false;
}

void ProtectedRecordFile::writeWhole(const std::function<bool(const PutRecord &)> &produce)
{
    writeWholeWith([this](const std::function<bool(QIODevice &)> &write) { writeWholeFile(path(), write); }, produce);
}

void ProtectedRecordFile::writeWholeWith(const Writer &writer, const std::function<bool(const PutRecord &)> &produce)
{
    // A new file has an identity of its own: no part of the old one is taken for one of it. Its
    // records are all of its first write.
    const QByteArray identity = randomIdentity();
    const Layout at{recordSize(), roomFor(m_reserved)};
    const QByteArray start = newStart(identity, recordSize(), at.room);
    const QByteArray versions = firstVersions();
    writer([&](QIODevice &out) {
        const QByteArray empty = start + QByteArray(at.dataAt() - kStartBytes, '\0');
        if (out.write(empty) != empty.size())
            return false;
        // The records go out in batches, and every batch written is read back and checked
        // against the records given before the file is kept. At step n the second thread seals
        // batch n and checks batch n - 2 as read back, while this one writes batch n - 1 and
        // fills batch n + 1: the enciphering, the check and the disk stay busy together.
        struct Batch
        {
            QByteArray plain, sealed, back;
            qint64 first = 0, records = 0;
            // Both threads take the records to seal and to check from these.
            std::atomic<qint64> nextSealed = 0, nextChecked = 0;
            std::atomic<bool> same = true;
        };
        std::array<Batch, 4> ring;
        for (Batch &batch : ring) {
            batch.plain.resize(kBatch * recordSize());
            batch.sealed.resize(kBatch * slot());
            batch.back.resize(kBatch * slot());
        }
        const auto batchAt = [&ring](qint64 n) -> Batch & { return ring[size_t(n % qint64(ring.size()))]; };
        // The records of batch sealed, as many as this thread gets before the other has taken
        // the rest: the thread that is done with its part first helps the other.
        const auto sealBatch = [&](Batch *batch) {
            if (!batch)
                return;
            for (qint64 i = batch->nextSealed++; i < batch->records; i = batch->nextSealed++)
                seal(identity, batch->first + i, 1, batch->plain.constData() + i * recordSize(),
                     batch->sealed.data() + i * slot());
        };
        // The records of batch read back: each the bytes sealed, and its tag holding over them
        // (so that a sealing or a buffer gone wrong is noticed as much as a disk that gave back
        // other bytes), as many as this thread gets before the other has taken the rest.
        const auto checkBatch = [&](Batch *batch) {
            if (!batch)
                return;
            for (qint64 i = batch->nextChecked++; i < batch->records && batch->same; i = batch->nextChecked++) {
                const char *back = batch->back.constData() + i * slot();
                if (std::memcmp(back, batch->sealed.constData() + i * slot(), size_t(slot())) != 0
                    || !tagHolds(identity, back, batch->first + i, 1))
                    batch->same = false;
            }
        };
        std::future<void> second;
        Batch *sealing = nullptr;  // the batch the second thread is sealing
        bool sound = true;
        qint64 batches = 0;  // filled and handed on
        const auto step = [&](qint64 n, bool sealIt) {
            sealBatch(sealing);
            if (second.valid())
                second.get();
            if (n >= 3)
                sound = sound && batchAt(n - 3).same;
            Batch *checked = nullptr;
            if (n >= 2) {
                checked = &batchAt(n - 2);
                checked->nextChecked = 0;
                checked->same = true;
                sound = sound
                        && readBackWritten(out, checked->back.data(), checked->records * slot(),
                                           at.recordAt(checked->first));
            }
            sealing = sealIt ? &batchAt(n) : nullptr;
            if (sealing)
                sealing->nextSealed = 0;
            second = std::async(std::launch::async, [&, sealed = sealing, checked] {
                sealBatch(sealed);
                checkBatch(checked);
            });
            if (n >= 1 && n - 1 < batches) {
                // A group's versions go before its first records.
                const Batch &written = batchAt(n - 1);
                if (written.first % kGroup == 0)
                    sound = sound && out.write(versions) == versions.size();
                sound = sound
                        && out.write(written.sealed.constData(), written.records * slot()) == written.records * slot();
            }
            checkBatch(checked);
        };
        const auto handOn = [&] {
            Batch &filled = batchAt(batches);
            ++batches;
            step(batches - 1, true);
            Batch &next = batchAt(batches);
            next.first = filled.first + filled.records;
            next.records = 0;
            return sound;
        };
        batchAt(0).first = 0;
        batchAt(0).records = 0;
        const qint64 most = at.room * kGroup;
        const bool produced = produce([&](const char *record) {
            Batch &batch = batchAt(batches);
            if (batch.first + batch.records >= most)
                return false;  // more than the room asked for with reserve
            std::memcpy(batch.plain.data() + batch.records * recordSize(), record, size_t(recordSize()));
            ++batch.records;
            return batch.records < kBatch || handOn();
        });
        if (produced && batchAt(batches).records > 0)
            handOn();
        // The last two batches: the one sealed is written, then both are checked.
        step(batches, false);
        step(batches + 1, false);
        second.get();
        sound = sound && (batches < 2 || batchAt(batches - 2).same) && (batches < 1 || batchAt(batches - 1).same);
        for (Batch &batch : ring)
            sodium_memzero(batch.plain.data(), size_t(batch.plain.size()));
        const qint64 written = batchAt(batches).first;
        QByteArray tags;
        for (qint64 group = 0; group < groupsFor(written); ++group)
            tags += tagOf(identity, group, versions, std::min(kGroup, written - group * kGroup));
        const QByteArray state = stateHead(start, 1, written, -1, tags) + tags;
        return produced && sound && out.seek(at.stateAt(1)) && out.write(state) == state.size();
    });
}

bool ProtectedRecordFile::tagHolds(const QByteArray &identity, const char *sealed, qint64 index, qint64 version) const
{
    const AssociatedData data(identity, index, version);
    const unsigned char *in = unsignedBytes(sealed);
    return Seal::tagHolds(in + Seal::kNonceBytes, size_t(recordSize()), in + Seal::kNonceBytes + recordSize(),
                          data.bytes, sizeof data.bytes, in, m_keys->records);
}

bool ProtectedRecordFile::unsealWith(const QByteArray &identity, const char *sealed, qint64 index, qint64 version,
                                     char *record) const
{
    const AssociatedData data(identity, index, version);
    return crypto_aead_xchacha20poly1305_ietf_decrypt(
               unsignedBytes(record), nullptr, nullptr,
               unsignedBytes(sealed + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
               size_t(recordSize() + crypto_aead_xchacha20poly1305_ietf_ABYTES), data.bytes, sizeof data.bytes,
               unsignedBytes(sealed), m_keys->records)
           == 0;
}

void ProtectedRecordFile::forEachRecord(qint64 records, const std::function<void(qint64)> &work) const
{
    // Both threads take the records from one counter, so that the one the system lets run more
    // (a conversion seals on a third) does more of them. Few records are not worth a thread.
    std::atomic<qint64> next = 0;
    const auto take = [&] {
        for (qint64 i = next++; i < records; i = next++)
            work(i);
    };
    auto second = std::async(records >= 8 ? std::launch::async : std::launch::deferred, take);
    take();
    second.get();
}

void ProtectedRecordFile::copyInto(const OwnFolder &folder, const QString &name) const
{
    // The copy is made from the records read and checked, not from the bytes: it has a key and an
    // identity of its own.
    try {
        ProtectedRecordFile source(path(), recordSize(), *m_keys);
        source.openExisting();
        const GuardedKey key = copyKey(m_keys->file, name);
        ProtectedRecordFile copy(folder.path() + u'/' + name, recordSize(), key.data());
        copy.reserve(source.count());
        copy.writeWholeWith(
            [&](const std::function<bool(QIODevice &)> &write) { folder.writeIn(name, write); },
            [&](const PutRecord &put) {
                bool written = true;
                source.scan([&](const QByteArray &record, qint64) { written = written && put(record.constData()); });
                return written;
            });
    } catch (const WholeFileError &) {
        throw;
    } catch (const std::exception &) {
        failWhole(folder.path() + u'/' + name, System::kDiskError);
    }
}

void ProtectedRecordFile::restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                                      const std::function<bool()> &beforeReplace)
{
    // The copy's first records, read and checked under the copy's key, are written anew under the
    // file's; the file as it is now goes only when the new one is whole on the disk.
    try {
        const QString copyPath = folder.path() + u'/' + name;
        // A copy made by the first protected format was kept under its file's key.
        const GuardedKey key = copyKey(m_keys->file, name);
        ProtectedRecordFile copy(copyPath, recordSize(),
                                 startOf(copyPath) == Inizio::PrimaForma ? m_keys->file : key.data());
        copy.openExisting();
        if (records < 0 || records > copy.count())
            failWhole(path(), System::kDiskError);
        reserve(records);
        writeWholeWith(
            [&](const std::function<bool(QIODevice &)> &write) {
                writeWholeFile(path(), write, [&](const QString &) { return !beforeReplace || beforeReplace(); });
            },
            [&](const PutRecord &put) {
                for (qint64 i = 0; i < records; ++i) {
                    QByteArray record(recordSize(), '\0');
                    copy.read(record.data());
                    if (!put(record.constData()))
                        return false;
                }
                return true;
            });
    } catch (const WholeFileError &) {
        throw;
    } catch (const std::exception &) {
        failWhole(path(), System::kDiskError);
    }
}

bool ProtectedRecordFile::remove() { return QFile::remove(path()) || !QFileInfo::exists(path()); }

qint64 ProtectedRecordFile::recordsIn(qint64 bytes) const { return countIn(bytes).first; }

bool ProtectedRecordFile::fragmentIn(qint64 bytes) const { return countIn(bytes).second; }

// The whole records in a file of that many bytes, and whether a part of one more follows, as the
// file's start tells its format and its room.
std::pair<qint64, bool> ProtectedRecordFile::countIn(qint64 bytes) const
{
    const QByteArray start = startBytes(path());
    if (start.startsWith(QByteArray::fromRawData(kFirstMagic, sizeof kFirstMagic))) {
        const qint64 data = bytes - (kFirstHeader + 16 + slot());
        return {std::max<qint64>(data, 0) / slot(), data < 0 || data % slot() != 0};
    }
    if (start.size() < kStartBytes || !start.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic)))
        return {0, true};
    const Layout at{recordSize(), std::clamp<qint64>(qFromLittleEndian<qint64>(start.constData() + 40), 1, kMostRoom)};
    qint64 records = 0;
    if (bytes > at.dataAt()) {
        const qint64 data = bytes - at.dataAt();
        const qint64 rest = data % at.groupBytes();
        records = data / at.groupBytes() * kGroup + std::max<qint64>(rest - kGroup * 8, 0) / at.slot();
    }
    return {records, bytes != at.sizeFor(records)};
}

// The first protected format: its header (80 bytes) names the identity and the count under a
// MAC; a write cut short is in its journal (flag, index, the record sealed), after the header.
void ProtectedRecordFile::readFirstForm()
{
    QByteArray header(kFirstHeader, '\0');
    const bool sound = m_file.size() >= kFirstHeader + 16 + slot()
                       && System::readAt(m_file.handle(), header.data(), kFirstHeader, 0) == kFirstHeader
                       && crypto_auth_verify(unsignedBytes(header.constData() + kFirstSigned),
                                             unsignedBytes(header.constData()), kFirstSigned, m_keys->firstHeader)
                              == 0
                       && qFromLittleEndian<quint32>(header.constData() + 8) == 1
                       && qFromLittleEndian<quint64>(header.constData() + 32) == quint64(recordSize())
                       && qFromLittleEndian<quint64>(header.constData() + 40)
                              <= quint64(std::numeric_limits<qint64>::max() / slot());
    if (!sound)
        startDamaged("the header fails its check");
    m_firstForm = true;
    m_identity = header.mid(16, kIdentityBytes);
    m_count = qint64(qFromLittleEndian<quint64>(header.constData() + 40));
    // A write cut short by a crash, which that program would have finished at this open.
    QByteArray journal(16 + slot(), '\0');
    if (System::readAt(m_file.handle(), journal.data(), journal.size(), kFirstHeader) == journal.size()
        && qFromLittleEndian<quint32>(journal.constData()) == 1) {
        const auto index = qint64(qFromLittleEndian<quint64>(journal.constData() + 8));
        const Pending pending{index, 0, journal.mid(16), -1};
        if (index >= 0 && index <= m_count && sealedHolds(pending)) {
            m_pending[1] = pending;
            m_count += index == m_count ? 1 : 0;
        }
    }
}
