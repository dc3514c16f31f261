// What keeping an archive protected costs. (a) A scan of a protected 100,000-record archive
// through FileRecord against a bare loop that reads the same file in the same blocks and
// deciphers every record with libsodium, nothing else. (b) A Save in place in the protected
// archive (its state and the record, on the disk) against a Save in a plain archive of the same
// size (the record on the disk). (c) Opening the protected archive and reading one record, against
// the same in a file of the first protected format (what the program did before records had
// versions). (d) Turning the plain 1.3 GB archive protected, (e) giving it a new data key (a
// change of password), (f) its daily copy, each as the program does it (the new form beside, on
// the disk, read back and compared), against a kernel copy of the file plus a bare loop that
// enciphers every record. Best or median of several rounds: the machines are shared.
#include "folder/Conversion.h"
#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <functional>
#include <sodium.h>
#include <vector>

namespace {
constexpr int kRecords = 100000;
constexpr qint64 kSize = kArchiveRecordSize;
constexpr qint64 kSlot = kSize + ProtectedRecordFile::kSealBytes;
constexpr qint64 kBlock = 256;  // records a read, as FileRecord's scan reads them
constexpr int kSaves = 60;

const std::array<unsigned char, ProtectedRecordFile::kKeyBytes> kKey = [] {
    std::array<unsigned char, ProtectedRecordFile::kKeyBytes> key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(3 * i + 11);
    return key;
}();

std::unique_ptr<FileRecord> kept(const QString &path, FileRecord::Keeping custodia)
{
    return FileRecord::at(path, kSize, custodia, kKey.data());
}

void build(const QString &path, FileRecord::Keeping custodia, int records = kRecords)
{
    std::vector<char> record(kSize);
    const auto file = kept(path, custodia);
    file->reserve(records);
    file->writeWhole([&](const FileRecord::PutRecord &put) {
        for (int i = 0; i < records; ++i) {
            std::fill(record.begin(), record.end(), char('a' + i % 26));
            std::memcpy(record.data(), &i, sizeof i);
            if (!put(record.data()))
                return false;
        }
        return true;
    });
}

// (a) The floor: the records read in blocks and deciphered, with the key, the identity and the
// version taken the way the file keeps them (a file written whole: every record of write 1).
qint64 bareDecipher(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot open");
    const QByteArray start = file.read(64);
    const ProtectedRecordFile::Layout at{kSize, qint64(qFromLittleEndian<quint64>(start.constData() + 40))};
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_kdf_derive_from_key(key, sizeof key, 11, "Chiavaro", kKey.data());
    unsigned char data[32];
    std::memcpy(data, start.constData() + 16, 16);
    qToLittleEndian<quint64>(1, data + 24);
    std::vector<char> block(kBlock * kSlot), plain(kSize);
    qint64 sum = 0;
    for (qint64 index = 0; index < kRecords; index += kBlock) {
        const qint64 n = std::min<qint64>(kBlock, kRecords - index);
        if (!file.seek(at.recordAt(index)) || file.read(block.data(), n * kSlot) != n * kSlot)
            qFatal("cannot read");
        for (qint64 i = 0; i < n; ++i) {
            const auto *sealed = reinterpret_cast<const unsigned char *>(block.data() + i * kSlot);
            qToLittleEndian<quint64>(quint64(index + i), data + 16);
            if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char *>(plain.data()), nullptr,
                                                           nullptr, sealed + 24, kSize + 16, data, sizeof data, sealed,
                                                           key)
                != 0)
                qFatal("record %lld fails", index + i);
            sum += plain[0];
        }
    }
    sodium_memzero(key, sizeof key);
    return sum;
}

// A file as the first protected format wrote it: header, an empty journal, every record sealed
// with the file's identity and its index.
void buildFirstForm(const QString &path, qint64 records)
{
    unsigned char recordsKey[32], headerKey[32];
    crypto_kdf_derive_from_key(recordsKey, 32, 1, "Chiavaro", kKey.data());
    crypto_kdf_derive_from_key(headerKey, 32, 2, "Chiavaro", kKey.data());
    QByteArray header("CHVPROT1" + QByteArray(72, '\0'));
    qToLittleEndian<quint32>(1, header.data() + 8);
    randombytes_buf(header.data() + 16, 16);
    qToLittleEndian<quint64>(quint64(kSize), header.data() + 32);
    qToLittleEndian<quint64>(quint64(records), header.data() + 40);
    crypto_auth(reinterpret_cast<unsigned char *>(header.data() + 48),
                reinterpret_cast<const unsigned char *>(header.constData()), 48, headerKey);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write");
    file.write(header + QByteArray(16 + kSlot, '\0'));
    QByteArray record(kSize, 'r'), sealed(kSlot, '\0'), data = header.mid(16, 16) + QByteArray(8, '\0');
    for (qint64 i = 0; i < records; ++i) {
        qToLittleEndian<quint64>(quint64(i), data.data() + 16);
        randombytes_buf(sealed.data(), 24);
        crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char *>(sealed.data() + 24), nullptr,
                                                   reinterpret_cast<const unsigned char *>(record.constData()), kSize,
                                                   reinterpret_cast<const unsigned char *>(data.constData()), 24,
                                                   nullptr, reinterpret_cast<const unsigned char *>(sealed.constData()),
                                                   recordsKey);
        file.write(sealed);
    }
}

