// What keeping an archive protected costs. (a) A scan of a protected 100,000-record archive
// through FileRecord against a bare loop that reads the same file in the same blocks and
// deciphers every record with libsodium, nothing else. (b) A Save in place in the protected
// archive (journal, record, each on the disk) against a Save in a plain archive of the same
// size (the record on the disk). (c) Turning the plain 1.3 GB archive protected, as turning
// protection on does it (the new form beside, on the disk, read back and compared, put in
// place), against a kernel copy of the file plus a bare loop that enciphers every record.
// Best or median of several rounds: the machines are shared.
#include "records/Conversione.h"
#include "records/FileIntero.h"
#include "records/FileProtetto.h"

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
constexpr qint64 kSlot = kSize + FileProtetto::kSealBytes;
constexpr qint64 kBlock = 64;  // records a read, as FileRecord's scan reads them
constexpr int kSaves = 60;

const std::array<unsigned char, FileProtetto::kKeyBytes> kKey = [] {
    std::array<unsigned char, FileProtetto::kKeyBytes> key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(3 * i + 11);
    return key;
}();

std::unique_ptr<FileRecord> kept(const QString &path, FileRecord::Custodia custodia)
{
    return FileRecord::at(path, kSize, custodia, kKey.data());
}

void build(const QString &path, FileRecord::Custodia custodia)
{
    std::vector<char> record(kSize);
    kept(path, custodia)->writeWhole([&](const FileRecord::PutRecord &put) {
        for (int i = 0; i < kRecords; ++i) {
            std::fill(record.begin(), record.end(), char('a' + i % 26));
            std::memcpy(record.data(), &i, sizeof i);
            if (!put(record.data()))
                return false;
        }
        return true;
    });
}

// (a) The floor: the records read in blocks and deciphered, with the key and the identity
// taken the way the file keeps them.
qint64 bareDecipher(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot open");
    const QByteArray header = file.read(FileProtetto::kHeaderBytes);
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_kdf_derive_from_key(key, sizeof key, 1, "Chiavaro", kKey.data());
    unsigned char data[24];
    std::memcpy(data, header.constData() + 16, 16);
    const qint64 first = file.size() - kRecords * kSlot;
    std::vector<char> block(kBlock * kSlot), plain(kSize);
    qint64 sum = 0;
    for (qint64 index = 0; index < kRecords; index += kBlock) {
        const qint64 n = std::min<qint64>(kBlock, kRecords - index);
        if (!file.seek(first + index * kSlot) || file.read(block.data(), n * kSlot) != n * kSlot)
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

// (b) The scan as a search does it.
qint64 scan(const QString &path)
{
    const auto file = kept(path, FileRecord::Custodia::Protetta);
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
    unsigned char data[24]{};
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
double medianSave(const QString &path, FileRecord::Custodia custodia)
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
    const QString protectedPath = dir.filePath(QStringLiteral("Protetto.vlt"));
    const QString plainPath = dir.filePath(QStringLiteral("Piano.vlt"));
    build(protectedPath, FileRecord::Custodia::Protetta);
    build(plainPath, FileRecord::Custodia::Piana);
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

    const double plainSave = medianSave(plainPath, FileRecord::Custodia::Piana);
    const double protectedSave = medianSave(protectedPath, FileRecord::Custodia::Protetta);
    out << QStringLiteral("(b) Save in place, plain: %1 ms, protected: %2 ms (medians of %3)\n")
               .arg(plainSave, 0, 'f', 2)
               .arg(protectedSave, 0, 'f', 2)
               .arg(kSaves);
    out << QStringLiteral("protected/plain: %1 (goal: at most 3)\n").arg(protectedSave / plainSave, 0, 'f', 2);

    // (c) Each round converts a fresh plain copy, so both sides start from the same file.
    const GuardedKey key = GuardedKey::random();
    const QString copyPath = dir.filePath(QStringLiteral("Copia.vlt"));
    double floorBest = 1e9, turnOnBest = 1e9;
    for (int round = 0; round < 3; ++round) {
        QFile::remove(copyPath);
        QElapsedTimer timer;
        timer.start();
        copyWholeFile(plainPath, copyPath);
        check += bareEncipher(plainPath);
        floorBest = std::min(floorBest, timer.nsecsElapsed() / 1e9);
        timer.restart();
        Conversione::convert(copyPath, kSize, key, FileRecord::Custodia::Protetta);
        turnOnBest = std::min(turnOnBest, timer.nsecsElapsed() / 1e9);
    }
    out << QStringLiteral("(c) copy plus bare enciphering: %1 ms, turning on: %2 ms\n")
               .arg(floorBest * 1000, 0, 'f', 0)
               .arg(turnOnBest * 1000, 0, 'f', 0);
    out << QStringLiteral("turning on/floor: %1 (goal: at most 1.5)\n").arg(turnOnBest / floorBest, 0, 'f', 2);
    out << QStringLiteral("(checksum %1)\n").arg(check);
    return 0;
}
