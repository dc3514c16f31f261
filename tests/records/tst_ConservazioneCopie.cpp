// Which daily copies are made and which are kept: only regular files directly in the copies'
// folder, named by the program and dated today or before, ever count or go; a link is never
// followed, a folder never taken for a copy, and a copy that failed comes at the next change.
#include "folder/ProgramFolder.h"
#include "text/Date.h"
#include "system/SystemReason.h"
#include "support/CartellaProva.h"
#include "support/LimiteFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kArchive = QStringLiteral("Famiglia.vlt");
const QString kCopies = QStringLiteral("Copie_di_sicurezza");
const QDate kToday(2026, 12, 13);

QString copyOf(const QDate &day, int number = 1) { return DailyCopies::copyName(kArchive, day, number); }

// The copies of the archive dated from the first day to the last.
QStringList copiesFrom(const QDate &first, const QDate &last)
{
    QStringList names;
    for (QDate day = first; day <= last; day = day.addDays(1))
        names << copyOf(day);
    return names;
}

// What a folder holds, everything below it by its path inside, a folder marked with "/" and a
// link with "@", without following either.
QStringList contents(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        found << (entry.isSymLink() ? name + u'@' : entry.isDir() ? name + u'/' : name);
    }
    found.sort();
    return found;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts what the entry names in folder: "name/" a folder holding a note, "name@" a link to the
