// One program per folder: a second program on the same folder says so and ends without
// touching a file; a lock left by a program that died does not block the next start.
#include "ShellFixture.h"

#include "records/CartellaProgramma.h"
#include "shell/CartellaInUso.h"

#include <QDir>
#include <QProcess>

namespace {
const QString kInUse = QStringLiteral("Chiavaro è già aperto da questa cartella.");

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
        CartellaInUso first;
        QVERIFY(first.claim());
        const QStringList before = contentOf(program.folder());

        CartellaInUso second;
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
            CartellaInUso crashed;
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

        CartellaInUso next;
        QVERIFY(next.claim());
        QVERIFY(program.boxes().isEmpty());
    }
};

QTEST_MAIN(TestCartellaInUso)
#include "tst_CartellaInUso.moc"
