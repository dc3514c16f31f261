#include "Seeds.h"

#include "folder/ProgramFolder.h"
#include "keys/ProtectedAttachments.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <chrono>
#include <cstring>
#include <mutex>
#include <sodium.h>
#include <stdexcept>

namespace Seeds {
namespace {
std::mutex g_randomLock;
unsigned char g_streamPoint[randombytes_SEEDBYTES];
quint64 g_draws = 0;

// Each draw has a seed of its own, from the stream's point and the draws before it, so that
// the bytes do not depend on how much each draw asks for.
void fixedBytes(void *const buffer, const size_t size)
{
    const std::lock_guard lock(g_randomLock);
    unsigned char draw[8], seed[randombytes_SEEDBYTES];
    qToLittleEndian<quint64>(g_draws++, draw);
    crypto_generichash(seed, sizeof seed, draw, sizeof draw, g_streamPoint, sizeof g_streamPoint);
    randombytes_buf_deterministic(buffer, size, seed);
}

uint32_t fixedRandom()
{
    uint32_t value;
    fixedBytes(&value, sizeof value);
    return value;
}

const char *fixedName() { return "chiavaro-fuzz"; }

randombytes_implementation g_fixed = {
    .implementation_name = fixedName,
    .random = fixedRandom,
    .stir = nullptr,
    .uniform = nullptr,
    .buf = fixedBytes,
    .close = nullptr,
};

void mustHold(bool holds, const char *what)
{
    if (!holds)
        throw std::logic_error(std::string("seeds: ") + what);
}

QByteArray readSeed(const QString &path)
{
    QFile file(path);
    mustHold(file.open(QIODevice::ReadOnly), "a seed cannot be read back");
    return file.readAll();
}

void writeSeed(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    mustHold(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
             "a seed cannot be written");
}

// A record that tells which file, place and write it is of: no two writes give the same.
QByteArray recordOf(const char *file, qint64 index, int write)
{
    QByteArray record = QByteArray(file) + ' ' + QByteArray::number(index) + " v" + QByteArray::number(write);
    mustHold(record.size() <= kRecordSize, "a record's text is too long");
    return record.leftJustified(kRecordSize, '.');
}

std::unique_ptr<FileRecord> protectedFile(const QString &path, const unsigned char *key)
{
    return FileRecord::at(path, kRecordSize, FileRecord::Keeping::Protected, key);
}

// An archive written by the program's writers, every write noted in the history.
class Archive
{
public:
    Archive(Made &made, const QString &path, const char *name)
        : m_made(made), m_history(made.history), m_path(path), m_key(made.fileKey), m_name(name)
    {}

    void writeWhole(qint64 records)
    {
        protectedFile(m_path, m_key.data())->writeWhole([&](const FileRecord::PutRecord &put) {
            for (qint64 i = 0; i < records; ++i)
                if (!put(recordOf(m_name, i, 0).constData()))
                    return false;
            return true;
        });
        m_records.clear();
        for (qint64 i = 0; i < records; ++i) {
            m_records.push_back(recordOf(m_name, i, 0));
            m_history.note(identity(), i, m_records.back());
        }
        m_history.noteCount(identity(), records);
        noteVersion();
    }
    // Opens it, making it empty when it is not there.
    void open()
    {
        m_file = protectedFile(m_path, m_key.data());
        m_file->open();
        m_history.noteCount(identity(), m_file->count());
        noteVersion();
    }
    // A Save of the record at index (an append at the count), the write-th of that place.
    void save(qint64 index, int write)
    {
        const QByteArray record = recordOf(m_name, index, write);
        m_file->seek(index);
        m_file->write(record.constData());
        m_history.note(identity(), index, record);
        m_history.noteCount(identity(), m_file->count());
        if (index == qint64(m_records.size()))
            m_records.push_back(record);
        else
            m_records[size_t(index)] = record;
        noteVersion();
    }
    void close() { m_file.reset(); }
    QByteArray bytes() const { return readSeed(m_path); }
    QByteArray identity() const { return identityOf(bytes()); }
    const QString &path() const { return m_path; }

    // Copied as the daily copies are, into a folder of its own under the one copy name.
    QByteArray copy(const QString &folder) const
    {
        const OwnFolder copies(folder, true);
        protectedFile(m_path, m_key.data())->copyInto(copies, kCopyName);
        const QByteArray bytes = readSeed(folder + u'/' + kCopyName);
        const auto file = protectedFile(m_path, m_key.data());
        file->openExisting();
        file->scan([&](const QByteArray &record, qint64 index) { m_history.note(identityOf(bytes), index, record); });
        m_history.noteCount(identityOf(bytes), file->count());
        m_history.noteVersion(identityOf(bytes), m_records);
        m_made.versions.push_back(bytes);
        return bytes;
    }

private:
    void noteVersion()
    {
        m_history.noteVersion(identity(), m_records);
        m_made.versions.push_back(bytes());
    }

