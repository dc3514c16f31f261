// A logout, a shutdown or Ctrl+C ends the program as its Esci does: the real program, sent each
// signal, ends with 0 at once, its private folder gone and its folder free for the next start;
// a box or a window waiting for an answer does not hold the end, and answers No.
#include "folder/ProgramFolder.h"
#include "system/System.h"
#include "shell/schermate/CartellaInUso.h"
#include "shell/schermate/FineSuSegnale.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kOtherComputer = "4242\nChiavaro\nufficio-pc\n";

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Whether the process holds the system's lock on the file at path (/proc/locks: "1: FLOCK
// ADVISORY WRITE <pid> <major>:<minor>:<inode> ...").
bool holdsLock(qint64 pid, const QString &path)
{
    struct stat info
    {
    };
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields.at(4).toLongLong() == pid
            && fields.at(5).split(':').value(2).toULongLong() == quint64(info.st_ino))
            return true;
    }
    return false;
}

// The program in the folder, as an installation has it: its folder is where it lies.
bool placeProgram(const QString &folder)
{
    const QByteArray from = QByteArrayLiteral(CHIAVARO_PROGRAM);
    const QString to = folder + QStringLiteral("chiavaro");
    return ::link(from.constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(QFile::decodeName(from), to);
}
}

class TestFineSuSegnale : public QObject
{
    Q_OBJECT
private slots:
    // The real program, started offscreen in a protected folder (so that it has a private
    // folder from the start), or held by a box of its start-up: the lock of a folder another
    // computer claims.
    void theProgramEndsInOrder_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("boxWaiting");
        QTest::newRow("SIGTERM: a logout or a shutdown") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP: the terminal closed") << int(SIGHUP) << false;
        QTest::newRow("SIGINT: Ctrl+C in the terminal") << int(SIGINT) << false;
        QTest::newRow("SIGTERM while a box of the start-up waits") << int(SIGTERM) << true;
    }
    void theProgramEndsInOrder()
    {
        QFETCH(int, number);
        QFETCH(bool, boxWaiting);
        TestProgram folder(false);
        QVERIFY(placeProgram(folder.folder()));
        folder.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        if (boxWaiting)
            folder.writeFile(QStringLiteral("Chiavaro.lock"), kOtherComputer);
        QTemporaryDir runtime(QStringLiteral("/dev/shm/chiavaro-prova-XXXXXX"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        // As a terminal starts it: a shell's background job ignores SIGINT, and so would its child.
        program.setChildProcessModifier([] {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
        });
        program.start(folder.path(QStringLiteral("chiavaro")), {});
        QVERIFY(program.waitForStarted());
        if (boxWaiting)
            QTRY_VERIFY_WITH_TIMEOUT(holdsLock(program.processId(), folder.path(QStringLiteral("Chiavaro.lock"))),
                                     30000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(entriesOf(runtime.path()).size(), 1, 30000);

        QElapsedTimer ending;
        ending.start();
        QCOMPARE(::kill(pid_t(program.processId()), number), 0);
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        qInfo("ended in %lld ms", ending.elapsed());

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(entriesOf(runtime.path()), QStringList());
        if (boxWaiting) {
            // Not answered, the box said no: the folder was not taken.
            QCOMPARE(folder.readFile(QStringLiteral("Chiavaro.lock")), kOtherComputer);
            MessageRecorder::queueAnswer(true);
        } else {
            QVERIFY(!QFile::exists(folder.path(QStringLiteral("Chiavaro.lock"))));
        }
        CartellaInUso next(folder.programFolder());
        QVERIFY(next.claim());
    }

    // Whatever waits for an answer when the signal comes, the program's end goes on, and what
    // was asked is not done.
    void aWindowWaitingForAnAnswerDoesNotHoldTheEnd_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("answer");
        QTest::newRow("a confirmation box") << "confirmation" << 0;
        QTest::newRow("a Sì / No / Annulla box") << "question" << int(RispostaDomanda::Annulla);
        QTest::newRow("a per-use window") << "per-use" << int(QDialog::Rejected);
    }
    void aWindowWaitingForAnAnswerDoesNotHoldTheEnd()
    {
        QFETCH(QString, window);
        QFETCH(int, answer);
        const FineSuSegnale ending(System::catchEndSignals());
        int answered = -1;
        QTimer::singleShot(0, [&] {
            // The signal comes while the window waits.
            QTimer::singleShot(100, [] { ::raise(SIGTERM); });
            if (window == QLatin1String("confirmation")) {
                answered = confirmationBox(nullptr, QStringLiteral("Continuare?")) ? 1 : 0;
            } else if (window == QLatin1String("question")) {
                answered = int(questionBox(nullptr, QStringLiteral("Salvare le modifiche?")));
            } else {
                QDialog dialog;
                answered = showModal(&dialog);
            }
        });
        QTimer stuck;  // the test's own way out, should the end be held
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(10000);

        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(ending.requested());
        QCOMPARE(answered, answer);
    }
};

QTEST_MAIN(TestFineSuSegnale)
#include "tst_FineSuSegnale.moc"
