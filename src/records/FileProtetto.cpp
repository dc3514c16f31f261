#include "records/FileProtetto.h"

#include "records/FileIntero.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <limits>
#include <sodium.h>

struct FileProtetto::Keys
{
    unsigned char records[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    unsigned char header[crypto_auth_KEYBYTES];
};

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr char kMagic[8] = {'C', 'H', 'V', 'P', 'R', 'O', 'T', '1'};
constexpr quint32 kVersion = 1;
constexpr qint64 kIdentityBytes = 16;
constexpr qint64 kSigned = 48;              // the header's bytes under its MAC
constexpr qint64 kJournalHead = 16;         // flag and index before the journal's record
constexpr char kDerivation[] = "Chiavaro";  // libsodium's 8-byte key derivation context
constexpr quint64 kRecordsKeyId = 1;
constexpr quint64 kHeaderKeyId = 2;
static_assert(sizeof kDerivation - 1 == crypto_kdf_CONTEXTBYTES);
static_assert(FileProtetto::kSealBytes
              == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(FileProtetto::kHeaderBytes == kSigned + crypto_auth_BYTES);

const unsigned char *unsignedBytes(const char *data) { return reinterpret_cast<const unsigned char *>(data); }
unsigned char *unsignedBytes(char *data) { return reinterpret_cast<unsigned char *>(data); }

QByteArray randomIdentity()
{
    QByteArray identity(kIdentityBytes, '\0');
    randombytes_buf(identity.data(), size_t(identity.size()));
    return identity;
}

std::string text(const char *what, const QString &path)
{
    return (QString::fromLatin1(what) + QStringLiteral(": ") + path).toStdString();
}

[[noreturn]] void failWhole(const QString &path, int error)
{
    const int reason = error != 0 ? error : Sistema::kDiskError;
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                             .arg(QDir::toNativeSeparators(path), systemReason(reason))
                             .toStdString(),
                         reason);
}
}

FileProtetto::FileProtetto(const QString &path, qint64 recordSize, const unsigned char *fileKey)
    : FileRecord(path, recordSize), m_keys(nullptr), m_file(path), m_sealed(slot(), '\0')
{
    // The cipher library starts at the first protected file, never with the program.
    if (fileKey == nullptr || sodium_init() < 0)
        fail("no file key");
    m_keys = static_cast<Keys *>(sodium_malloc(sizeof(Keys)));
    if (m_keys == nullptr)
        fail("no guarded memory");
    crypto_kdf_derive_from_key(m_keys->records, sizeof m_keys->records, kRecordsKeyId, kDerivation, fileKey);
    crypto_kdf_derive_from_key(m_keys->header, sizeof m_keys->header, kHeaderKeyId, kDerivation, fileKey);
    sodium_mprotect_readonly(m_keys);
}

FileProtetto::FileProtetto(const QString &path, qint64 recordSize, const Keys &keys)
    : FileRecord(path, recordSize), m_keys(static_cast<Keys *>(sodium_malloc(sizeof(Keys)))), m_file(path),
      m_sealed(slot(), '\0')
{
    if (m_keys == nullptr)
        fail("no guarded memory");
    *m_keys = keys;
    sodium_mprotect_readonly(m_keys);
}

FileProtetto::~FileProtetto()
{
    close();
    sodium_free(m_keys);  // wiped first
}

void FileProtetto::open()
{
    close();
    // As a plain file: never created by the open itself, created exclusively when not there.
    if (m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        checkHeader();
        if (journalPending())
            finishJournal();
    } else if (m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered, kOwnerOnly)) {
        m_identity = randomIdentity();
        m_count = 0;
        if (!put(0, emptyStart(m_identity), true)) {
            close();
            fail("cannot write");
        }
    } else {
        fail("cannot open");
    }
    seek(0);
}

void FileProtetto::openExisting()
{
    openAs(QIODevice::ReadOnly);
    // A write cut short is finished before anything is read, with the file open for writing
    // only for that.
    if (journalPending()) {
        openAs(QIODevice::ReadWrite);
        if (journalPending())
            finishJournal();
    }
    seek(0);
}

