// The private folder where files for other programs are written plain: where it lies, who may
// enter it, its emptying, and the entries planted at its name that it refuses.
#include "records/CartellaPrivata.h"
#include "records/FileIntero.h"
#include "support/CartellaProva.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A folder on the memory file system, the user's alone, as a desktop session's runtime folder.
std::unique_ptr<QTemporaryDir> memoryFolder()
{
    return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/chiavaro-prova-XXXXXX"));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void writeTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

bool isUnder(const QString &path, const QString &folder) { return path.startsWith(QDir(folder).absolutePath() + u'/'); }
}

class TestCartellaPrivata : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_runtime = memoryFolder();
        QVERIFY(m_runtime->isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
    }
    void cleanup()
    {
        CartellaPrivata::discard();
        setProgramFolder(QString());
        qunsetenv("XDG_RUNTIME_DIR");
        m_runtime.reset();
    }

    void liesInMemoryOutsideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("runtime");  // how XDG_RUNTIME_DIR is set
        QTest::addColumn<bool>("underRuntime");
        QTest::newRow("the session's runtime folder") << "own" << true;
        QTest::newRow("runtime folder others may enter") << "open" << false;
        QTest::newRow("runtime folder on a disk") << "disk" << false;
        QTest::newRow("relative runtime path") << "relative" << false;
        QTest::newRow("no runtime folder") << "unset" << false;
        QTest::newRow("runtime folder inside the program folder") << "program" << false;
    }
    void liesInMemoryOutsideTheProgramFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, underRuntime);
        // A program folder on the memory file system, so that only the rule keeps the private
        // folder out of it.
        const auto program = memoryFolder();
        setProgramFolder(program->path());
        QTemporaryDir disk;
        QString runtimePath = m_runtime->path();
        if (runtime == QLatin1String("open")) {
            QVERIFY(QFile::setPermissions(runtimePath, kOwnerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther));
        } else if (runtime == QLatin1String("disk")) {
            runtimePath = disk.path();
        } else if (runtime == QLatin1String("relative")) {
            runtimePath = QStringLiteral("run");
            QVERIFY(QDir(program->path()).mkdir(runtimePath));
        } else if (runtime == QLatin1String("program")) {
            runtimePath = program->path() + QStringLiteral("/run");
            QVERIFY(QDir().mkdir(runtimePath, kOwnerOnly));
        }
        if (runtime == QLatin1String("unset"))
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimePath.toLocal8Bit());

        const QString folder = CartellaPrivata::path();

        QVERIFY(folder.endsWith(u'/'));
        QCOMPARE(isUnder(folder, runtimePath), underRuntime);
        if (!underRuntime)
            QVERIFY2(isUnder(folder, QStringLiteral("/dev/shm")), qPrintable(folder));
        QVERIFY(!isUnder(folder, program->path()));
        QVERIFY(!folder.contains(QFileInfo(program->path()).fileName()));
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        QCOMPARE(CartellaPrivata::path(), folder);
    }

    void onePerProgramFolder()
    {
        QTemporaryDir first, second;
        setProgramFolder(first.path());
        const QString firstFolder = CartellaPrivata::path();
        setProgramFolder(second.path());
        const QString secondFolder = CartellaPrivata::path();
        QVERIFY(firstFolder != secondFolder);
        CartellaPrivata::discard();
        setProgramFolder(first.path());
        QCOMPARE(CartellaPrivata::path(), firstFolder);
    }

    // The lock and the start empty it, the exit removes it; a link in it is never followed.
    void emptiedAndRemoved()
    {
        QTemporaryDir program;
        setProgramFolder(program.path());
        const QString folder = CartellaPrivata::path();
        writeWholeFile(folder + QStringLiteral("Contatti.xls"), "esportato");
        writeTo(folder + QStringLiteral(".~lock.Contatti.xls#"), "aperto");
        const QString outside = program.filePath(QStringLiteral("fuori.txt"));
        writeTo(outside, "da tenere");
        QVERIFY(QFile::link(outside, folder + QStringLiteral("collegamento")));

        CartellaPrivata::empty();
        QCOMPARE(entriesOf(folder), QStringList{"collegamento"});
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        QVERIFY(QFile::remove(folder + QStringLiteral("collegamento")));

        writeWholeFile(folder + QStringLiteral("Contatto.pdf"), "pdf");
        CartellaPrivata::discard();
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(QFile(outside).size(), qint64(9));
    }

    void plantedEntryIsNotUsed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link to a folder") << "link";
        QTest::newRow("folder others may enter") << "open";
        QTest::newRow("file") << "file";
        if (::geteuid() == 0)
            QTest::newRow("another user's folder") << "foreign";
    }
    void plantedEntryIsNotUsed()
    {
        QFETCH(QString, planted);
        QTemporaryDir program;
        setProgramFolder(program.path());
        const QString name = CartellaPrivata::path().chopped(1);
        CartellaPrivata::discard();
        const auto target = memoryFolder();
        if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(target->path(), name));
        } else if (planted == QLatin1String("file")) {
            writeTo(name, "piantato");
        } else {
            QVERIFY(
                QDir().mkdir(name, planted == QLatin1String("open") ? QFileDevice::Permissions(0x7755) : kOwnerOnly));
            if (planted == QLatin1String("foreign"))
                QCOMPARE(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
            writeTo(name + QStringLiteral("/suo.txt"), "non nostro");
        }

        const QString folder = CartellaPrivata::path();
        QVERIFY(folder.chopped(1) != name);
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        CartellaPrivata::empty();
        CartellaPrivata::discard();

        // What was planted is left as it was.
        QVERIFY(QFileInfo(name).exists() || QFileInfo(name).isSymLink());
        QCOMPARE(entriesOf(target->path()), QStringList());
        if (planted == QLatin1String("open") || planted == QLatin1String("foreign"))
            QCOMPARE(entriesOf(name), QStringList{"suo.txt"});
        if (planted == QLatin1String("link") || planted == QLatin1String("file"))
            QFile::remove(name);
        else
            QDir(name).removeRecursively();
    }

    void protectedFolderWritesForOthersThere_data()
    {
        QTest::addColumn<bool>("protectedFolder");
        QTest::newRow("plain folder") << false;
        QTest::newRow("protected folder") << true;
    }
    void protectedFolderWritesForOthersThere()
    {
        QFETCH(bool, protectedFolder);
        TemporaryProgramFolder program;
        if (protectedFolder)
            program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");

        QCOMPARE(CartellaPrivata::placeFor(QStringLiteral("Contatti.xls")),
                 (protectedFolder ? CartellaPrivata::path() : program.folder()) + QStringLiteral("Contatti.xls"));
        QCOMPARE(CartellaPrivata::temporaryNote(),
                 protectedFolder ? QStringLiteral("Il file è temporaneo: sarà eliminato quando Chiavaro viene "
                                                  "bloccato o chiuso.\r\n\r\n")
                                 : QString());
        CartellaPrivata::discard();
    }

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
};

QTEST_GUILESS_MAIN(TestCartellaPrivata)
#include "tst_CartellaPrivata.moc"