// (c) The median time of opening the file and reading one record, spread over the archive, in
// microseconds.
double medianOpenAndRead(const QString &path, qint64 records)
{
    std::vector<double> times;
    std::vector<char> record(kSize);
    for (int n = 0; n < 200; ++n) {
        QElapsedTimer timer;
        timer.start();
        const auto file = kept(path, FileRecord::Keeping::Protected);
        file->openExisting();
        file->seek((qint64{n} * 7919) % records);
        file->read(record.data());
        times.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// (b) The scan as a search does it.
qint64 scan(const QString &path)
{
    const auto file = kept(path, FileRecord::Keeping::Protected);
    file->openExisting();
    qint64 sum = 0;
    file->scan([&sum](const QByteArray &record, qint64) { sum += record.at(0); });
    return sum;
}

// (c) The floor's enciphering: the plain records read in blocks and sealed into memory.
qint64 bareEncipher(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot open");
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_kdf_derive_from_key(key, sizeof key, 1, "Chiavaro", kKey.data());
    unsigned char data[32]{};  // identity, index, version 1, as a file written whole has them
    qToLittleEndian<quint64>(1, data + 24);
    std::vector<char> block(kBlock * kSize), sealed(kSlot);
    qint64 sum = 0;
    for (qint64 index = 0; index < kRecords; index += kBlock) {
        const qint64 n = std::min<qint64>(kBlock, kRecords - index);
        if (file.read(block.data(), n * kSize) != n * kSize)
            qFatal("cannot read");
        for (qint64 i = 0; i < n; ++i) {
            auto *out = reinterpret_cast<unsigned char *>(sealed.data());
            randombytes_buf(out, 24);
            qToLittleEndian<quint64>(quint64(index + i), data + 16);
            crypto_aead_xchacha20poly1305_ietf_encrypt(
                out + 24, nullptr, reinterpret_cast<const unsigned char *>(block.data() + i * kSize), kSize, data,
                sizeof data, nullptr, out, key);
            sum += sealed[30];
        }
    }
    sodium_memzero(key, sizeof key);
    return sum;
}

double bestSeconds(int rounds, const std::function<qint64()> &run, qint64 *check)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        *check += run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// The median of kSaves Saves in place, spread over the archive, in milliseconds.
double medianSave(const QString &path, FileRecord::Keeping custodia)
{
    const auto file = kept(path, custodia);
    file->open();
    std::vector<char> record(kSize, 'x');
    std::vector<double> times;
    for (int n = 0; n < kSaves; ++n) {
        QElapsedTimer timer;
        timer.start();
        file->seek((n * 7919) % kRecords);
        file->write(record.data());
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/protezione-XXXXXX"));
    const ProgramFolder folder(dir.path());
    const QString protectedPath = dir.filePath(QStringLiteral("Protetto.vlt"));
    const QString plainPath = dir.filePath(QStringLiteral("Piano.vlt"));
    build(protectedPath, FileRecord::Keeping::Protected);
    build(plainPath, FileRecord::Keeping::Plain);
    out << QStringLiteral("archives: %1 records of %2 bytes; protected file %3 MiB\n")
               .arg(kRecords)
               .arg(kSize)
               .arg(QFileInfo(protectedPath).size() / (1024.0 * 1024), 0, 'f', 0);
    out.flush();

    qint64 check = 0;
    bareDecipher(protectedPath);  // warm the page cache
    const double bare = bestSeconds(
        3, [&] { return bareDecipher(protectedPath); }, &check);
    const double scanned = bestSeconds(
        3, [&] { return scan(protectedPath); }, &check);
    out << QStringLiteral("(a) bare read and decipher: %1 ms\n").arg(bare * 1000, 0, 'f', 0);
    out << QStringLiteral("(a) protected scan through FileRecord: %1 ms\n").arg(scanned * 1000, 0, 'f', 0);
    out << QStringLiteral("scan/bare: %1 (goal: at most 1.3)\n").arg(scanned / bare, 0, 'f', 2);

    const double plainSave = medianSave(plainPath, FileRecord::Keeping::Plain);
    const double protectedSave = medianSave(protectedPath, FileRecord::Keeping::Protected);
    out << QStringLiteral("(b) Save in place, plain: %1 ms, protected: %2 ms (medians of %3)\n")
               .arg(plainSave, 0, 'f', 2)
               .arg(protectedSave, 0, 'f', 2)
               .arg(kSaves);
    out << QStringLiteral("protected/plain: %1 (goal: at most 3)\n").arg(protectedSave / plainSave, 0, 'f', 2);

    // (c) At the benchmark's size, and at a family's (a thousand records).
    for (const qint64 records : {qint64(kRecords), qint64(1000)}) {
        const QString now = records == kRecords ? protectedPath : dir.filePath(QStringLiteral("Piccolo.vlt"));
        const QString firstForm = dir.filePath(QStringLiteral("Prima.vlt"));
        if (records != kRecords)
            build(now, FileRecord::Keeping::Protected, int(records));
        buildFirstForm(firstForm, records);
        medianOpenAndRead(now, records);  // warm the page cache
        medianOpenAndRead(firstForm, records);
        const double openNow = medianOpenAndRead(now, records);
        const double openBefore = medianOpenAndRead(firstForm, records);
        out << QStringLiteral("(c) %1 records: open and read a record: %2 us, first format: %3 us (medians of 200)\n")
                   .arg(records)
                   .arg(openNow, 0, 'f', 1)
                   .arg(openBefore, 0, 'f', 1);
        out << QStringLiteral("today/first format: %1 (goal: as fast as before)\n")
                   .arg(openNow / openBefore, 0, 'f', 2);
        QFile::remove(firstForm);
    }

    // (d, e, f) Each round starts from a fresh plain copy turned protected, so that every side
    // starts from the same file; the floor is a kernel copy plus the bare enciphering.
    const GuardedKey key = GuardedKey::random(), newKey = GuardedKey::random();
    const QString copyPath = dir.filePath(QStringLiteral("Copia.vlt"));
    const OwnFolder copies(dir.filePath(QStringLiteral("copie")), true);
    double floorBest = 1e9, turnOnBest = 1e9, newKeyBest = 1e9, dailyBest = 1e9;
    for (int round = 0; round < 3; ++round) {
        QFile::remove(copyPath);
        QElapsedTimer timer;
        timer.start();
        copyWholeFile(plainPath, copyPath);
        check += bareEncipher(plainPath);
        floorBest = std::min(floorBest, timer.nsecsElapsed() / 1e9);
        timer.restart();
        Conversion::convert(folder, copyPath, kSize, GuardedKey(), key);
        turnOnBest = std::min(turnOnBest, timer.nsecsElapsed() / 1e9);
        timer.restart();
        Conversion::convert(folder, copyPath, kSize, key, newKey);
        newKeyBest = std::min(newKeyBest, timer.nsecsElapsed() / 1e9);
        const GuardedKey fileKey = folder.keyOf(newKey, copyPath);
        timer.restart();
        FileRecord::at(copyPath, kSize, FileRecord::Keeping::Protected, fileKey.data())
            ->copyInto(copies, QStringLiteral("Copia.2026-12-13.vlt"));
        dailyBest = std::min(dailyBest, timer.nsecsElapsed() / 1e9);
        copies.removeFile(QStringLiteral("Copia.2026-12-13.vlt"));
    }
    out << QStringLiteral("(d,e,f) copy plus bare enciphering: %1 ms; turning on: %2 ms, a new data key: %3 ms, "
                          "the daily copy: %4 ms\n")
               .arg(floorBest * 1000, 0, 'f', 0)
               .arg(turnOnBest * 1000, 0, 'f', 0)
               .arg(newKeyBest * 1000, 0, 'f', 0)
               .arg(dailyBest * 1000, 0, 'f', 0);
    out << QStringLiteral("turning on/floor: %1 (goal: at most 1.5)\n").arg(turnOnBest / floorBest, 0, 'f', 2);
    out << QStringLiteral("new data key/floor: %1 (goal: at most 1.5)\n").arg(newKeyBest / floorBest, 0, 'f', 2);
    out << QStringLiteral("daily copy/floor: %1 (goal: at most 2)\n").arg(dailyBest / floorBest, 0, 'f', 2);
    out << QStringLiteral("(checksum %1)\n").arg(check);
    return 0;
}
