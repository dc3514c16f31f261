// The readers of a protected folder's files fed with changed, cut and spliced files: the record
// files of both protected formats and their daily copies, the key file, the attachments. What
// a reader gives back must be what the program wrote: a record is one of the records written
// at its place in that file, a key file that unlocks gives the folder's data key, an attachment
// is its own content under its own name. Anything else, an exception other than the readers'
// own, or a sanitizer's report is a crash.
//
// The first byte of an input picks the reader (Seeds::Reader); the rest is the file. With
// --seeds=FOLDER the target writes its seeds there at start (libFuzzer leaves flags that begin
// with "--" to the target).
#include "Seeds.h"

#include "folder/ProgramFolder.h"
#include "keys/ProtectedAttachments.h"
#include "keys/KeyFile.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sodium.h>
#include <vector>

namespace {
using Seeds::kRecordSize;
using Seeds::Records;

struct Context
{
    explicit Context(const QString &dirTemplate) : dir(dirTemplate) {}
    QTemporaryDir dir;
    QString folder;                          // the program folder, ending with '/'
    std::unique_ptr<ProgramFolder> program;  // the same, which holds the data key
    Seeds::Made made;
};
Context *g_context;  // made at start; lives as long as the process

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "chiavaro_fuzz: %s\n", what);
    __builtin_trap();
}

void writeInput(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "the input cannot be written");
}

QByteArray readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<FileRecord> protectedFile(const QString &path, const unsigned char *key)
{
    return FileRecord::at(path, kRecordSize, FileRecord::Keeping::Protected, key);
}

const unsigned char *fileKey() { return g_context->made.fileKey.data(); }
const GuardedKey &dataKey() { return g_context->program->dataKey(); }
QString attachmentsFolder() { return g_context->program->attachmentsFolder(); }
QString copiesFolder() { return g_context->folder + QStringLiteral("copie"); }

// A record that no seed holds, for the writes made here.
QByteArray written(qint64 index) { return QByteArray("scritto ") + QByteArray::number(index).leftJustified(16, '.'); }

// Opens the file and reads it whole three ways: scanning past damaged records, scanning up to
// the first, and one record at a time. Every record given must be one that the seeds' writers
// put at its place in the file of that identity, all of them of one version of the file, and
// every way must agree. False when the file does not open.
bool readWhole(FileRecord &file, const QByteArray &identity, Records &records)
{
    try {
        file.openExisting();
    } catch (const FileRecordError &) {
        return false;
    }
    const Seeds::History &history = g_context->made.history;
    const qint64 count = file.count();
    require(history.counted(identity, count), "a count that no write gave");
    records.assign(size_t(count), std::nullopt);
    qint64 given = 0, left = 0;
    try {
        left = file.scanSkippingDamaged([&](const QByteArray &record, qint64 index) {
            require(index >= 0 && index < count && !records[size_t(index)], "a record given twice or out of place");
            require(history.wrote(identity, index, record), "a record that was never written there");
            // The scan hands a view of its buffer: kept, it is copied.
            records[size_t(index)] = QByteArray(record.constData(), record.size());
            ++given;
        });
    } catch (const RecordDamagedError &) {
        require(false, "a scan past damaged records stopped at one");
    } catch (const FileRecordError &) {
        file.close();
        return false;
    }
    require(given + left == count, "records neither given nor left out");
    require(history.oneVersion(identity, records), "records of different versions of the file read as one");

    file.seek(0);
    qint64 next = 0;
    try {
        file.scan([&](const QByteArray &record, qint64 index) {
            require(index == next && records[size_t(index)] == record, "the scans disagree");
            ++next;
        });
        require(left == 0 && next == count, "a scan went past a damaged record");
    } catch (const RecordDamagedError &error) {
        require(error.index() >= next && error.index() < count && !records[size_t(error.index())],
                "a scan stopped at a sound record");
    }

    QByteArray record(kRecordSize, '\0');
    for (qint64 i = 0; i < count; ++i) {
        file.seek(i);
        try {
            file.read(record.data());
            require(records[size_t(i)] == record, "a record read alone differs from the scan's");
        } catch (const RecordDamagedError &error) {
            require(error.index() == i && !records[size_t(i)], "a record read alone fails where the scan's did not");
        }
    }
    file.close();
    return true;
}