    Made &m_made;
    History &m_history;
    QString m_path;
    const GuardedKey &m_key;
    const char *m_name;
    std::unique_ptr<FileRecord> m_file;
    std::vector<QByteArray> m_records;  // as the last write left them
};

// The file as a crash leaves it when the states of the writes that turned before into after
// were on the disk and none of their records in place yet.
QByteArray statesOnly(const QByteArray &before, const QByteArray &after)
{
    const ProtectedRecordFile::Layout at{kRecordSize, ProtectedRecordFile::kLeastRoom};
    QByteArray bytes = before;
    bytes.replace(at.stateAt(0), 2 * at.stateBytes(), after.mid(at.stateAt(0), 2 * at.stateBytes()));
    return bytes;
}

// A file of the program's first protected format, which it no longer writes: a header under
// its MAC, a journal that may hold a write cut short (at index pendingAt), the records. Its
// versions: without the write in the journal, and with it.
QByteArray firstFormFile(Made &made, const char *name, qint64 count, qint64 pendingAt)
{
    History &history = made.history;
    const GuardedKey &key = made.fileKey;
    const qint64 slot = kRecordSize + ProtectedRecordFile::kSealBytes;
    unsigned char recordsKey[32], headerKey[32];
    crypto_kdf_derive_from_key(recordsKey, sizeof recordsKey, 1, "Chiavaro", key.data());
    crypto_kdf_derive_from_key(headerKey, sizeof headerKey, 2, "Chiavaro", key.data());
    QByteArray identity(16, '\0');
    randombytes_buf(identity.data(), size_t(identity.size()));
    const auto seal = [&](qint64 index, const QByteArray &record) {
        QByteArray sealed(slot, '\0'), data = identity + QByteArray(8, '\0');
        qToLittleEndian<quint64>(quint64(index), data.data() + 16);
        randombytes_buf(sealed.data(), 24);
        crypto_aead_xchacha20poly1305_ietf_encrypt(
            reinterpret_cast<unsigned char *>(sealed.data() + 24), nullptr,
            reinterpret_cast<const unsigned char *>(record.constData()), kRecordSize,
            reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()), nullptr,
            reinterpret_cast<const unsigned char *>(sealed.constData()), recordsKey);
        history.note(identity, index, record);
        return sealed;
    };
    QByteArray header("CHVPROT1" + QByteArray(72, '\0'));
    qToLittleEndian<quint32>(1, header.data() + 8);
    header.replace(16, 16, identity);
    qToLittleEndian<quint64>(quint64(kRecordSize), header.data() + 32);
    qToLittleEndian<quint64>(quint64(count), header.data() + 40);
    crypto_auth(reinterpret_cast<unsigned char *>(header.data() + 48),
                reinterpret_cast<const unsigned char *>(header.constData()), 48, headerKey);
    QByteArray journal(16, '\0');
    QByteArray pending(slot, '\0');
    history.noteCount(identity, count);
    if (pendingAt >= 0) {
        qToLittleEndian<quint32>(1, journal.data());
        qToLittleEndian<quint64>(quint64(pendingAt), journal.data() + 8);
        pending = seal(pendingAt, recordOf(name, pendingAt, 1));
        if (pendingAt == count)
            history.noteCount(identity, count + 1);
    }
    QByteArray bytes = header + journal + pending;
    std::vector<QByteArray> records;
    for (qint64 i = 0; i < count; ++i) {
        records.push_back(recordOf(name, i, 0));
        bytes += seal(i, records.back());
    }
    history.noteVersion(identity, records);
    if (pendingAt >= 0) {
        if (pendingAt == count)
            records.push_back(recordOf(name, pendingAt, 1));
        else
            records[size_t(pendingAt)] = recordOf(name, pendingAt, 1);
        history.noteVersion(identity, records);
    }
    sodium_memzero(recordsKey, sizeof recordsKey);
    sodium_memzero(headerKey, sizeof headerKey);
    made.versions.push_back(bytes);
    return bytes;
}

QByteArray withReader(char reader, const QByteArray &file) { return QByteArray(1, reader) + file; }

// The record files: written whole, saved in place and appended to, so that both states, the
// versions and the groups' tags are in use; crashes between a write's state and its record;
// the first format; the daily copies.
void recordFiles(Made &made, const QString &folder)
{
    const auto add = [&made](const char *name, char reader, const QByteArray &file) {
        made.seeds.push_back({QString::fromLatin1(name), withReader(reader, file)});
    };

    restartRandomness("archivio pochi");
    Archive few(made, folder + QStringLiteral("pochi.vlt"), "pochi");
    few.writeWhole(5);
    few.open();
    few.save(1, 1);
    few.save(3, 1);
    few.save(1, 2);
    const QByteArray beforeSave = few.bytes();
    few.save(4, 1);
    add("archivio-salvataggio-interrotto", kRecordFile, statesOnly(beforeSave, few.bytes()));
    const QByteArray beforeAppend = few.bytes();
    few.save(5, 0);
    add("archivio-aggiunta-interrotta", kRecordFile, statesOnly(beforeAppend, few.bytes()));
    few.save(0, 1);
    // Both states' records held in the states only.
    add("archivio-due-scritture-interrotte", kRecordFile, statesOnly(beforeAppend, few.bytes()));
    few.close();
    add("archivio-pochi", kRecordFile, few.bytes());
    add("copia-pochi", kCopy, few.copy(folder + QStringLiteral("copie-pochi")));

    restartRandomness("archivio due gruppi");
    Archive groups(made, folder + QStringLiteral("gruppi.vlt"), "gruppi");
    groups.writeWhole(ProtectedRecordFile::kGroup);
    groups.open();
    groups.save(ProtectedRecordFile::kGroup, 0);
    groups.save(ProtectedRecordFile::kGroup + 1, 0);
    groups.save(10, 1);
    groups.save(ProtectedRecordFile::kGroup, 1);
    groups.close();
    add("archivio-due-gruppi", kRecordFile, groups.bytes());
    add("copia-due-gruppi", kCopy, groups.copy(folder + QStringLiteral("copie-gruppi")));

    restartRandomness("archivio vuoto");
    Archive empty(made, folder + QStringLiteral("vuoto.vlt"), "vuoto");
    empty.open();
    empty.close();
    add("archivio-vuoto", kRecordFile, empty.bytes());

    restartRandomness("prima forma");
    add("prima-forma", kRecordFile, firstFormFile(made, "primab", 3, -1));
    add("prima-forma-vuota", kRecordFile, firstFormFile(made, "primav", 0, -1));
    const QByteArray firstSaving = firstFormFile(made, "prima", 3, 1);
    add("prima-forma-salvataggio-nel-giornale", kRecordFile, firstSaving);
    const QByteArray firstAppending = firstFormFile(made, "primaa", 2, 2);
    add("prima-forma-aggiunta-nel-giornale", kRecordFile, firstAppending);
    // A copy made by the first format was kept under its file's key.
    add("copia-prima-forma", kCopy, firstAppending);
}

void keyFile(Made &made, ProgramFolder &folder)
{
    restartRandomness("chiavi");
    const QString path = folder.keyFilePath();
    // The least stretching there is: the reading is what is tried here, not the derivation.
    KeyFile::Created created = KeyFile(path).create(kPassword, Calibration{std::chrono::milliseconds(0), 0});
    const QByteArray bytes = readSeed(path);
    made.opslimit = qFromLittleEndian<quint64>(bytes.constData() + 8);
    made.memlimit = qFromLittleEndian<quint64>(bytes.constData() + 16);
    made.recoveryCode = created.recoveryCode;
    made.fileKey = fileKey(created.dataKey, kArchiveName);
    folder.holdKey(std::move(created.dataKey));
    made.seeds.push_back({QStringLiteral("chiavi"), withReader(kKeyFile, bytes)});
    made.seeds.push_back({QStringLiteral("chiavi-controllo-rifatto"), withReader(kKeyFileChecked, bytes)});
}

// An empty attachment, one of a few bytes, one past a whole chunk of the stream, stored in the
// attachments folder of program under its data key; the sources are written in folder.
void attachments(Made &made, const ProgramFolder &program, const QString &folder)
{
    const QString stored = program.attachmentsFolder();
    const QString sources = folder + QStringLiteral("originali/");
    QDir().mkpath(sources);
    const std::pair<const char *, qint64> each[] = {
        {"vuoto.txt", 0}, {"Relazione dell'anno più bella.pdf", 300}, {"foto.jpg", 64 * 1024 + 200}};
    for (const auto &[name, size] : each) {
        restartRandomness(name);
        Attachment attachment{QString::fromUtf8(name), QByteArray(size, '\0')};
        randombytes_buf(attachment.content.data(), size_t(size));
        writeSeed(sources + u'k' + QString::number(made.attachments.size()), attachment.content);
        ProtectedAttachments::store(stored, sources + u'k' + QString::number(made.attachments.size()), attachment.name,
                                    program.dataKey());
        const QByteArray bytes = readSeed(stored
                                          + ProtectedAttachments::storedName(attachment.name, program.dataKey()));
        made.seeds.push_back(
            {QStringLiteral("allegato-") + QString::number(made.attachments.size()), withReader(kAttachment, bytes)});
        made.attachments.push_back(attachment);
    }
    QDir(stored).removeRecursively();
}
}

