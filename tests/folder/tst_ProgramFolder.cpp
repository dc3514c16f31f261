// Two program folders open in one run, one plain and one protected: each keeps its own records,
// key, daily copies and settings, and locking one leaves the other as it was.
#include "archives/SchedaPassword.h"
#include "folder/ProgramFolder.h"
#include "shell/SettingsFile.h"
#include "support/CartellaProva.h"

#include <QDir>
#include <QTest>

namespace {
const QByteArray kSecret = QByteArrayLiteral("segreto-della-cartella");

QByteArray recordWith(const QByteArray &text)
{
    QByteArray record(TSchedaPassword::Size, '\0');
    record.replace(0, text.size(), text);
    return record;
}

// Appends one record through the folder's own file layer, as an editor's Save does: the day's
// copy of the file first.
void saveRecord(ProgramFolder &folder, const QString &name, const QByteArray &text)
{
    const QString path = folder.file(name);
    folder.copies().beforeChange(path);
    const auto file = folder.records(path, TSchedaPassword::Size);
    file->open();
    file->seek(file->count());
    file->write(recordWith(text).constData());
}

QByteArray firstRecord(const ProgramFolder &folder, const QString &name)
{
    const auto file = folder.records(folder.file(name), TSchedaPassword::Size);
    file->openExisting();
    QByteArray record(TSchedaPassword::Size, '\0');
    file->read(record.data());
    return record;
}

QStringList copiesIn(const ProgramFolder &folder)
{
    QStringList names;
    for (const DailyCopies::Copy &copy : folder.copies().copies())
        names << copy.name;
    return names;
}
}

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void aPlainAndAProtectedFolderSideBySide()
    {
        TemporaryProgramFolder plainDir, protectedDir;
        ProgramFolder &plain = plainDir.programFolder();
        ProgramFolder &sealed = protectedDir.programFolder();
        protectedDir.writeFile(KeyFile::fileName(), "chiavi");
        sealed.holdKey(GuardedKey::random());
        QVERIFY(!plain.isProtected());
        QVERIFY(sealed.isProtected());

        // The same archive name in both, each saved twice (the second Save has a copy to keep).
        for (ProgramFolder *folder : {&plain, &sealed}) {
            saveRecord(*folder, QStringLiteral("Casa.vlt"), kSecret);
            saveRecord(*folder, QStringLiteral("Casa.vlt"), kSecret + "-2");
        }
        QVERIFY(plainDir.readFile(QStringLiteral("Casa.vlt")).contains(kSecret));
        QVERIFY(!protectedDir.readFile(QStringLiteral("Casa.vlt")).contains(kSecret));
        QVERIFY(firstRecord(plain, QStringLiteral("Casa.vlt")).startsWith(kSecret));
        QVERIFY(firstRecord(sealed, QStringLiteral("Casa.vlt")).startsWith(kSecret));

        // Each folder's copies lie in its own copies folder, kept as the folder keeps its files.
        const QString copy = DailyCopies::copyName(QStringLiteral("Casa.vlt"), QDate::currentDate());
        QCOMPARE(copiesIn(plain), QStringList{copy});
        QCOMPARE(copiesIn(sealed), QStringList{copy});
        QVERIFY(plainDir.readFile(QStringLiteral("Copie_di_sicurezza/") + copy).contains(kSecret));
        QVERIFY(!protectedDir.readFile(QStringLiteral("Copie_di_sicurezza/") + copy).contains(kSecret));

        // Settings are the folder's own.
        SettingsFile::setKeptCopies(plain, 3);
        QCOMPARE(SettingsFile::keptCopies(plain), 3);
        QCOMPARE(SettingsFile::keptCopies(sealed), DailyCopies::kDefaultKept);

        // Locking the protected folder wipes its key alone: its files cannot be reached until a
        // login, the plain folder's still can.
        sealed.lock();
        QVERIFY(!sealed.keyHeld());
        QVERIFY_THROWS_EXCEPTION(FileRecordError, firstRecord(sealed, QStringLiteral("Casa.vlt")));
        QVERIFY(firstRecord(plain, QStringLiteral("Casa.vlt")).startsWith(kSecret));
    }

    // A folder that nobody logged into reaches no protected file, and reaching it writes nothing.
    void aProtectedFolderWithoutItsKeyWritesNothing()
    {
        TemporaryProgramFolder dir;
        dir.writeFile(KeyFile::fileName(), "chiavi");
        const QStringList before = QDir(dir.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY_THROWS_EXCEPTION(
            FileRecordError, dir.programFolder().records(dir.path(QStringLiteral("Casa.vlt")), TSchedaPassword::Size));
        QCOMPARE(QDir(dir.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_ProgramFolder.moc"
