// The record files through their one interface: every case runs once for each way a folder may
// keep its records, with files made and read back through the same implementation. The plain
// files' own bytes (today's format, byte for byte) and the protected files' checks are each
// tested on their own at the end.
#include "keys/KeyFile.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"
#include "support/LimiteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <array>
#include <sodium.h>
#include <sys/stat.h>

using Keeping = FileRecord::Keeping;
Q_DECLARE_METATYPE(Keeping)
// What a change to a protected file's bytes may take parts from: another file of the same key,
// a copy of the file, an older version of it.
struct Parts
{
    QByteArray other, copy, older;
};
using Damage = std::function<void(QByteArray &bytes, const Parts &parts)>;
Q_DECLARE_METATYPE(Damage)

namespace {
constexpr qint64 kSize = 10;
// A protected file's record in its place: nonce, enciphered record, tag.
constexpr qint64 kSlot = kSize + ProtectedRecordFile::kSealBytes;

// The key of the protected files, as the folder's key file would give it.
const std::array<unsigned char, ProtectedRecordFile::kKeyBytes> kKey = [] {
    std::array<unsigned char, ProtectedRecordFile::kKeyBytes> key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(7 * i + 1);
    return key;
}();

QByteArray record(char fill) { return QByteArray(kSize, fill); }
QByteArray records(const char *fills)
{
    QByteArray bytes;
    for (const char *c = fills; *c != '\0'; ++c)
        bytes += record(*c);
    return bytes;
}

const char *nameOf(Keeping custodia)
{
    switch (custodia) {
    case Keeping::Plain: return "plain";
    case Keeping::Protected: return "protected";
    }
    return "?";
}

// One row for each way of keeping records, for a case with no columns of its own.
void eachCustodia()
{
    QTest::addColumn<Keeping>("custodia");
    for (const Keeping custodia : FileRecord::keepings())
        QTest::newRow(nameOf(custodia)) << custodia;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file as the program's first protected format wrote it, of the records of fills, with a
// write of pending in its journal when it is not 0: an append, or a Save in place at pendingAt.
QByteArray firstFormFile(const char *fills, char pending, qint64 pendingAt = -1)
{
    unsigned char recordsKey[32], headerKey[32];
    crypto_kdf_derive_from_key(recordsKey, 32, 1, "Chiavaro", kKey.data());
    crypto_kdf_derive_from_key(headerKey, 32, 2, "Chiavaro", kKey.data());
    const QByteArray identity(16, 'I');
    const qint64 count = qint64(qstrlen(fills));
    const auto seal = [&](qint64 index, char fill) {
        QByteArray sealed(kSlot, '\0'), data = identity + QByteArray(8, '\0');
        qToLittleEndian<quint64>(quint64(index), data.data() + 16);
        randombytes_buf(sealed.data(), 24);
        const QByteArray plain = record(fill);
        crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char *>(sealed.data() + 24), nullptr,
                                                   reinterpret_cast<const unsigned char *>(plain.constData()), kSize,
                                                   reinterpret_cast<const unsigned char *>(data.constData()), 24,
                                                   nullptr, reinterpret_cast<const unsigned char *>(sealed.constData()),
                                                   recordsKey);
        return sealed;
    };
    QByteArray header("CHVPROT1" + QByteArray(72, '\0'));
    qToLittleEndian<quint32>(1, header.data() + 8);
    header.replace(16, 16, identity);
    qToLittleEndian<quint64>(quint64(kSize), header.data() + 32);
    qToLittleEndian<quint64>(quint64(count), header.data() + 40);
    crypto_auth(reinterpret_cast<unsigned char *>(header.data() + 48),
                reinterpret_cast<const unsigned char *>(header.constData()), 48, headerKey);
    QByteArray journal(16, '\0');
    const qint64 journalAt = pendingAt < 0 ? count : pendingAt;
    if (pending != 0) {
        qToLittleEndian<quint32>(1, journal.data());
        qToLittleEndian<quint64>(quint64(journalAt), journal.data() + 8);
    }
    QByteArray bytes = header + journal + (pending != 0 ? seal(journalAt, pending) : QByteArray(kSlot, '\0'));
    for (qint64 i = 0; i < count; ++i)
        bytes += seal(i, fills[i]);
    return bytes;
}

mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
}

class TestFileRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name = QStringLiteral("a.vlt")) const { return m_dir.filePath(name); }

    std::unique_ptr<FileRecord> file(const QString &name = QStringLiteral("a.vlt")) const
    {
        QFETCH(Keeping, custodia);
        return kept(custodia, name);
    }
    std::unique_ptr<FileRecord> kept(Keeping custodia, const QString &name = QStringLiteral("a.vlt")) const
    {
        return FileRecord::at(path(name), kSize, custodia, kKey.data());
    }
    std::unique_ptr<FileRecord> secured(const QString &name = QStringLiteral("a.vlt")) const
    {
        return kept(Keeping::Protected, name);
    }
    // The records of fills written as a new file the way the row keeps them.
    void make(const char *fills, const QString &name = QStringLiteral("a.vlt")) const { writeAll(*file(name), fills); }
    static void writeAll(FileRecord &f, const char *fills)
    {
        f.writeWhole([fills](const FileRecord::PutRecord &put) {
            for (const char *c = fills; *c != '\0'; ++c)
                if (!put(record(*c).constData()))
                    return false;
            return true;
        });
    }
    // Every record of a copy, read back under the copy's own key when it is protected: never
    // under its file's.
    QByteArray copyContent(const QString &name) const
    {
        QFETCH(Keeping, custodia);
        if (custodia == Keeping::Plain)
            return content(name);
        try {
            secured(name)->openExisting();
            return "read under its file's key";
        } catch (const HeaderDamagedError &) {
        }
        const GuardedKey key = copyKey(kKey.data(), QFileInfo(name).fileName());
        return contentOf(*FileRecord::at(path(name), kSize, Keeping::Protected, key.data()));
    }
    // Every record of the file, read back through the row's implementation.
    QByteArray content(const QString &name = QStringLiteral("a.vlt")) const { return contentOf(*file(name)); }
    static QByteArray contentOf(FileRecord &f)
    {
        f.openExisting();
        QByteArray all;
        f.scan([&all](const QByteArray &bytes, qint64) { all += bytes; });
        return all;
    }