// The conversion journals of each way, sealed under the folder's data key; and one of a new data
// key whose key before is the folder's, as a change of password leaves it before its key file is
// in place.
void journals(Made &made, const ProgramFolder &folder)
{
    using Verso = ConversionJournal::Verso;
    using Forma = ConversionJournal::Forma;
    const GuardedKey &held = folder.dataKey();
    restartRandomness("giornali");
    const GuardedKey other = GuardedKey::random();
    const QList<ConversionJournal::Voce> files{
        {kArchiveName, Forma::Protetta, QByteArray(16, 'i')},
        {QStringLiteral("Copie_di_sicurezza/") + kCopyName, Forma::PrimaForma, QByteArray(16, 'j')},
        {QStringLiteral("Documenti_Allegati/foto.jpg"), Forma::Piana, {}}};
    struct Each
    {
        Verso way;
        bool withCode;
        bool beforeIsHeld;
    };
    const Each each[] = {{Verso::Proteggi, true, false},
                         {Verso::Togli, false, false},
                         {Verso::NuovaChiave, true, false},
                         {Verso::PrimaForma, false, false},
                         {Verso::NuovaChiave, true, true}};
    for (const Each &e : each) {
        ConversionJournal journal;
        journal.way = e.way;
        journal.files = files;
        if (e.withCode)
            journal.recoveryCode = RecoveryCode::generate();
        if (e.way == Verso::NuovaChiave)
            journal.keyBefore = e.beforeIsHeld ? held.copy() : other.copy();
        const QString path = folder.file(QStringLiteral("giornale.dat"));
        journal.write(path, e.beforeIsHeld ? other : held);
        Journal written{readSeed(path),
                        e.way,
                        journal.recoveryCode,
                        files,
                        journal.keyBefore.isEmpty() ? QByteArray() : keyIdentity(journal.keyBefore),
                        e.beforeIsHeld};
        QFile::remove(path);
        made.seeds.push_back(
            {QStringLiteral("giornale-") + QString::number(made.journals.size()), withReader(kJournal, written.bytes)});
        made.journals.push_back(written);
    }
}

