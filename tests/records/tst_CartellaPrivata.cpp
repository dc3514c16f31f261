// The private folder where files for other programs are written plain: where it lies, who may
// enter it, its name nobody can foresee, its emptying, what runs that died left, and the entries
// planted that it refuses.
#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "support/CartellaProva.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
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

bool inMemory(const QString &folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType();
    return type == "tmpfs" || type == "ramfs";
}

// The name a run's folder has: the user's number and six random characters.
QString runPattern() { return QStringLiteral("^chiavaro-%1-[A-Za-z0-9]{6}$").arg(::geteuid()); }

// A folder left where a run's would be, with a file in it, as a run that died leaves it.
QString leftByADeadRun(const QString &base, const QString &suffix)
{
    QString folder = base + QStringLiteral("/chiavaro-%1-%2").arg(::geteuid()).arg(suffix);
    if (!QDir().mkdir(folder, kOwnerOnly))
        return {};
    writeTo(folder + QStringLiteral("/Contatti.xls"), "esportato");
    return folder;
}
}

class TestCartellaPrivata : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The three places of a desktop session, the test's own: the runtime folder, the shared
        // memory as /dev/shm is (anyone may write in it, sticky) and the temporary folder.
        m_runtime = memoryFolder();
        m_shared = memoryFolder();
        m_temporary = std::make_unique<QTemporaryDir>(QDir::currentPath() + QStringLiteral("/temporanea-XXXXXX"));
        QVERIFY(m_runtime->isValid() && m_shared->isValid() && m_temporary->isValid());
        QCOMPARE(::chmod(QFile::encodeName(m_shared->path()).constData(), 01777), 0);
        qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        PrivateFolder::setSharedMemoryFolder(m_shared->path());
        qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
        m_folder = std::make_unique<ProgramFolder>(ProgramFolder::besideProgram());
    }
    void cleanup()
    {
        m_folder.reset();
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("TMPDIR");
        PrivateFolder::setSharedMemoryFolder(QString());
        m_runtime.reset();
        m_shared.reset();
        m_temporary.reset();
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
        m_folder = std::make_unique<ProgramFolder>(program->path());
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

        const QString folder = m_folder->privateFolder().path();

        QVERIFY(folder.endsWith(u'/'));
        QVERIFY2(QFileInfo(folder.chopped(1)).fileName().contains(QRegularExpression(runPattern())),
                 qPrintable(folder));
        QCOMPARE(isUnder(folder, runtimePath), underRuntime);
        if (!underRuntime)
            QVERIFY2(isUnder(folder, m_shared->path()), qPrintable(folder));
        QVERIFY(inMemory(folder));
        QVERIFY(!isUnder(folder, program->path()));
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        QCOMPARE(m_folder->privateFolder().path(), folder);
    }

    // Nobody can make the folder first: each one made has a name of its own, and the last
    // one's name, taken by something planted, is no hindrance.
    void nameCannotBeForeseen()
    {
        QTemporaryDir program;
        m_folder = std::make_unique<ProgramFolder>(program.path());
        const QString first = m_folder->privateFolder().path();
        QCOMPARE(m_folder->privateFolder().path(), first);  // one for the whole run
        m_folder->privateFolder().discard();
        QVERIFY(!QFileInfo::exists(first));
        const QString second = m_folder->privateFolder().path();
        QVERIFY(second != first);
        m_folder->privateFolder().discard();
        QVERIFY(QFile::link(m_shared->path(), first.chopped(1)));
        const QString third = m_folder->privateFolder().path();
        QVERIFY(third != first && third != second);
        QVERIFY(QFileInfo(first.chopped(1)).isSymLink());
        QVERIFY(QFile::remove(first.chopped(1)));
    }

    // The places the folder is made in are the user's own and nobody else's, or keep others
    // from renaming what is not theirs (sticky); a place that is neither is passed over.
    void placeOthersMayRenameInIsRefused_data()
    {
        QTest::addColumn<bool>("memory");  // the system's shared memory, else its temporary folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("used");
        QTest::newRow("shared memory, sticky") << true << 01777 << true;
        QTest::newRow("shared memory, anyone may write") << true << 0777 << false;
        QTest::newRow("shared memory, others may enter") << true << 0755 << false;
        QTest::newRow("temporary folder, the user's alone") << false << 0700 << true;
        QTest::newRow("temporary folder, sticky") << false << 01777 << true;
        QTest::newRow("temporary folder, anyone may write") << false << 0777 << false;
    }
    void placeOthersMayRenameInIsRefused()
    {
        QFETCH(bool, memory);
        QFETCH(int, mode);
        QFETCH(bool, used);
        QTemporaryDir program;
        m_folder = std::make_unique<ProgramFolder>(program.path());
        writeTo(program.filePath(QStringLiteral("Chiavi.dat")), "chiave");
        NoMemoryFolder noMemory;
        if (!noMemory.onDisk())
            QSKIP("the tests are built in memory: no disk to try");
        const QString base = memory ? m_shared->path() : noMemory.temporaryFolder();
        if (memory)
            PrivateFolder::setSharedMemoryFolder(base);
        QCOMPARE(::chmod(QFile::encodeName(base).constData(), mode_t(mode)), 0);

        QString folder;
        try {
            folder = m_folder->privateFolder().path(PrivateFolder::Disk::Agreed);
        } catch (const WholeFileError &error) {
            QVERIFY2(!used, error.what());
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Impossibile preparare la cartella privata dei file temporanei: nessuna cartella "
                                    "del sistema può contenerla al sicuro."));
        }
        QCOMPARE(isUnder(folder, base), used);
        QCOMPARE(entriesOf(base).size(), used ? 1 : 0);
        if (used)
            QCOMPARE(m_folder->privateFolder().diskPlace(), memory ? QString() : folder.chopped(1));
        QCOMPARE(::chmod(QFile::encodeName(base).constData(), 0700), 0);
    }

    // With no file system in memory the folder is made on a disk only once the user agreed:
    // until then nothing is made there, and the place to agree to is named.
    void onADiskOnlyWhenAgreed()
    {
        TemporaryProgramFolder program;
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        NoMemoryFolder noMemory;
        if (!noMemory.onDisk())
            QSKIP("the tests are built in memory: no disk to try");

        QCOMPARE(program.programFolder().privateFolder().diskPlace(), QDir(noMemory.temporaryFolder()).absolutePath());
        QVERIFY_THROWS_EXCEPTION(WholeFileError,
                                 program.programFolder().privateFolder().placeFor(QStringLiteral("Contatti.xls")));
        program.programFolder().privateFolder().start();  // a start does not make it either
        QCOMPARE(noMemory.entries(), QStringList());

        const QString path = program.programFolder().privateFolder().placeFor(QStringLiteral("Contatti.xls"),
                                                                              PrivateFolder::Disk::Agreed);
        QVERIFY(isUnder(path, noMemory.temporaryFolder()));
        const QString folder = QFileInfo(path).path();
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        // Made, it is the one to agree to for the next file.
        QCOMPARE(program.programFolder().privateFolder().diskPlace(), folder);
        program.programFolder().privateFolder().discard();
        QCOMPARE(noMemory.entries(), QStringList());
    }

    // The lock and the start empty it, the exit removes it; a link in it is never followed.
    void emptiedAndRemoved()
    {
        QTemporaryDir program;
        m_folder = std::make_unique<ProgramFolder>(program.path());
        const QString folder = m_folder->privateFolder().path();
        writeWholeFile(folder + QStringLiteral("Contatti.xls"), "esportato");
        writeTo(folder + QStringLiteral(".~lock.Contatti.xls#"), "aperto");
        const QString outside = program.filePath(QStringLiteral("fuori.txt"));
        writeTo(outside, "da tenere");
        QVERIFY(QFile::link(outside, folder + QStringLiteral("collegamento")));

        m_folder->privateFolder().empty();
        QCOMPARE(entriesOf(folder), QStringList{"collegamento"});
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        QVERIFY(QFile::remove(folder + QStringLiteral("collegamento")));

        writeWholeFile(folder + QStringLiteral("Contatto.pdf"), "pdf");
        m_folder->privateFolder().discard();
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(QFile(outside).size(), qint64(9));
    }

    // A start removes the folders of runs that died, in memory and on a disk, and leaves those
    // of running programs: this one, and another holding its own.
    void leftoversOfDeadRunsGoAtStart_data()
    {
        QTest::addColumn<QString>("holder");  // who holds the folder: nobody, this run, another
        QTest::addColumn<QString>("base");    // runtime, shared, temporary
        QTest::addColumn<bool>("removed");
        QTest::newRow("a run that died, runtime folder") << "nobody"
                                                         << "runtime" << true;
        QTest::newRow("a run that died, shared memory") << "nobody"
                                                        << "shared" << true;
        QTest::newRow("a run that died, temporary folder") << "nobody"
                                                           << "temporary" << true;
        QTest::newRow("this run") << "this"
                                  << "runtime" << false;
        QTest::newRow("another running program") << "other"
                                                 << "shared" << false;
    }
    void leftoversOfDeadRunsGoAtStart()
    {
        QFETCH(QString, holder);
        QFETCH(QString, base);
        QFETCH(bool, removed);
        QTemporaryDir program;
        m_folder = std::make_unique<ProgramFolder>(program.path());
        writeTo(program.filePath(QStringLiteral("Chiavi.dat")), "chiave");
        const QString baseFolder = base == QLatin1String("runtime")  ? m_runtime->path()
                                   : base == QLatin1String("shared") ? m_shared->path()
                                                                     : m_temporary->path();
        QString folder;
        QProcess other;
        if (holder == QLatin1String("this")) {
            folder = m_folder->privateFolder().path().chopped(1);
            writeTo(folder + QStringLiteral("/Contatti.xls"), "esportato");
        } else {
            folder = leftByADeadRun(baseFolder, QStringLiteral("Ab3dE9"));
            QVERIFY(!folder.isEmpty());
        }
        if (holder == QLatin1String("other")) {
            // A program that holds its folder as every run does: with the system's lock on it.
            other.start(QStringLiteral("flock"), {folder, QStringLiteral("sh"), QStringLiteral("-c"),
                                                  QStringLiteral("echo preso; exec sleep 60")});
            QVERIFY(other.waitForReadyRead(10000));
        }

        m_folder->privateFolder().start();

        QCOMPARE(!QFileInfo::exists(folder), removed);
        if (!removed)
            QCOMPARE(entriesOf(folder), QStringList{"Contatti.xls"});
        // A protected folder's run has its own from the start, in the runtime folder.
        const QStringList runs = entriesOf(m_runtime->path()).filter(QRegularExpression(runPattern()));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first() == QFileInfo(folder).fileName(), holder == QLatin1String("this"));
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
            QVERIFY(QDir(folder).removeRecursively());
        }
    }

    // What stands at a run's name and is no folder of the user's alone is never used nor
    // emptied, neither as this run's folder nor as one a run that died left.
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
        m_folder = std::make_unique<ProgramFolder>(program.path());
        const QString name = m_folder->privateFolder().path().chopped(1);
        m_folder->privateFolder().discard();
        const auto target = memoryFolder();
        writeTo(target->filePath(QStringLiteral("suo.txt")), "non nostro");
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

        m_folder->privateFolder().removeLeftovers();
        const QString folder = m_folder->privateFolder().path();
        QVERIFY(folder.chopped(1) != name);
        QCOMPARE(QFile::permissions(folder) & (kOwnerOnly | kOthers), kOwnerOnly);
        m_folder->privateFolder().empty();
        m_folder->privateFolder().discard();

        // What was planted is left as it was.
        QVERIFY(QFileInfo(name).exists() || QFileInfo(name).isSymLink());
        QCOMPARE(entriesOf(target->path()), QStringList{"suo.txt"});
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

        QCOMPARE(program.programFolder().privateFolder().placeFor(QStringLiteral("Contatti.xls")),
                 (protectedFolder ? program.programFolder().privateFolder().path() : program.folder())
                     + QStringLiteral("Contatti.xls"));
        QCOMPARE(program.programFolder().privateFolder().temporaryNote(),
                 protectedFolder ? QStringLiteral("Il file è temporaneo: sarà eliminato quando Chiavaro viene "
                                                  "bloccato o chiuso.\r\n\r\n")
                                 : QString());
        program.programFolder().privateFolder().discard();
        // A plain folder asks nothing and writes in the program folder, even with no memory for a
        // private folder.
        if (!protectedFolder) {
            NoMemoryFolder noMemory;
            QCOMPARE(program.programFolder().privateFolder().diskPlace(), QString());
            QCOMPARE(program.programFolder().privateFolder().placeFor(QStringLiteral("Contatti.xls")),
                     program.folder() + QStringLiteral("Contatti.xls"));
            QCOMPARE(noMemory.entries(), QStringList());
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_runtime, m_shared, m_temporary;
    std::unique_ptr<ProgramFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestCartellaPrivata)
#include "tst_CartellaPrivata.moc"
