#include "records/FileRecord.h"
#include "support/LimiteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
constexpr qint64 kSize = 10;

QByteArray record(char fill) { return QByteArray(kSize, fill); }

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
}

class TestFileRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name = QStringLiteral("a.vlt")) const { return m_dir.filePath(name); }

private slots:
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void openCreatesAnOwnerOnlyEmptyFileWhereNoneExists()
    {
        FileRecord file(path(), kSize);
        file.open();
        QCOMPARE(file.count(), 0);
        QVERIFY(file.atEnd());
        file.close();
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &info), 0);
        QCOMPARE(info.st_size, 0);
        QCOMPARE(info.st_mode & 07777, 0600u);
    }

    void openKeepsAnExistingFileWhole()
    {
        const QByteArray bytes = record('a') + record('b') + "xyz";
        writeBytes(path(), bytes);
        {
            FileRecord file(path(), kSize);
            file.open();
            QCOMPARE(file.count(), 2);
            QCOMPARE(file.position(), 0);
        }
        QCOMPARE(readBytes(path()), bytes);
    }

    void unopenablePathFailsAndTouchesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder at the path") << "folder.vlt";
        QTest::newRow("file in place of the folder") << "plain/a.vlt";
    }
    void unopenablePathFailsAndTouchesNothing()
    {
        QFETCH(QString, name);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vlt")));
        writeBytes(path(QStringLiteral("folder.vlt/inside")), "keep");
        writeBytes(path(QStringLiteral("plain")), "keep");
        FileRecord file(path(name), kSize);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.open());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.seek(0));
        QVERIFY(QFileInfo(path(QStringLiteral("folder.vlt"))).isDir());
        QCOMPARE(readBytes(path(QStringLiteral("folder.vlt/inside"))), QByteArray("keep"));
        QCOMPARE(readBytes(path(QStringLiteral("plain"))), QByteArray("keep"));
    }

    void countIgnoresATrailingFragment_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("fragment only") << 9 << 0;
        QTest::newRow("one record") << 10 << 1;
        QTest::newRow("five and a fragment") << 59 << 5;
    }
    void countIgnoresATrailingFragment()
    {
        QFETCH(int, bytes);
        QFETCH(int, count);
        writeBytes(path(), QByteArray(bytes, 'r'));
        FileRecord file(path(), kSize);
        file.open();
        QCOMPARE(file.count(), count);
        // A scan stops at the last whole record.
        char buffer[kSize];
        int read = 0;
        while (!file.atEnd()) {
            file.read(buffer);
            ++read;
        }
        QCOMPARE(read, count);
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.read(buffer));
    }

    void readReturnsTheRecordAndAdvances()
    {
        writeBytes(path(), record('a') + record('b') + record('c'));
        FileRecord file(path(), kSize);
        file.open();
        char buffer[kSize];
        file.seek(1);
        file.read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('b'));
        QCOMPARE(file.position(), 2);
        file.read(buffer);
        QCOMPARE(QByteArray(buffer, kSize), record('c'));
        QVERIFY(file.atEnd());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.read(buffer));
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.seek(4));
        QVERIFY_THROWS_EXCEPTION(FileRecordError, file.seek(-1));
    }

    void writeUpdatesInPlaceOrAppendsOverAFragment()
    {
        writeBytes(path(), record('a') + record('b') + "frag");
        FileRecord file(path(), kSize);
        file.open();
        file.seek(0);
        file.write(record('x').constData());
        QCOMPARE(file.position(), 1);
        QCOMPARE(file.count(), 2);
        file.seek(file.count());
        file.write(record('z').constData());
        QCOMPARE(file.position(), 3);
        QCOMPARE(file.count(), 3);
        file.close();
        QCOMPARE(readBytes(path()), record('x') + record('b') + record('z'));
    }

    // The disk fills up half-way through an appended record: the file keeps its whole records
    // and nothing of the new one, and records already there can still be rewritten.
    void anAppendThatDoesNotFitLeavesWholeRecords()
    {
        writeBytes(path(), record('a') + record('b'));
        FileRecord file(path(), kSize);
        file.open();
        {
            const FileSizeLimit fullDisk(2 * kSize + 4);
            file.seek(file.count());
            QVERIFY_THROWS_EXCEPTION(FileRecordError, file.write(record('z').constData()));
            QCOMPARE(file.count(), 2);
            file.seek(1);
            file.write(record('y').constData());
        }
        file.close();
        QCOMPARE(readBytes(path()), record('a') + record('y'));
    }

    void aFileDeletedMeanwhileComesBackEmpty()
    {
        writeBytes(path(), record('a'));
        FileRecord file(path(), kSize);
        file.open();
        file.close();
        QVERIFY(QFile::remove(path()));
        file.open();
        QCOMPARE(file.count(), 0);
        file.write(record('n').constData());
        file.close();
        QCOMPARE(readBytes(path()), record('n'));
    }
};

QTEST_GUILESS_MAIN(TestFileRecord)
#include "tst_FileRecord.moc"