bool allSound(const Records &records, qint64 first)
{
    for (qint64 i = 0; i < first; ++i)
        if (!records[size_t(i)])
            return false;
    return true;
}

// Reads the file again, after writes of this run, and compares it with what it must hold.
void compare(FileRecord &file, const Records &expected, const char *what)
{
    file.openExisting();
    require(file.count() == qint64(expected.size()), what);
    QByteArray record(kRecordSize, '\0');
    for (qint64 i = 0; i < file.count(); ++i) {
        file.seek(i);
        try {
            file.read(record.data());
            require(expected[size_t(i)] == record, what);
        } catch (const RecordDamagedError &) {
            require(!expected[size_t(i)], what);
        }
    }
    file.close();
}

// A daily copy is made from the records read and checked: it is made only when every record
// is sound, and holds them all under its own key.
void checkCopyInto(FileRecord &file, const Records &records)
{
    const OwnFolder copies(copiesFolder(), true);
    copies.removeFile(Seeds::kCopyName);
    bool copied = true;
    try {
        file.copyInto(copies, Seeds::kCopyName);
    } catch (const WholeFileError &) {
        copied = false;
    }
    require(copied == allSound(records, qint64(records.size())),
            "a copy made of a damaged file, or not of a sound one");
    if (copied) {
        const GuardedKey key = copyKey(fileKey(), Seeds::kCopyName);
        const auto copy = protectedFile(copiesFolder() + u'/' + Seeds::kCopyName, key.data());
        compare(*copy, records, "a copy differs from its file");
    }
}

// A Save in place and an append change those records alone; the first format is never
// written.
void checkWrites(const QString &path, const Records &records)
{
    const bool firstForm = ProtectedRecordFile::startOf(path) == ProtectedRecordFile::Inizio::PrimaForma;
    Records expected = records;
    const auto file = protectedFile(path, fileKey());
    file->open();
    const auto write = [&](qint64 index) {
        const QByteArray record = written(index);
        try {
            file->seek(index);
            file->write(record.constData());
        } catch (const FileRecordError &) {
            return;
        }
        require(!firstForm, "a file of the first format was written");
        if (index == qint64(expected.size()))
            expected.push_back(record);
        else
            expected[size_t(index)] = record;
    };
    if (!records.empty())
        write(0);
    write(file->count());
    file->close();
    compare(*file, expected, "a write changed another record, or did not hold");
}

void checkRecordFile(const QByteArray &bytes)
{
    const QString path = g_context->folder + Seeds::kArchiveName;
    writeInput(path, bytes);
    const auto file = protectedFile(path, fileKey());
    file->recordsIn(bytes.size());
    file->fragmentIn(bytes.size());
    Records records;
    if (!readWhole(*file, Seeds::identityOf(bytes), records))
        return;
    checkCopyInto(*file, records);
    checkWrites(path, records);
}

// A daily copy put back in place of its file: restored only when it opens, holds the records
// asked for and they are all sound, and then the file holds those records.
void checkRestore(const QByteArray &bytes)
{
    const OwnFolder copies(copiesFolder(), true);
    const QString copyPath = copiesFolder() + u'/' + Seeds::kCopyName;
    writeInput(copyPath, bytes);
    // As ProgramFolder::keyOf picks a copy's key: the first format kept copies under the file's.
    const GuardedKey ownKey = copyKey(fileKey(), Seeds::kCopyName);
    const bool firstForm = ProtectedRecordFile::startOf(copyPath) == ProtectedRecordFile::Inizio::PrimaForma;
    const auto copy = protectedFile(copyPath, firstForm ? fileKey() : ownKey.data());
    copy->recordsIn(bytes.size());
    copy->fragmentIn(bytes.size());
    Records records;
    const bool opened = readWhole(*copy, Seeds::identityOf(bytes), records);
    const QString path = g_context->folder + Seeds::kArchiveName;
    for (const qint64 asked : {qint64(records.size()), qint64(records.size()) + 1}) {
        QFile::remove(path);
        const auto file = protectedFile(path, fileKey());
        bool restored = true;
        try {
            file->restoreFrom(copies, Seeds::kCopyName, asked, {});
        } catch (const WholeFileError &) {
            restored = false;
        }
        const bool possible = opened && asked <= qint64(records.size()) && allSound(records, asked);
        require(restored == possible, "a copy restored that could not be, or not restored that could");
        if (restored)
            compare(*file, Records(records.begin(), records.begin() + asked), "a restored file differs from its copy");
    }
}