void fixRandomness()
{
    randombytes_set_implementation(&g_fixed);
    restartRandomness("");
}

void restartRandomness(const char *label)
{
    const std::lock_guard lock(g_randomLock);
    crypto_generichash(g_streamPoint, sizeof g_streamPoint, reinterpret_cast<const unsigned char *>(label),
                       std::strlen(label), nullptr, 0);
    g_draws = 0;
}

void History::note(const QByteArray &identity, qint64 index, const QByteArray &record)
{
    // A copy of its own: a scan hands views of its buffer.
    m_records[identity][index].insert(QByteArray(record.constData(), record.size()));
}

void History::noteCount(const QByteArray &identity, qint64 count) { m_counts[identity].insert(count); }

bool History::wrote(const QByteArray &identity, qint64 index, const QByteArray &record) const
{
    const auto file = m_records.find(identity);
    if (file == m_records.end())
        return false;
    const auto place = file->second.find(index);
    return place != file->second.end() && place->second.count(record) > 0;
}

void History::noteVersion(const QByteArray &identity, const std::vector<QByteArray> &records)
{
    m_versions[identity].push_back(records);
}

bool History::oneVersion(const QByteArray &identity, const Records &records) const
{
    const auto file = m_versions.find(identity);
    if (file == m_versions.end())
        return false;
    for (const std::vector<QByteArray> &version : file->second) {
        bool same = version.size() == records.size();
        for (size_t i = 0; same && i < records.size(); ++i)
            same = !records[i] || *records[i] == version[i];
        if (same)
            return true;
    }
    return false;
}

bool History::counted(const QByteArray &identity, qint64 count) const
{
    const auto file = m_counts.find(identity);
    return file != m_counts.end() && file->second.count(count) > 0;
}

QByteArray identityOf(const QByteArray &file) { return file.mid(16, 16); }

Made make(ProgramFolder &folder)
{
    Made made;
    const QString seeds = folder.file(QStringLiteral("semi/"));
    QDir().mkpath(seeds);
    keyFile(made, folder);
    recordFiles(made, seeds);
    attachments(made, folder, seeds);
    journals(made, folder);
    return made;
}
}