private slots:
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void openCreatesAnOwnerOnlyEmptyFileWhereNoneExists_data() { eachCustodia(); }
    void openCreatesAnOwnerOnlyEmptyFileWhereNoneExists()
    {
        const auto f = file();
        f->open();
        QCOMPARE(f->count(), 0);
        QVERIFY(f->atEnd());
        f->close();
        QVERIFY(QFileInfo(path()).isFile());
        QCOMPARE(modeOf(path()), 0600u);
        QCOMPARE(content(), QByteArray());
    }

    void openKeepsAnExistingFileWhole_data() { eachCustodia(); }
    void openKeepsAnExistingFileWhole()
    {
        make("ab");
        const QByteArray before = readBytes(path());
        {
            const auto f = file();
            f->open();
            QCOMPARE(f->count(), 2);
            QCOMPARE(f->position(), 0);
        }
        QCOMPARE(readBytes(path()), before);
    }

    void unopenablePathFailsAndTouchesNothing_data()
    {
        QTest::addColumn<Keeping>("custodia");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");  // openExisting, else open
        for (const Keeping custodia : FileRecord::keepings()) {
            for (const bool existing : {false, true}) {
                const char *how = existing ? "open existing" : "open";
                QTest::addRow("%s, %s, folder at the path", nameOf(custodia), how)
                    << custodia << "folder.vlt" << existing;
                QTest::addRow("%s, %s, file in place of the folder", nameOf(custodia), how)
                    << custodia << "plain/a.vlt" << existing;
            }
            QTest::addRow("%s, open existing, no file", nameOf(custodia)) << custodia << "none.vlt" << true;
        }
    }
    void unopenablePathFailsAndTouchesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vlt")));
        writeBytes(path(QStringLiteral("folder.vlt/inside")), "keep");
        writeBytes(path(QStringLiteral("plain")), "keep");
        const auto f = file(name);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, existing ? f->openExisting() : f->open());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->seek(0));
        QVERIFY(QFileInfo(path(QStringLiteral("folder.vlt"))).isDir());
        QCOMPARE(readBytes(path(QStringLiteral("folder.vlt/inside"))), QByteArray("keep"));
        QCOMPARE(readBytes(path(QStringLiteral("plain"))), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("none.vlt"))));
    }

    // Read one by one, read many at once and scanned: the same records, then the end.
    void countAndReadEveryRecord_data()
    {
        QTest::addColumn<Keeping>("custodia");
        QTest::addColumn<QString>("fills");
        for (const Keeping custodia : FileRecord::keepings())
            for (const char *fills : {"", "a", "abcde"})
                QTest::addRow("%s, %d records", nameOf(custodia), int(qstrlen(fills))) << custodia << fills;
    }
    void countAndReadEveryRecord()
    {
        QFETCH(QString, fills);
        const QByteArray expected = records(fills.toLatin1().constData());
        make(fills.toLatin1().constData());
        const auto f = file();
        f->open();
        QCOMPARE(f->count(), fills.size());
        QCOMPARE(f->recordsIn(QFileInfo(path()).size()), fills.size());
        QVERIFY(!f->fragmentIn(QFileInfo(path()).size()));
        QByteArray one(kSize, '\0'), read;
        while (!f->atEnd()) {
            f->read(one.data());
            read += one;
        }
        QCOMPARE(read, expected);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->read(one.data()));

        f->seek(0);
        QByteArray many(8 * kSize, '\0');
        const qint64 got = f->readRecords(many.data(), 8);
        QCOMPARE(got, fills.size());
        QCOMPARE(many.left(got * kSize), expected);
        QCOMPARE(f->readRecords(many.data(), 8), 0);

        f->seek(0);
        QList<qint64> indexes;
        QByteArray scanned;
        f->scan([&](const QByteArray &bytes, qint64 index) {
            scanned += bytes;
            indexes << index;
        });
        QCOMPARE(scanned, expected);
        QCOMPARE(indexes.size(), fills.size());
        for (qsizetype i = 0; i < indexes.size(); ++i)
            QCOMPARE(indexes.at(i), i);
    }

    void navigateToARecord_data() { eachCustodia(); }
    void navigateToARecord()
    {
        make("abc");
        const auto f = file();
        f->open();
        char buffer[kSize];
        f->seek(1);
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('b'));
        QCOMPARE(f->position(), 2);
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('c'));
        QVERIFY(f->atEnd());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->read(buffer));
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->seek(4));
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->seek(-1));
        // A scan from the middle hands the records with their places in the file.
        f->seek(1);
        QList<qint64> indexes;
        f->scan([&indexes](const QByteArray &, qint64 index) { indexes << index; });
        QCOMPARE(indexes, QList<qint64>({1, 2}));
    }

    void saveInPlaceAndAppend_data() { eachCustodia(); }
    void saveInPlaceAndAppend()
    {
        make("abc");
        {
            const auto f = file();
            f->open();
            f->seek(1);
            f->write(record('x').constData());
            QCOMPARE(f->position(), 2);
            QCOMPARE(f->count(), 3);
            f->seek(f->count());
            f->write(record('z').constData());
            QCOMPARE(f->position(), 4);
            QCOMPARE(f->count(), 4);
        }
        QCOMPARE(content(), records("axcz"));
    }

    void aFileDeletedMeanwhileComesBackEmpty_data() { eachCustodia(); }
    void aFileDeletedMeanwhileComesBackEmpty()
    {
        make("a");
        const auto f = file();
        f->open();
        f->close();
        QVERIFY(QFile::remove(path()));
        f->open();
        QCOMPARE(f->count(), 0);
        f->write(record('n').constData());
        f->close();
        QCOMPARE(content(), record('n'));
    }

    void createEmptyOnlyWhereNothingIs_data() { eachCustodia(); }
    void createEmptyOnlyWhereNothingIs()
    {
        QVERIFY(file()->createEmpty());
        QCOMPARE(modeOf(path()), 0600u);
        QCOMPARE(content(), QByteArray());
        make("a");
        QVERIFY(!file()->createEmpty());
        QCOMPARE(content(), record('a'));
        QVERIFY(!file(QStringLiteral("no/such/folder.vlt"))->createEmpty());
    }

    // A new file whole: written in place of the old one, owner-only; a writer that fails half
    // way leaves the old file as it was and nothing beside it.
    void writeWholeReplacesOrKeepsTheOld_data() { eachCustodia(); }
    void writeWholeReplacesOrKeepsTheOld()
    {
        make("ab");
        make("xyz");
        QCOMPARE(content(), records("xyz"));
        QCOMPARE(modeOf(path()), 0600u);
        const auto failing = [](const FileRecord::PutRecord &put) {
            put(record('q').constData());
            return false;
        };
        QVERIFY_THROWS_EXCEPTION(WholeFileError, file()->writeWhole(failing));
        QCOMPARE(content(), records("xyz"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.vlt"}));
    }

    // A copy into a folder of the program's own and back: the records restored are the first
    // ones asked for, the file restored keeps its place.
    void copyIntoAndRestore_data()
    {
        QTest::addColumn<Keeping>("custodia");
        QTest::addColumn<int>("restored");
        for (const Keeping custodia : FileRecord::keepings())
            for (const int restored : {0, 2, 3})
                QTest::addRow("%s, %d records back", nameOf(custodia), restored) << custodia << restored;
    }
    void copyIntoAndRestore()
    {
        QFETCH(int, restored);
        make("abc");
        const OwnFolder copies(path(QStringLiteral("copies")), true);
        file()->copyInto(copies, QStringLiteral("a.copy.vlt"));
        make("zz");
        bool asked = false;
        file()->restoreFrom(copies, QStringLiteral("a.copy.vlt"), restored, [&asked] { return asked = true; });
        QVERIFY(asked);
        QCOMPARE(content(), records("abc").left(restored * kSize));
        QCOMPARE(copyContent(QStringLiteral("copies/a.copy.vlt")), records("abc"));
        // Refused before the replace: the file stays as it was.
        QVERIFY_THROWS_EXCEPTION(WholeFileError,
                                 file()->restoreFrom(copies, QStringLiteral("a.copy.vlt"), 3, [] { return false; }));
        QCOMPARE(content(), records("abc").left(restored * kSize));
    }

    void removeLeavesNoFile_data() { eachCustodia(); }
    void removeLeavesNoFile()
    {
        make("a");
        QVERIFY(file()->remove());
        QVERIFY(!QFileInfo::exists(path()));
        QVERIFY(file()->remove());  // nothing there: nothing left
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vlt")));
        QVERIFY(!file(QStringLiteral("folder.vlt"))->remove());
    }

    // The plain files: today's format byte for byte. A trailing fragment (a write cut short by
    // an older program) is never read, and an append goes over it.
    void plainCountIgnoresATrailingFragment_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("fragment only") << 9 << 0;
        QTest::newRow("one record") << 10 << 1;
        QTest::newRow("five and a fragment") << 59 << 5;
    }
    void plainCountIgnoresATrailingFragment()
    {
        QFETCH(int, bytes);
        QFETCH(int, count);
        writeBytes(path(), QByteArray(bytes, 'r'));
        const auto f = FileRecord::at(path(), kSize, Keeping::Plain);
        QCOMPARE(f->recordsIn(bytes), count);
        QCOMPARE(f->fragmentIn(bytes), bytes % kSize != 0);
        f->open();
        QCOMPARE(f->count(), count);
        char buffer[kSize];
        int read = 0;
        while (!f->atEnd()) {
            f->read(buffer);
            ++read;
        }
        QCOMPARE(read, count);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->read(buffer));
    }

    void plainFilesHoldTheRecordsAsTheyAre()
    {
        const auto f = FileRecord::at(path(), kSize, Keeping::Plain);
        f->writeWhole([](const FileRecord::PutRecord &put) {
            return put(record('a').constData()) && put(record('b').constData());
        });
        QCOMPARE(readBytes(path()), records("ab"));
        writeBytes(path(), records("ab") + "frag");
        f->open();
        QCOMPARE(readBytes(path()), records("ab") + "frag");
        f->seek(0);
        f->write(record('x').constData());
        f->seek(f->count());
        f->write(record('z').constData());
        f->close();
        QCOMPARE(readBytes(path()), records("xbz"));
    }

    // The disk fills up half-way through an appended record: the file keeps its whole records
    // and nothing of the new one, and records already there can still be rewritten.
    void plainAppendThatDoesNotFitLeavesWholeRecords()
    {
        writeBytes(path(), records("ab"));
        const auto f = FileRecord::at(path(), kSize, Keeping::Plain);
        f->open();
        {
            const FileSizeLimit fullDisk(2 * kSize + 4);
            f->seek(f->count());
            QVERIFY_THROWS_EXCEPTION(FileRecordError, f->write(record('z').constData()));
            QCOMPARE(f->count(), 2);
            f->seek(1);
            f->write(record('y').constData());
        }
        f->close();
        QCOMPARE(readBytes(path()), records("ay"));
    }
    // The protected files: a change to any part of the file is noticed, as the damage of its
    // start and states or as the failure of the records touched, which alone are lost. So is a
    // part taken from another file, from a copy of the file, or from an older version of it.
    // The file: "abcdef" written whole (write 1), then record 1 saved as 'B' (write 2), record 2
    // as 'C' (write 3) and 'g' appended (write 4). older: the file after write 1.
    void protectedDamageIsNoticed_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QList<qint64>>("damaged");
        const ProtectedRecordFile::Layout at{kSize, ProtectedRecordFile::kLeastRoom};
        const auto flip = [](qint64 offset) {
            return Damage([offset](QByteArray &bytes, const Parts &) { bytes[offset] = char(bytes[offset] ^ 0x04); });
        };
        const auto flipInRecord = [at](qint64 index, qint64 within) {
            return Damage([at, index, within](QByteArray &bytes, const Parts &) {
                const qint64 offset = at.recordAt(index) + within;
                bytes[offset] = char(bytes[offset] ^ 0x10);
            });
        };
        const auto takeRecord = [at](qint64 index, QByteArray Parts::*from, qint64 fromIndex) {
            return Damage([=](QByteArray &bytes, const Parts &parts) {
                bytes.replace(at.recordAt(index), kSlot, (parts.*from).mid(at.recordAt(fromIndex), kSlot));
            });
        };
        const auto takeState = [at](int state, QByteArray Parts::*from, int fromState) {
            return Damage([=](QByteArray &bytes, const Parts &parts) {
                bytes.replace(at.stateAt(state), at.stateBytes(),
                              (parts.*from).mid(at.stateAt(fromState), at.stateBytes()));
            });
        };
        const QList<qint64> all{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("bit in a record's text") << flipInRecord(4, 30) << false << QList<qint64>{4};
        QTest::newRow("bit in a record's nonce") << flipInRecord(5, 3) << false << QList<qint64>{5};
        QTest::newRow("bit in a record's tag") << flipInRecord(0, kSlot - 1) << false << QList<qint64>{0};
        QTest::newRow("bit in the magic") << flip(2) << true << QList<qint64>{};
        QTest::newRow("bit in the identity") << flip(20) << true << QList<qint64>{};
        QTest::newRow("bit in the record size") << flip(32) << true << QList<qint64>{};
        QTest::newRow("room changed") << flip(40) << true << QList<qint64>{};
        QTest::newRow("bit in the start's zeros") << flip(50) << true << QList<qint64>{};
        // The newest state failing, the one before stands, whose count hides the last record.
        QTest::newRow("bit in the newest state's count") << flip(at.stateAt(0) + 8) << true << QList<qint64>{};
        QTest::newRow("bit in the newest state's tags") << flip(at.stateAt(0) + 64) << true << QList<qint64>{};
        QTest::newRow("bit in the state before") << flip(at.stateAt(1) + 40) << false << QList<qint64>{};
        QTest::newRow("bit in a record's version") << flip(at.versionsAt(0) + qint64{4} * 8) << false << all;
        QTest::newRow("two records swapped") << Damage([at](QByteArray &bytes, const Parts &) {
            const QByteArray fourth = bytes.mid(at.recordAt(4), kSlot);
            bytes.replace(at.recordAt(4), kSlot, bytes.mid(at.recordAt(5), kSlot));
            bytes.replace(at.recordAt(5), kSlot, fourth);
        }) << false << QList<qint64>{4, 5};
        QTest::newRow("record from another archive") << takeRecord(3, &Parts::other, 3) << false << QList<qint64>{3};
        QTest::newRow("record from a copy of the file") << takeRecord(3, &Parts::copy, 3) << false << QList<qint64>{3};
        QTest::newRow("record from an older version") << takeRecord(1, &Parts::older, 1) << false << QList<qint64>{1};
        QTest::newRow("versions from an older version") << Damage([at](QByteArray &bytes, const Parts &parts) {
            bytes.replace(at.versionsAt(0), ProtectedRecordFile::kGroup * 8,
                          parts.older.mid(at.versionsAt(0), ProtectedRecordFile::kGroup * 8));
        }) << false << all;
        QTest::newRow("the state before from an older version")
            << takeState(1, &Parts::older, 1) << true << QList<qint64>{};
        QTest::newRow("an older state alone") << Damage([at](QByteArray &bytes, const Parts &parts) {
            bytes.replace(at.stateAt(0), at.stateBytes(), parts.older.mid(at.stateAt(1), at.stateBytes()));
            bytes.replace(at.stateAt(1), at.stateBytes(), QByteArray(at.stateBytes(), '\0'));
        }) << true << QList<qint64>{};
        QTest::newRow("state from a copy of the file") << takeState(0, &Parts::copy, 1) << true << QList<qint64>{};
        // The last write's record is still whole in its state.
        QTest::newRow("cut in the middle of the last record")
            << Damage([](QByteArray &bytes, const Parts &) { bytes.chop(kSlot / 2); }) << false << QList<qint64>{};
        QTest::newRow("cut at a record's end")
            << Damage([](QByteArray &bytes, const Parts &) { bytes.chop(3 * kSlot); }) << false << QList<qint64>{4, 5};
        QTest::newRow("cut inside the start")
            << Damage([](QByteArray &bytes, const Parts &) { bytes.truncate(40); }) << true << QList<qint64>{};
        QTest::newRow("cut inside the states")
            << Damage([at](QByteArray &bytes, const Parts &) { bytes.truncate(at.stateAt(0) + 8); }) << true
            << QList<qint64>{};
    }
    void protectedDamageIsNoticed()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, header);
        QFETCH(QList<qint64>, damaged);
        writeAll(*secured(), "abcdef");
        Parts parts;
        parts.older = readBytes(path());
        {
            const auto f = secured();
            f->open();
            f->seek(1);
            f->write(record('B').constData());
            f->write(record('C').constData());
            f->seek(6);
            f->write(record('g').constData());
        }
        writeAll(*secured(QStringLiteral("b.vlt")), "abcdefg");
        parts.other = readBytes(path(QStringLiteral("b.vlt")));
        const OwnFolder copies(path(QStringLiteral("copies")), true);
        secured()->copyInto(copies, QStringLiteral("a.copy.vlt"));
        parts.copy = readBytes(path(QStringLiteral("copies/a.copy.vlt")));
        QByteArray bytes = readBytes(path());
        damage(bytes, parts);
        writeBytes(path(), bytes);

        const auto f = secured();
        if (header) {
            QVERIFY_THROWS_EXCEPTION(HeaderDamagedError, f->open());
            QVERIFY_THROWS_EXCEPTION(HeaderDamagedError, f->openExisting());
            QVERIFY_THROWS_EXCEPTION(FileRecordError, f->seek(0));
            QCOMPARE(readBytes(path()), bytes);
            return;
        }
        const QByteArray expected = records("aBCdefg");
        f->open();
        QCOMPARE(f->count(), 7);
        char buffer[kSize];
        for (qint64 i = 0; i < 7; ++i) {
            f->seek(i);
            if (!damaged.contains(i)) {
                f->read(buffer);
                QCOMPARE(QByteArray(buffer, kSize), expected.mid(i * kSize, kSize));
                continue;
            }
            try {
                f->read(buffer);
                QFAIL("a damaged record was read");
            } catch (const RecordDamagedError &error) {
                QCOMPARE(error.index(), i);
            }
            QCOMPARE(f->position(), i);
        }
        // A plain scan stops at the first damaged record; the other scan leaves them out.
        f->seek(0);
        if (!damaged.isEmpty())
            QVERIFY_THROWS_EXCEPTION(RecordDamagedError, f->scan([](const QByteArray &, qint64) {}));
        f->seek(0);
        QList<qint64> indexes;
        QByteArray scanned;
        QCOMPARE(f->scanSkippingDamaged([&](const QByteArray &record, qint64 index) {
            scanned += record;
            indexes << index;
        }),
                 damaged.size());
        for (qint64 i = 0; i < 7; ++i)
            QCOMPARE(indexes.contains(i), !damaged.contains(i));
        for (qsizetype n = 0; n < indexes.size(); ++n)
            QCOMPARE(scanned.mid(n * kSize, kSize), expected.mid(indexes.at(n) * kSize, kSize));
        if (damaged.isEmpty())
            return;
        f->seek(damaged.first());
        if (damaged.size() == 7) {
            // Versions that fail their check are never tagged anew: nothing is written over them.
            QVERIFY_THROWS_EXCEPTION(RecordDamagedError, f->write(record('n').constData()));
            QCOMPARE(readBytes(path()), bytes);
            return;
        }
        // A damaged record written anew is sound again.
        f->write(record('n').constData());
        f->seek(damaged.first());
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('n'));
    }

    void protectedFileWithAnotherKeyOrNoneIsNotRead()
    {
        writeAll(*secured(), "ab");
        std::array<unsigned char, ProtectedRecordFile::kKeyBytes> other = kKey;
        other[0] ^= 1;
        QVERIFY_THROWS_EXCEPTION(HeaderDamagedError,
                                 FileRecord::at(path(), kSize, Keeping::Protected, other.data())->openExisting());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, FileRecord::at(path(), kSize, Keeping::Protected));
    }

    // A write cut short by a crash: the disk holds the file as before the write with some of
    // what the write wrote. A write whose state is whole stands, read from its state until it is
    // in place; a state cut short leaves the write before standing. Either way the next write
    // goes on from there and every record reads back.
    void protectedWriteCutShort_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("expected");
        for (const bool append : {false, true}) {
            const char *how = append ? "append" : "save in place";
            const char *after = append ? "abcz" : "axc";
            QTest::addRow("%s, state on the disk, nothing in place", how) << "state" << append << after;
            QTest::addRow("%s, state and record, not the version", how) << "record" << append << after;
            QTest::addRow("%s, state cut short", how) << "half" << append << "abc";
        }
        QTest::newRow("two writes, neither in place") << "two" << false << "yxc";
    }
    void protectedWriteCutShort()
    {
        QFETCH(QString, cut);
        QFETCH(bool, append);
        QFETCH(QString, expected);
        const ProtectedRecordFile::Layout at{kSize, ProtectedRecordFile::kLeastRoom};
        writeAll(*secured(), "abc");
        const bool two = cut == QLatin1String("two");
        const QByteArray original = readBytes(path());
        const qint64 index = append ? 3 : 1;
        {
            const auto f = secured();
            f->open();
            if (two)
                f->write(record('y').constData());  // write 2, its state in the first place
            f->seek(index);
            f->write(record(append ? 'z' : 'x').constData());  // the last write
        }
        const QByteArray after = readBytes(path());
        // The first write after the file was written whole has its state in the first place.
        QByteArray torn = original;
        const QList<int> states = two ? QList<int>{0, 1} : QList<int>{0};
        for (const int which : states) {
            const qint64 length = cut == QLatin1String("half") ? 64 + 16 : at.stateBytes();
            torn.replace(at.stateAt(which), length, after.mid(at.stateAt(which), length));
        }
        if (cut == QLatin1String("record")) {
            if (append)
                torn += QByteArray(at.recordAt(index) - torn.size(), '\0');
            torn.replace(at.recordAt(index), kSlot, after.mid(at.recordAt(index), kSlot));
        }
        writeBytes(path(), torn);

        QCOMPARE(contentOf(*secured()), records(expected.toLatin1().constData()));
        QCOMPARE(readBytes(path()), torn);  // read only: nothing written
        const auto f = secured();
        f->open();
        f->seek(2);
        f->write(record('w').constData());
        f->close();
        QByteArray written = expected.toLatin1();
        written[2] = 'w';
        QCOMPARE(contentOf(*secured()), records(written.constData()));
        QCOMPARE(readBytes(path()).size(), at.sizeFor(expected.size()));
    }

    // The states are told apart by their writes' numbers, not by their places: with each in the
    // other's place the file reads as it was, and the next writes go into the place of the state
    // before, never over the newest state, so that the file still opens after them.
    void protectedStatesInEachOthersPlace()
    {
        const ProtectedRecordFile::Layout at{kSize, ProtectedRecordFile::kLeastRoom};
        writeAll(*secured(), "abc");
        {
            const auto f = secured();
            f->open();
            f->seek(1);
            f->write(record('x').constData());
        }
        QByteArray bytes = readBytes(path());
        const QByteArray first = bytes.mid(at.stateAt(0), at.stateBytes());
        bytes.replace(at.stateAt(0), at.stateBytes(), bytes.mid(at.stateAt(1), at.stateBytes()));
        bytes.replace(at.stateAt(1), at.stateBytes(), first);
        writeBytes(path(), bytes);
        QCOMPARE(contentOf(*secured()), records("axc"));
        const auto save = [this](qint64 index, char fill) {
            const auto f = secured();
            f->open();
            f->seek(index);
            f->write(record(fill).constData());
        };
        save(2, 'y');
        QCOMPARE(contentOf(*secured()), records("axy"));
        save(3, 'z');
        QCOMPARE(contentOf(*secured()), records("axyz"));
    }

    // The state before taken from another history of the same file (a copy of it saved
    // elsewhere): the group's tag says it is not this file's, so nothing reads as damaged and no
    // write puts anything of it in place.
    void protectedStateBeforeFromAnotherHistory()
    {
        writeAll(*secured(), "abcdef");
        const QByteArray start = readBytes(path());
        const auto saveAt = [this](qint64 index, char fill) {
            const auto f = secured();
            f->open();
            f->seek(index);
            f->write(record(fill).constData());
        };
        saveAt(3, 'X');  // the other history's write 2
        const QByteArray other = readBytes(path());
        writeBytes(path(), start);
        saveAt(1, 'B');  // this one's write 2, its state in the first place as the other's
        saveAt(5, 'F');
        const ProtectedRecordFile::Layout at{kSize, ProtectedRecordFile::kLeastRoom};
        QByteArray bytes = readBytes(path());
        bytes.replace(at.stateAt(0), at.stateBytes(), other.mid(at.stateAt(0), at.stateBytes()));
        writeBytes(path(), bytes);
        QCOMPARE(contentOf(*secured()), records("aBcdeF"));
        saveAt(0, 'A');
        QCOMPARE(contentOf(*secured()), records("ABcdeF"));
    }

    // An append past the room of the states: the file is written anew with more room, and
    // nothing is lost.
    void protectedFileGrowsPastItsRoom()
    {
        const qint64 most = ProtectedRecordFile::kLeastRoom * ProtectedRecordFile::kGroup;
        const auto numbered = [](qint64 i) {
            QByteArray bytes = record('r');
            std::memcpy(bytes.data(), &i, sizeof i);
            return bytes;
        };
        secured()->writeWhole([&](const FileRecord::PutRecord &put) {
            for (qint64 i = 0; i < most; ++i)
                if (!put(numbered(i).constData()))
                    return false;
            return true;
        });
        const auto roomOf = [this] { return qFromLittleEndian<quint64>(readBytes(path()).constData() + 40); };
        QCOMPARE(roomOf(), quint64(ProtectedRecordFile::kLeastRoom));
        {
            const auto f = secured();
            f->open();
            f->seek(most);
            f->write(record('z').constData());
            QCOMPARE(f->count(), most + 1);
            f->write(record('y').constData());
        }
        QVERIFY(roomOf() > quint64(ProtectedRecordFile::kLeastRoom));
        const auto f = secured();
        f->openExisting();
        QCOMPARE(f->count(), most + 2);
        char buffer[kSize];
        for (const qint64 i : {qint64(0), qint64(4321), most - 1}) {
            f->seek(i);
            f->read(buffer);
            QCOMPARE(QByteArray(buffer, kSize), numbered(i));
        }
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('z'));
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('y'));
    }

    // A file of the program's first protected format (its header, a journal, records without
    // versions) is read, with a write its journal still held, but never written: a copy of it
    // and a restore from it are in today's form.
    void protectedFirstFormIsReadNotWritten()
    {
        writeBytes(path(), firstFormFile("abc", 'z'));
        const auto f = secured();
        f->open();
        QVERIFY(ProtectedRecordFile::startOf(path()) == ProtectedRecordFile::Inizio::PrimaForma);
        QCOMPARE(f->count(), 4);
        f->seek(1);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, f->write(record('x').constData()));
        f->close();
        QCOMPARE(contentOf(*secured()), records("abcz"));
        const OwnFolder copies(path(QStringLiteral("copies")), true);
        secured()->copyInto(copies, QStringLiteral("a.copy.vlt"));
        QVERIFY(ProtectedRecordFile::startOf(path(QStringLiteral("copies/a.copy.vlt")))
                == ProtectedRecordFile::Inizio::Protetto);
        // A copy the first format made, under its file's key, restores in today's form.
        writeBytes(path(QStringLiteral("copies/a.old.vlt")), firstFormFile("pq", 0));
        secured()->restoreFrom(copies, QStringLiteral("a.old.vlt"), 2, {});
        QVERIFY(ProtectedRecordFile::startOf(path()) == ProtectedRecordFile::Inizio::Protetto);
        QCOMPARE(contentOf(*secured()), records("pq"));
    }

    // The first format's records have no versions: a Save in place that its journal still held
    // stands over the older record in place, as that program put it there at the next open.
    void protectedFirstFormJournalStandsOverTheRecordInPlace()
    {
        writeBytes(path(), firstFormFile("abc", 'x', 1));
        QCOMPARE(contentOf(*secured()), records("axc"));
        const auto f = secured();
        f->openExisting();
        f->seek(1);
        char buffer[kSize];
        f->read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('x'));
    }

    // Every write takes a fresh nonce: the same record written twice in the same place never
    // gives the same bytes, nor does the same content in two files.
    void protectedWritesNeverRepeatANonce()
    {
        writeAll(*secured(), "ab");
        writeAll(*secured(QStringLiteral("b.vlt")), "ab");
        QVERIFY(readBytes(path()).right(2 * kSlot) != readBytes(path(QStringLiteral("b.vlt"))).right(2 * kSlot));
        const auto f = secured();
        f->open();
        QList<QByteArray> written;
        for (int n = 0; n < 3; ++n) {
            f->seek(1);
            f->write(record('b').constData());
            written << readBytes(path()).right(kSlot);
        }
        f->close();
        QCOMPARE(QSet<QByteArray>(written.begin(), written.end()).size(), written.size());
        QVERIFY(written.first().left(24) != written.last().left(24));
        QCOMPARE(contentOf(*secured()), records("ab"));
    }

    // Nothing written shows its text: not the records written whole, appended, saved in place
    // (nor the journal that held it), not the copies.
    void protectedFileHoldsNoPlainText()
    {
        const QByteArray secret("segreto!!!");
        QCOMPARE(secret.size(), kSize);
        secured()->writeWhole([&secret](const FileRecord::PutRecord &put) { return put(secret.constData()); });
        const auto f = secured();
        f->open();
        f->write(secret.constData());
        f->write(secret.constData());
        f->close();
        const OwnFolder copies(path(QStringLiteral("copies")), true);
        f->copyInto(copies, QStringLiteral("a.copy.vlt"));
        QCOMPARE(contentOf(*f), secret + secret);
        for (const QString &name : {QStringLiteral("a.vlt"), QStringLiteral("copies/a.copy.vlt")}) {
            const QByteArray bytes = readBytes(path(name));
            QVERIFY(!bytes.isEmpty());
            QVERIFY2(!bytes.contains("segret"), qPrintable(name));
        }
    }

    // The disk fills up half-way through an appended record: the file keeps its count and
    // whole records, and records already there can still be rewritten.
    void protectedAppendThatDoesNotFitLeavesWholeRecords()
    {
        writeAll(*secured(), "ab");
        const QByteArray before = readBytes(path());
        const auto f = secured();
        f->open();
        {
            const FileSizeLimit fullDisk(before.size() + kSlot / 2);
            f->seek(f->count());
            QVERIFY_THROWS_EXCEPTION(FileRecordError, f->write(record('z').constData()));
            QCOMPARE(f->count(), 2);
            f->seek(1);
            f->write(record('y').constData());
        }
        f->close();
        QCOMPARE(readBytes(path()).size(), before.size());
        QCOMPARE(contentOf(*secured()), records("ay"));
    }
};

QTEST_GUILESS_MAIN(TestFileRecord)
#include "tst_FileRecord.moc"