// The key file unlocks to the folder's data key or not at all; a stretching beyond the bounds
// is refused. checked: the closing check is made good for the changed bytes first, so that the
// changes reach the version, the stretching and the slots.
void checkKeyFile(QByteArray bytes, bool checked)
{
    const Seeds::Made &made = g_context->made;
    if (checked && bytes.size() >= 8 + 32)
        crypto_generichash(reinterpret_cast<unsigned char *>(bytes.data() + bytes.size() - 32), 32,
                           reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size() - 32),
                           nullptr, 0);
    unsigned long long opslimit = 0, memlimit = 0;
    if (bytes.size() >= 24) {
        opslimit = qFromLittleEndian<quint64>(bytes.constData() + 8);
        memlimit = qFromLittleEndian<quint64>(bytes.constData() + 16);
    }
    const bool beyond = opslimit > KeyFile::kMaxOpslimit || memlimit > KeyFile::kMaxMemlimit;
    // A stretching within the bounds but harder than the seed's takes up to seconds a run and
    // reads no differently: left out.
    if (checked && !beyond && opslimit >= made.opslimit && memlimit >= made.memlimit
        && (opslimit != made.opslimit || memlimit != made.memlimit))
        return;
    const QString path = g_context->folder + QStringLiteral("prova-") + KeyFile::fileName();
    writeInput(path, bytes);
    const KeyFile keyFile(path);
    const auto unlocks = [&](const std::function<std::optional<GuardedKey>()> &unlock) {
        try {
            const std::optional<GuardedKey> key = unlock();
            require(!beyond, "a stretching beyond the bounds was used");
            require(!key || key->sameAs(dataKey()), "a key file unlocked to another key");
            return key.has_value();
        } catch (const KeyFileError &) {
            return false;
        }
    };
    unlocks([&] { return keyFile.unlock(Seeds::kPassword); });
    unlocks([&] { return keyFile.unlockWithCode(made.recoveryCode); });
    if (!checked)
        require(!unlocks([&] { return keyFile.unlock(QStringLiteral("girasolcobalto")); }),
                "a wrong password unlocked");
}

