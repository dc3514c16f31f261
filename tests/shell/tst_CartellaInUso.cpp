// One program per folder: a second program on the same folder says so and ends without
// touching a file; a lock left by a program that died does not block the next start.
#include "ShellFixture.h"

#include "folder/ProgramFolder.h"
#include "shell/schermate/CartellaInUso.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {
const QString kInUse = QStringLiteral("Chiavaro è già aperto da questa cartella.");
const QString kOtherComputer = QStringLiteral(
    "Chiavaro risulta aperto da un altro computer («ufficio-pc»). Se non è così, perché il programma è stato chiuso "
    "male o la cartella è stata spostata, si può aprirla comunque. Aprire comunque?");

// What stands where the lock belongs before the start.
enum class Planted { EmptyFile, Garbage, EmptyFolder, LinkToOutside, OtherComputer, LiveForeignProcess };

QStringList contentOf(const QString &folder)
{
    QStringList entries;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entries << info.fileName() + u' ' + QString::number(info.size())
                       + info.lastModified().toString(Qt::ISODateWithMs);
    return entries;
}
}

class TestCartellaInUso : public QObject
{
    Q_OBJECT
private slots:
    void aSecondProgramEndsAndTouchesNothing()
    {
        TestProgram program(false);
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        program.writeFile(QStringLiteral("Famiglia.vlt"), QByteArray(13318, 'x'));
        CartellaInUso first(program.programFolder());
        QVERIFY(first.claim());
        const QStringList before = contentOf(program.folder());

        CartellaInUso second(program.programFolder());
        QVERIFY(!second.claim());
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Notice, kInUse}}));
        QCOMPARE(contentOf(program.folder()), before);
    }

    // The lock of a program that crashed names a process that is gone.
    void aLockLeftByADeadProgramDoesNotBlock()
    {
        TestProgram program(false);
        QByteArray left;
        {
            CartellaInUso crashed(program.programFolder());
            QVERIFY(crashed.claim());
            QFile lock(program.path(QStringLiteral("Chiavaro.lock")));
            QVERIFY(lock.open(QIODevice::ReadOnly));
            left = lock.readAll();
        }
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 dead = gone.processId();
        QVERIFY(gone.waitForFinished());
        left.replace(0, left.indexOf('\n'), QByteArray::number(dead));
        program.writeFile(QStringLiteral("Chiavaro.lock"), left);

        CartellaInUso next(program.programFolder());
        QVERIFY(next.claim());
        QVERIFY(program.boxes().isEmpty());
    }

    // What a power cut, another computer or a hand leaves in the folder: a lock that nobody
    // holds never keeps the user out; one written elsewhere asks first.
    void aLockNobodyHolds_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("starts");
        QTest::newRow("empty after a power cut") << Planted::EmptyFile << true << true;
        QTest::newRow("garbage") << Planted::Garbage << true << true;
        QTest::newRow("a folder") << Planted::EmptyFolder << true << true;
        QTest::newRow("a link to a file outside") << Planted::LinkToOutside << true << true;
        QTest::newRow("another computer, Sì") << Planted::OtherComputer << true << true;
        QTest::newRow("another computer, No") << Planted::OtherComputer << false << false;
        QTest::newRow("a live process of another program") << Planted::LiveForeignProcess << true << true;
    }

    void aLockNobodyHolds()
    {
        QFETCH(Planted, planted);
        QFETCH(bool, answer);
        QFETCH(bool, starts);
        TestProgram program(false);
        const QString lock = program.path(QStringLiteral("Chiavaro.lock"));
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("bersaglio.txt"));
        const QByteArray targetBytes("non toccare\n");
        QByteArray before;
        switch (planted) {
        case Planted::EmptyFile: before = ""; break;
        case Planted::Garbage: {
            static const char garbage[] = "\x00\xff\x13 non è un lucchetto";
            before = QByteArray(garbage, sizeof garbage - 1);  // the NUL at its start is part of it
            break;
        }
        case Planted::EmptyFolder: QVERIFY(QDir().mkdir(lock)); break;
        case Planted::LinkToOutside: {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(targetBytes) == targetBytes.size());
        }
            QVERIFY(QFile::link(target, lock));
            break;
        case Planted::OtherComputer: before = "4242\nChiavaro\nufficio-pc\n"; break;
        case Planted::LiveForeignProcess:
            // This very process is alive and is no Chiavaro holding the folder.
            before = QByteArray::number(QCoreApplication::applicationPid()) + "\nvim\n"
                     + QSysInfo::machineHostName().toUtf8() + '\n';
            break;
        }
        if (!QFileInfo(lock).isDir() && !QFileInfo(lock).isSymLink())
            program.writeFile(QStringLiteral("Chiavaro.lock"), before);
        MessageRecorder::queueAnswer(answer);

        {
            CartellaInUso folder(program.programFolder());
            QCOMPARE(folder.claim(), starts);
            const QList<ShownBox> asked{{BoxKind::Confirmation, kOtherComputer}};
            QCOMPARE(program.boxes(), planted == Planted::OtherComputer ? asked : QList<ShownBox>{});
            if (starts) {
                // The lock is the program's own now: a regular file naming this process.
                const QFileInfo info(lock);
                QVERIFY(info.isFile() && !info.isSymLink());
                QFile file(lock);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY(file.readAll().startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
                CartellaInUso second(program.programFolder());
                QVERIFY(!second.claim());
            } else {
                QFile file(lock);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), before);
            }
        }
        if (planted == Planted::LinkToOutside) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), targetBytes);
        }
        // A normal end removes the lock it took, and only that.
        QCOMPARE(QFileInfo::exists(lock), !starts);
    }
};

QTEST_MAIN(TestCartellaInUso)
#include "tst_CartellaInUso.moc"