// outside's secret file, anything else a file.
void plant(const QString &folder, const QString &entry, const QString &outside)
{
    const QString path = folder + u'/' + entry.chopped(entry.endsWith(u'/') || entry.endsWith(u'@') ? 1 : 0);
    if (entry.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(path));
        QFile note(path + QStringLiteral("/nota.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("nota") == 4);
    } else if (entry.endsWith(u'@')) {
        QVERIFY(QFile::link(outside + QStringLiteral("/segreto.txt"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("copia piantata " + entry.toUtf8()) > 0);
    }
}
}

class TestConservazioneCopie : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setToday(QDate()); }

    // Two changes on one day to an archive whose copies' folder holds what the row plants; the
    // folder and a folder outside the program are read after.
    void twoChangesOfADay_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("planted");
        QTest::addColumn<bool>("folderIsLink");  // the copies' folder a link to the outside
        QTest::addColumn<bool>("fullDisk");      // at the first change
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("failures");

        const QString future = copyOf(QDate(2099, 1, 1));
        QTest::newRow("a copy dated 2099 planted, one kept")
            << 1 << kToday << QStringList{copyOf(kToday.addDays(-3)), future} << false << false
            << QStringList{copyOf(kToday), future} << QList<int>{};
        QTest::newRow("a copy dated 2099 planted, ten kept")
            << 10 << kToday << (copiesFrom(kToday.addDays(-10), kToday.addDays(-1)) << future) << false << false
            << (copiesFrom(kToday.addDays(-9), kToday) << future) << QList<int>{};
        QTest::newRow("a clock a year behind")
            << 2 << kToday.addYears(-1) << copiesFrom(kToday.addDays(-3), kToday.addDays(-1)) << false << false
            << (QStringList{copyOf(kToday.addYears(-1))} << copiesFrom(kToday.addDays(-3), kToday.addDays(-1)))
            << QList<int>{};
        QTest::newRow("a clock a year behind, one kept")
            << 1 << kToday.addYears(-1) << QStringList{copyOf(kToday.addYears(-1).addDays(-5)), copyOf(kToday)} << false
            << false << QStringList{copyOf(kToday.addYears(-1)), copyOf(kToday)} << QList<int>{};
        QTest::newRow("a folder named like today's copy")
            << 1 << kToday << QStringList{copyOf(kToday.addDays(-1)), copyOf(kToday) + u'/'} << false << false
            << QStringList{copyOf(kToday, 2), copyOf(kToday) + u'/', copyOf(kToday) + QStringLiteral("/nota.txt")}
            << QList<int>{};
        QTest::newRow("a link named like a copy")
            << 1 << kToday << QStringList{copyOf(kToday.addDays(-9)) + u'@', copyOf(kToday.addDays(-1))} << false
            << false << QStringList{copyOf(kToday.addDays(-9)) + u'@', copyOf(kToday)} << QList<int>{};
        QTest::newRow("names the program does not make")
            << 1 << kToday
            << QStringList{QStringLiteral("Famiglia.2026-12-01.txt"), QStringLiteral("Famiglia.2026-12-1.vlt"),
                           QStringLiteral("Famiglia.2026-12-01-01.vlt"), QStringLiteral("2026-12-01.vlt"),
                           copyOf(kToday.addDays(-1))}
            << false << false
            << QStringList{QStringLiteral("2026-12-01.vlt"), QStringLiteral("Famiglia.2026-12-01-01.vlt"),
                           QStringLiteral("Famiglia.2026-12-01.txt"), QStringLiteral("Famiglia.2026-12-1.vlt"),
                           copyOf(kToday)}
            << QList<int>{};
        QTest::newRow("the copies' folder a link to a folder outside")
            << 1 << kToday << copiesFrom(kToday.addDays(-4), kToday.addDays(-1)) << true << false
            << (copiesFrom(kToday.addDays(-4), kToday.addDays(-1)) << QStringLiteral("segreto.txt"))
            << QList<int>{ELOOP};
        QTest::newRow("a full disk at the first change")
            << 10 << kToday << QStringList{copyOf(kToday.addDays(-1))} << false << true
            << QStringList{copyOf(kToday.addDays(-1)), copyOf(kToday)} << QList<int>{EFBIG};
    }
    void twoChangesOfADay()
    {
        QFETCH(int, kept);
        QFETCH(QDate, day);
        QFETCH(QStringList, planted);
        QFETCH(bool, folderIsLink);
        QFETCH(bool, fullDisk);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, failures);

        TemporaryProgramFolder program;
        QTemporaryDir outside;
        program.writeFile(kArchive, QByteArray(8192, 'A'));
        program.writeFile(QStringLiteral("../") + QDir(outside.path()).dirName() + QStringLiteral("/segreto.txt"),
                          "segreto");
        const QString copies = program.path(kCopies);
        if (folderIsLink)
            QVERIFY(QFile::link(outside.path(), copies));
        else
            QVERIFY(QDir().mkdir(copies));
        for (const QString &entry : planted)
            plant(copies, entry, outside.path());
        const QStringList outsideBefore = contents(outside.path());
        setToday(day);
        program.programFolder().copies().setKeptCopies([kept] { return kept; });

        {
            const FileSizeLimit disk(fullDisk ? 1024 : RLIM_INFINITY);
            QCOMPARE(program.programFolder().copies().beforeChange(program.path(kArchive)), failures.isEmpty());
        }
        program.writeFile(kArchive, QByteArray(8192, 'B'));  // the change
        QCOMPARE(program.programFolder().copies().beforeChange(program.path(kArchive)), failures.isEmpty() || fullDisk);

        QList<int> reported;
        for (const DailyCopies::Failure &failure : program.programFolder().copies().takeFailures()) {
            QCOMPARE(failure.file, kArchive);
            reported << failure.error;
        }
        QCOMPARE(reported, failures);
        after.sort();
        QCOMPARE(contents(copies), after);
        if (!folderIsLink)
            QCOMPARE(contents(outside.path()), outsideBefore);
        QCOMPARE(bytesOf(outside.path() + QStringLiteral("/segreto.txt")), QByteArray("segreto"));
        // The day's copy, wherever it is, holds the archive as it was before the day's changes;
        // one that failed is made at the next change, of the archive as it is then.
        for (const QString &name : after)
            if (name.contains(day.toString(Qt::ISODate)) && !name.contains(u'/'))
                QCOMPARE(bytesOf(copies + u'/' + name), QByteArray(8192, fullDisk ? 'B' : 'A'));
    }

    // The list of copies: every copy the program named, dated later than today too, newest
    // first; no folder, link or foreign file among them.
    void theListOfCopies()
    {
        TemporaryProgramFolder program;
        QTemporaryDir outside;
        const QString copies = program.path(kCopies);
        QVERIFY(QDir().mkdir(copies));
        const QStringList planted{copyOf(QDate(2099, 1, 1)),
                                  copyOf(kToday),
                                  copyOf(kToday, 2),
                                  QStringLiteral("unins000.2026-12-12.dll"),
                                  QStringLiteral("Contatti.2026-12-12.pro"),
                                  copyOf(kToday.addDays(-1)) + u'/',
                                  copyOf(kToday.addDays(-2)) + u'@',
                                  QStringLiteral("Note.2026-12-12.txt")};
        for (const QString &entry : planted)
            plant(copies, entry, outside.path());
        setToday(kToday);
        QStringList listed;
        for (const DailyCopies::Copy &copy : program.programFolder().copies().copies())
            listed << copy.name + u' ' + copy.file;
        QCOMPARE(listed,
                 (QStringList{copyOf(QDate(2099, 1, 1)) + u' ' + kArchive, copyOf(kToday, 2) + u' ' + kArchive,
                              copyOf(kToday) + u' ' + kArchive, QStringLiteral("Contatti.2026-12-12.pro Contatti.pro"),
                              QStringLiteral("unins000.2026-12-12.dll unins000.dll")}));
    }

    // A copies' folder that is a link or a file is not used, and the reason says so.
    void theReasonsOfAFolderNotUsed_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link") << ELOOP << "il percorso passa per un collegamento che il programma non segue";
        QTest::newRow("a file") << ENOTDIR << "una parte del percorso non è una cartella";
    }
    void theReasonsOfAFolderNotUsed()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        TemporaryProgramFolder program;
        QTemporaryDir outside;
        program.writeFile(kArchive, "archivio");
        if (error == ELOOP)
            QVERIFY(QFile::link(outside.path(), program.path(kCopies)));
        else
            program.writeFile(kCopies, "non una cartella");
        QVERIFY(!program.programFolder().copies().beforeChange(program.path(kArchive)));
        const QList<DailyCopies::Failure> failures = program.programFolder().copies().takeFailures();
        QCOMPARE(failures, (QList<DailyCopies::Failure>{{kArchive, error}}));
        QCOMPARE(systemReason(failures.first().error), reason);
        QVERIFY(QDir(outside.path()).isEmpty());
    }

    // An archive that is a link is not copied through it: the file behind stays unread and the
    // copy fails with its reason.
    void anArchiveThatIsALink()
    {
        TemporaryProgramFolder program;
        QTemporaryDir outside;
        QFile secret(outside.filePath(QStringLiteral("segreto.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("segreto") == 7);
        secret.close();
        QVERIFY(QFile::link(secret.fileName(), program.path(kArchive)));
        QVERIFY(!program.programFolder().copies().beforeChange(program.path(kArchive)));
        QCOMPARE(program.programFolder().copies().takeFailures(), (QList<DailyCopies::Failure>{{kArchive, ELOOP}}));
        QCOMPARE(contents(program.path(kCopies)), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestConservazioneCopie)
#include "tst_ConservazioneCopie.moc"