QStringList attachmentFiles()
{
    return QDir(attachmentsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An attachment is given back only as its own content under its own name, and the three ways
// of reading it (the check of the folder, the writing out, the turning off) agree. The stored
// file is tried in the place of each attachment: in any other's, it is another's file.
void checkAttachment(const QByteArray &bytes, const Seeds::Attachment &attachment)
{
    QDir folder(attachmentsFolder());
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    const QString stored = ProtectedAttachments::storedName(attachment.name, dataKey());
    writeInput(folder.filePath(stored), bytes);

    bool checked = true;
    try {
        ProtectedAttachments::checkFolder(attachmentsFolder(), dataKey());
    } catch (const AttachmentError &) {
        checked = false;
    }

    const QString target = g_context->folder + QStringLiteral("allegato-in-chiaro");
    QFile::remove(target);
    bool given = true;
    try {
        ProtectedAttachments::writePlain(attachmentsFolder(), attachment.name, target, dataKey());
        require(readBack(target) == attachment.content, "an attachment given back with another content");
    } catch (const AttachmentError &) {
        given = false;
        require(!QFileInfo::exists(target), "a damaged attachment was written out");
    }
    require(given == checked, "the check of the folder and the writing out disagree");

    bool deciphered = true;
    try {
        ProtectedAttachments::decipherFolder(attachmentsFolder(), dataKey());
    } catch (const AttachmentError &) {
        deciphered = false;
    }
    require(deciphered == checked, "the check of the folder and the turning off disagree");
    if (deciphered)
        require(attachmentFiles() == QStringList{attachment.name}
                    && readBack(folder.filePath(attachment.name)) == attachment.content,
                "an attachment turned plain under another name or with another content");
    else
        require(attachmentFiles() == QStringList{stored} && readBack(folder.filePath(stored)) == bytes,
                "a turning off that failed changed the folder");
}

void checkAttachments(const QByteArray &bytes)
{
    for (const Seeds::Attachment &attachment : g_context->made.attachments)
        checkAttachment(bytes, attachment);
}

// Where a part of a record file lies: offset and length.
struct Part
{
    qint64 at = 0, size = 0;
};

// The whole records that bytes of a file of either format hold, to pick a record's part from.
qint64 recordsWithin(qint64 bytes, bool firstForm)
{
    const qint64 slot = kRecordSize + ProtectedRecordFile::kSealBytes;
    if (firstForm)
        return std::max<qint64>(bytes - 80 - 16 - slot, 0) / slot;
    const ProtectedRecordFile::Layout at{kRecordSize, ProtectedRecordFile::kLeastRoom};
    qint64 records = 0;
    while (at.recordAt(records) + slot <= bytes)
        ++records;
    return records;
}

// A part of the files' layout, picked at random: of the protected format, the start, a state
// (whole, its head, its groups' tags or its record), a group's versions, one version, a record;
// of the first format, the header, the journal, a record.
Part partOf(bool firstForm, qint64 records, std::minstd_rand &random)
{
    const qint64 slot = kRecordSize + ProtectedRecordFile::kSealBytes;
    const qint64 record = qint64(random() % quint64(std::max<qint64>(records, 1)));
    if (firstForm) {
        switch (random() % 3) {
        case 0: return {0, 80};
        case 1: return {80, 16 + slot};
        default: return {80 + 16 + slot + record * slot, slot};
        }
    }
    const ProtectedRecordFile::Layout at{kRecordSize, ProtectedRecordFile::kLeastRoom};
    const int state = int(random() % 2);
    switch (random() % 8) {
    case 0: return {0, 64};
    case 1: return {at.stateAt(state), at.stateBytes()};
    case 2: return {at.stateAt(state), 64};
    case 3: return {at.stateAt(state) + 64, at.room * ProtectedRecordFile::kTagBytes};
    case 4: return {at.stateAt(state) + 64 + at.room * ProtectedRecordFile::kTagBytes, slot};
    case 5: return {at.versionsAt(record / ProtectedRecordFile::kGroup), ProtectedRecordFile::kGroup * 8};
    case 6: return {at.versionsAt(record / ProtectedRecordFile::kGroup) + record % ProtectedRecordFile::kGroup * 8, 8};
    default: return {at.recordAt(record), slot};
    }
}

// One part of file replaced by the same part of another version of it (three times in four)
// or of another file; or that part taken from the other state's place; or the file cut, or
// lengthened with the other's tail, where a part begins.
void splice(QByteArray &file, std::minstd_rand &random)
{
    const std::vector<QByteArray> &versions = g_context->made.versions;
    std::vector<const QByteArray *> same;
    for (const QByteArray &version : versions)
        if (Seeds::identityOf(version) == Seeds::identityOf(file))
            same.push_back(&version);
    const QByteArray &other = !same.empty() && random() % 4 != 0 ? *same[random() % same.size()]
                                                                 : versions[random() % versions.size()];
    const bool firstForm = file.startsWith("CHVPROT1");
    const Part part = partOf(
        firstForm, std::max(recordsWithin(file.size(), firstForm), recordsWithin(other.size(), firstForm)), random);
    const auto put = [&file](qint64 at, const QByteArray &bytes) {
        if (file.size() < at + bytes.size())
            file.append(QByteArray(at + bytes.size() - file.size(), '\0'));
        file.replace(at, bytes.size(), bytes);
    };
    switch (random() % 6) {
    case 0:
        if (firstForm)
            break;
        {
            // A state moved to the other state's place.
            const ProtectedRecordFile::Layout at{kRecordSize, ProtectedRecordFile::kLeastRoom};
            const int from = int(random() % 2);
            if (other.size() >= at.stateAt(from) + at.stateBytes())
                put(at.stateAt(1 - from), other.mid(at.stateAt(from), at.stateBytes()));
        }
        break;
    case 1:
        if (part.at < file.size())
            file.truncate(part.at);
        break;
    case 2:
        if (part.at < other.size())
            put(part.at, other.mid(part.at));
        break;
    default:
        if (part.at + part.size <= other.size())
            put(part.at, other.mid(part.at, part.size));
        break;
    }
}

// The conversion journal (Conversione.dat), read under the folder's data key: a journal taken
// for sound is one the seeds wrote, whole; one that its key before knows is byte for byte one
// written so; anything else is damage.
void checkJournal(const QByteArray &file)
{
    const QString path = g_context->folder + ConversionJournal::fileName();
    writeInput(path, file);
    ConversionJournal journal;
    const auto read = ConversionJournal::read(path, dataKey(), &journal);
    QFile::remove(path);
    const auto &written = g_context->made.journals;
    switch (read) {
    case ConversionJournal::Lettura::Valido: {
        const bool known = std::any_of(written.begin(), written.end(), [&](const Seeds::Journal &seed) {
            return !seed.beforeIsHeld && seed.way == journal.way && seed.recoveryCode == journal.recoveryCode
                   && seed.files == journal.files
                   && seed.keyBefore == (journal.keyBefore.isEmpty() ? QByteArray() : keyIdentity(journal.keyBefore));
        });
        require(known, "a journal no writer made was taken for sound");
        return;
    }
    case ConversionJournal::Lettura::DellaChiavePrima:
        require(std::any_of(written.begin(), written.end(),
                            [&](const Seeds::Journal &seed) { return seed.beforeIsHeld && seed.bytes == file; }),
                "a journal no writer made was taken for the key before's");
        return;
    case ConversionJournal::Lettura::Danneggiato:
    case ConversionJournal::Lettura::Illeggibile: return;
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Seeds::fixRandomness();
    if (sodium_init() < 0)
        __builtin_trap();
    // In memory where the system has it: every write of the program is synced to the disk.
    const QString temporary = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                 : QDir::tempPath();
    g_context = new Context(temporary + QStringLiteral("/chiavaro-fuzz-XXXXXX"));
    require(g_context->dir.isValid(), "no temporary folder");
    // libFuzzer ends the process with exit(): the folder goes then, not with the context.
    std::atexit([] { g_context->dir.remove(); });
    g_context->program = std::make_unique<ProgramFolder>(g_context->dir.path());
    g_context->folder = g_context->program->path();
    g_context->made = Seeds::make(*g_context->program);

    const QString flag = QStringLiteral("--seeds=");
    for (int i = 1; i < *argc; ++i) {
        const QString arg = QString::fromLocal8Bit((*argv)[i]);
        if (!arg.startsWith(flag))
            continue;
        const QString seeds = arg.mid(flag.size());
        require(QDir().mkpath(seeds), "the seeds' folder cannot be made");
        for (const Seeds::Seed &seed : g_context->made.seeds)
            writeInput(seeds + u'/' + seed.name, seed.input);
    }
    return 0;
}

// libFuzzer's own changes know nothing of the layout, and a change to a sealed byte only gives
// damage: half of the changes to a record file put parts of the file's other versions, or of
// other files, in their places instead, the parts that the checks must tell apart.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    if (size < 2 || (data[0] != Seeds::kRecordFile && data[0] != Seeds::kCopy) || random() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    QByteArray file(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    for (int splices = 1 + int(random() % 3); splices > 0; --splices)
        splice(file, random);
    file.truncate(qsizetype(maxSize) - 1);
    std::memcpy(data + 1, file.constData(), size_t(file.size()));
    return size_t(file.size()) + 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // Every run draws the same random bytes: an input does the same whenever it runs.
    Seeds::restartRandomness("input");
    switch (data[0]) {
    case Seeds::kRecordFile: checkRecordFile(file); break;
    case Seeds::kCopy: checkRestore(file); break;
    case Seeds::kKeyFile: checkKeyFile(file, false); break;
    case Seeds::kKeyFileChecked: checkKeyFile(file, true); break;
    case Seeds::kAttachment: checkAttachments(file); break;
    case Seeds::kJournal: checkJournal(file); break;
    default: break;
    }
    return 0;
}