void FileProtetto::openAs(QIODevice::OpenMode mode)
{
    close();
    if (!m_file.open(mode | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail("cannot open");
    checkHeader();
}

void FileProtetto::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_count = 0;
}

QByteArray FileProtetto::header(const QByteArray &identity, qint64 count) const
{
    QByteArray header(kHeaderBytes, '\0');
    char *at = header.data();
    std::memcpy(at, kMagic, sizeof kMagic);
    qToLittleEndian<quint32>(kVersion, at + 8);
    std::memcpy(at + 16, identity.constData(), kIdentityBytes);
    qToLittleEndian<quint64>(quint64(recordSize()), at + 32);
    qToLittleEndian<quint64>(quint64(count), at + 40);
    crypto_auth(unsignedBytes(at + kSigned), unsignedBytes(at), kSigned, m_keys->header);
    return header;
}

QByteArray FileProtetto::emptyStart(const QByteArray &identity) const
{
    return header(identity, 0) + QByteArray(kJournalHead + slot(), '\0');
}

void FileProtetto::checkHeader()
{
    // The header and the whole journal are there, of this kind and record size, and the MAC
    // over them holds: the count of records is the one last written.
    QByteArray read(kHeaderBytes, '\0');
    const bool sound =
        m_file.size() >= recordAt(0) && Sistema::readAt(m_file.handle(), read.data(), kHeaderBytes, 0) == kHeaderBytes
        && crypto_auth_verify(unsignedBytes(read.constData() + kSigned), unsignedBytes(read.constData()), kSigned, m_keys->header) == 0
        && std::memcmp(read.constData(), kMagic, sizeof kMagic) == 0
        && qFromLittleEndian<quint32>(read.constData() + 8) == kVersion
        && qFromLittleEndian<quint64>(read.constData() + 32) == quint64(recordSize())
        && qFromLittleEndian<quint64>(read.constData() + 40) <= quint64(std::numeric_limits<qint64>::max() / slot());
    if (!sound) {
        close();
        throw HeaderDamagedError(text("header fails its check", path()));
    }
    m_identity = read.mid(16, kIdentityBytes);
    m_count = qint64(qFromLittleEndian<quint64>(read.constData() + 40));
}

bool FileProtetto::journalPending()
{
    char flag[4] = {};
    return Sistema::readAt(m_file.handle(), flag, sizeof flag, journalAt()) == sizeof flag
           && qFromLittleEndian<quint32>(flag) == 1;
}

void FileProtetto::finishJournal()
{
    QByteArray journal(kJournalHead + slot(), '\0'), record(recordSize(), '\0'), inPlace(slot(), '\0');
    const QByteArray sealed = QByteArray::fromRawData(journal.constData() + kJournalHead, slot());
    const bool read = Sistema::readAt(m_file.handle(), journal.data(), journal.size(), journalAt()) == journal.size();
    const auto index = qint64(qFromLittleEndian<quint64>(journal.constData() + 8));
    // A journal that fails its check was cut short while written: the record in place is as
    // it was before.
    const bool sound = read && index >= 0 && index <= m_count && unseal(m_identity, sealed.constData(), index, record.data());
    sodium_memzero(record.data(), size_t(record.size()));
    bool done = true;
    if (sound
        && (Sistema::readAt(m_file.handle(), inPlace.data(), slot(), recordAt(index)) != slot() || inPlace != sealed))
        done = put(recordAt(index), sealed, true);
    if (sound && done && index == m_count)
        done = put(0, header(m_identity, m_count + 1), true);
    if (!done || !put(journalAt(), QByteArray(4, '\0'), true)) {
        close();
        fail("cannot finish the last write");
    }
    if (sound && index == m_count)
        ++m_count;
}

void FileProtetto::seal(const QByteArray &identity, qint64 index, const char *record, char *sealed) const
{
    unsigned char data[kIdentityBytes + 8];
    std::memcpy(data, identity.constData(), kIdentityBytes);
    qToLittleEndian<quint64>(quint64(index), data + kIdentityBytes);
    // A fresh random nonce on every write: 24 bytes make a repeat unthinkable.
    randombytes_buf(sealed, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(unsignedBytes(sealed + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES), nullptr,
                                               unsignedBytes(record), size_t(recordSize()), data, sizeof data, nullptr,
                                               unsignedBytes(sealed), m_keys->records);
}

bool FileProtetto::unseal(const QByteArray &identity, const char *sealed, qint64 index, char *record) const
{
    unsigned char data[kIdentityBytes + 8];
    std::memcpy(data, identity.constData(), kIdentityBytes);
    qToLittleEndian<quint64>(quint64(index), data + kIdentityBytes);
    return crypto_aead_xchacha20poly1305_ietf_decrypt(unsignedBytes(record), nullptr, nullptr,
                                                      unsignedBytes(sealed + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
                                                      size_t(recordSize() + crypto_aead_xchacha20poly1305_ietf_ABYTES),
                                                      data, sizeof data, unsignedBytes(sealed), m_keys->records)
           == 0;
}

bool FileProtetto::readAt(qint64 index, char *buffer, qint64 records)
{
    return readChecked(index, buffer, records, nullptr);
}

bool FileProtetto::readMarking(qint64 index, char *buffer, qint64 records, std::vector<char> &damaged)
{
    return readChecked(index, buffer, records, &damaged);
}

bool FileProtetto::readChecked(qint64 index, char *buffer, qint64 records, std::vector<char> *damaged)
{
    // One read for all the records asked for. A record missing from a file cut short fails its
    // check as a changed one does; a read that brings less than the file holds is a failure.
    const qint64 wanted = records * slot();
    const qint64 there = std::clamp(m_file.size() - recordAt(index), qint64(0), wanted);
    if (m_raw.size() < wanted)
        m_raw.resize(wanted);
    if (there > 0 && Sistema::readAt(m_file.handle(), m_raw.data(), wanted, recordAt(index)) < there)
        return false;
    if (damaged)
        damaged->assign(size_t(records), 0);
    std::vector<char> sound(size_t(records), 0);
    forEachRecord(records, [&](qint64 i) {
        sound[size_t(i)] = (i + 1) * slot() <= there
                           && unseal(m_identity, m_raw.constData() + i * slot(), index + i, buffer + i * recordSize());
    });
    for (qint64 i = 0; i < records; ++i) {
        if (sound[size_t(i)])
            continue;
        std::memset(buffer + i * recordSize(), 0, size_t(recordSize()));
        if (!damaged)
            throw RecordDamagedError(
                text(qPrintable(QStringLiteral("record %1 fails its check").arg(index + i)), path()), index + i);
        (*damaged)[size_t(i)] = 1;
    }
    return true;
}

bool FileProtetto::writeAt(qint64 index, const char *buffer)
{
    // The journal on the disk first, then the record in place, then for an append the new
    // count: a crash anywhere leaves a write that the next open finishes. The journal's clear
    // need not wait for the disk: a sound journal equal to the record in place changes nothing.
    seal(m_identity, index, buffer, m_sealed.data());
    QByteArray journal(kJournalHead, '\0');
    qToLittleEndian<quint32>(1, journal.data());
    qToLittleEndian<quint64>(quint64(index), journal.data() + 8);
    const bool appending = index == m_count;
    if (put(journalAt(), journal + m_sealed, true) && put(recordAt(index), m_sealed, true)
        && (!appending || put(0, header(m_identity, m_count + 1), true))) {
        m_count += appending ? 1 : 0;
        put(journalAt(), QByteArray(4, '\0'), false);
        return true;
    }
    // An append that failed leaves nothing of the new record; a record in place that may be
    // half written is finished from the journal at the next open.
    if (appending) {
        m_file.resize(recordAt(m_count));
        put(journalAt(), QByteArray(4, '\0'), true);
    }
    return false;
}

bool FileProtetto::put(qint64 offset, const QByteArray &data, bool sync)
{
    return Sistema::writeAt(m_file.handle(), data.constData(), data.size(), offset) == 0
           && (!sync || Sistema::syncData(m_file.handle()) == 0);
}

bool FileProtetto::createEmpty()
{
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    const QByteArray start = emptyStart(randomIdentity());
    if (file.write(start) == start.size() && file.flush() && Sistema::syncData(file.handle()) == 0)
        return true;
    file.remove();
    return false;
}

void FileProtetto::writeWhole(const std::function<bool(const PutRecord &)> &produce)
{
    // A new file has an identity of its own: no record of the old one is taken for one of it.
    const QByteArray identity = randomIdentity();
    writeWholeFile(path(), [&](QIODevice &out) {
        const QByteArray start = emptyStart(identity);
        if (out.write(start) != start.size())
            return false;
        // The records go out in batches, and every batch written is read back and checked
        // against the records given before the file is kept. At step n the second thread seals
        // batch n and checks batch n - 2 as read back, while this one writes batch n - 1 and
        // fills batch n + 1: the enciphering, the check and the disk stay busy together.
        struct Batch
        {
            QByteArray plain, sealed, back;
            qint64 first = 0, records = 0;
            std::atomic<qint64> nextChecked = 0;  // both threads take the records to check from it
            std::atomic<bool> same = true;
        };
        std::array<Batch, 4> ring;
        for (Batch &batch : ring) {
            batch.plain.resize(kBatch * recordSize());
            batch.sealed.resize(kBatch * slot());
            batch.back.resize(kBatch * slot());
        }
        const auto at = [&ring](qint64 n) -> Batch & { return ring[size_t(n % qint64(ring.size()))]; };
        const auto sealBatch = [&](Batch &batch) {
            for (qint64 i = 0; i < batch.records; ++i)
                seal(identity, batch.first + i, batch.plain.constData() + i * recordSize(),
                     batch.sealed.data() + i * slot());
        };
        // The records of batch read back, deciphered and compared with those given, as many
        // as this thread gets before the other has taken the rest.
        const auto checkBatch = [&](Batch *batch) {
            if (!batch)
                return;
            QByteArray record(recordSize(), '\0');
            for (qint64 i = batch->nextChecked++; i < batch->records && batch->same; i = batch->nextChecked++)
                if (!unseal(identity, batch->back.constData() + i * slot(), batch->first + i, record.data())
                    || std::memcmp(record.constData(), batch->plain.constData() + i * recordSize(),
                                   size_t(recordSize()))
                           != 0)
                    batch->same = false;
            sodium_memzero(record.data(), size_t(record.size()));
        };
        std::future<void> second;
        bool sound = true;
        qint64 batches = 0;  // filled and handed on
        const auto step = [&](qint64 n, bool sealIt) {
            if (second.valid())
                second.get();
            if (n >= 3)
                sound = sound && at(n - 3).same;
            Batch *checked = nullptr;
            if (n >= 2) {
                checked = &at(n - 2);
                checked->nextChecked = 0;
                checked->same = true;
                sound = sound
                        && readBackWritten(out, checked->back.data(), checked->records * slot(),
                                           recordAt(checked->first));
            }
            Batch *sealed = sealIt ? &at(n) : nullptr;
            second = std::async(std::launch::async, [&, sealed, checked] {
                if (sealed)
                    sealBatch(*sealed);
                checkBatch(checked);
            });
            if (n >= 1 && n - 1 < batches) {
                const Batch &written = at(n - 1);
                sound = sound
                        && out.write(written.sealed.constData(), written.records * slot()) == written.records * slot();
            }
            checkBatch(checked);
        };
        const auto handOn = [&] {
            Batch &filled = at(batches);
            ++batches;
            step(batches - 1, true);
            Batch &next = at(batches);
            next.first = filled.first + filled.records;
            next.records = 0;
            return sound;
        };
        at(0).first = 0;
        at(0).records = 0;
        const bool produced = produce([&](const char *record) {
            Batch &batch = at(batches);
            std::memcpy(batch.plain.data() + batch.records * recordSize(), record, size_t(recordSize()));
            ++batch.records;
            return batch.records < kBatch || handOn();
        });
        if (produced && at(batches).records > 0)
            handOn();
        // The last two batches: the one sealed is written, then both are checked.
        step(batches, false);
        step(batches + 1, false);
        second.get();
        sound = sound && (batches < 2 || at(batches - 2).same) && (batches < 1 || at(batches - 1).same);
        for (Batch &batch : ring)
            sodium_memzero(batch.plain.data(), size_t(batch.plain.size()));
        const qint64 written = at(batches).first;
        const QByteArray counted = header(identity, written);
        return produced && sound && out.seek(0) && out.write(counted) == counted.size();
    });
}

bool FileProtetto::startsProtected(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sizeof kMagic) == QByteArray(kMagic, sizeof kMagic);
}

void FileProtetto::forEachRecord(qint64 records, const std::function<void(qint64)> &work) const
{
    // Few records are not worth a thread.
    const qint64 half = records >= 8 ? records / 2 : 0;
    auto second = std::async(half > 0 ? std::launch::async : std::launch::deferred, [&] {
        for (qint64 i = half; i < records; ++i)
            work(i);
    });
    for (qint64 i = 0; i < half; ++i)
        work(i);
    second.get();
}

void FileProtetto::copyInto(const OwnFolder &folder, const QString &name) const { folder.copyIn(path(), name); }

void FileProtetto::restoreFrom(const OwnFolder &folder, const QString &name, qint64 records,
                               const std::function<bool()> &beforeReplace)
{
    // The copy's first records go beside the file, get a header that counts them, and only
    // then take the file's place.
    const QString beside = path() + QStringLiteral(".ripristino");
    const Sistema::Place besidePlace = Sistema::pathPlace(beside);
    folder.copyOut(name, beside, recordAt(records), {});
    int error = 0;
    try {
        FileProtetto copy(beside, recordSize(), *m_keys);
        copy.open();
        if (records < 0 || records > copy.count() || !copy.put(0, copy.header(copy.m_identity, records), false)
            || !copy.m_file.resize(copy.recordAt(records)) || Sistema::syncData(copy.m_file.handle()) != 0)
            error = Sistema::kDiskError;
    } catch (const FileRecordError &) {
        error = Sistema::kDiskError;
    }
    if (error == 0 && beforeReplace && !beforeReplace())
        error = Sistema::kDiskError;
    if (error == 0)
        error = Sistema::rename(besidePlace, Sistema::pathPlace(path()));
    if (error != 0) {
        Sistema::remove(besidePlace);
        failWhole(path(), error);
    }
}

bool FileProtetto::remove() { return QFile::remove(path()) || !QFileInfo::exists(path()); }

qint64 FileProtetto::recordsIn(qint64 bytes) const { return std::max<qint64>(bytes - recordAt(0), 0) / slot(); }

bool FileProtetto::fragmentIn(qint64 bytes) const { return bytes < recordAt(0) || (bytes - recordAt(0)) % slot() != 0; }
