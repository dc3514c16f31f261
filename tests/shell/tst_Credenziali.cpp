/*
 * Checks readCredential and writeCredential against the credentials file of a ProgramFolder kept
 * in a temporary folder. Reading looks for the Valore key only inside the [Accesso] section,
 * matches names in any case and trims blanks, and gives an empty string when the file, the section
 * or the key is missing. Writing changes only that one value line, adding the key or the section
 * when it is missing, and keeps the other lines byte for byte. It ends every line with CR LF,
 * leaves the file readable and writable by its owner alone, and leaves no other file in the
 * folder, even when the write fails.
 */
#include "CredenzialiFixture.h"

#include "folder/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTest>

class TestCredenziali : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");  // null: no file at all
        QTest::addColumn<QString>("value");
        // A null array means writeFile is skipped and no file exists, while the empty-file row
        // writes a file of zero bytes; both read as an empty value.
        QTest::newRow("no file") << QByteArray() << "";
        QTest::newRow("empty file") << QByteArray("") << "";
        // A Valore line before any section header belongs to no section, so it is not the
        // credential.
        QTest::newRow("key outside any section") << QByteArray("Valore=AB\r\n") << "";
        QTest::newRow("other section only") << QByteArray("[Altro]\r\nValore=AB\r\n") << "";
        QTest::newRow("section without the key") << QByteArray("[Accesso]\r\nAltro=AB\r\n") << "";
        QTest::newRow("CR LF") << QByteArray("[Accesso]\r\nValore=3B94\r\n") << "3B94";
        QTest::newRow("LF only, no final break") << QByteArray("[Accesso]\nValore=3B94") << "3B94";
        // Only the Valore under [Accesso] counts, so the expected value is 22 and not the 11 of
        // [Altro]; the X=1 line in between is skipped.
        QTest::newRow("after another section")
            << QByteArray("[Altro]\r\nValore=11\r\n[Accesso]\r\nX=1\r\nValore=22\r\n") << "22";
        // Section and key names are matched regardless of case, and the blanks around key and
        // value are trimmed, so " VALORE = 22 " reads as 22.
        QTest::newRow("names in any case, blanks around") << QByteArray("[accesso]\r\n VALORE = 22 \r\n") << "22";
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        TemporaryProgramFolder program;
        // Only rows with a non-null array get a file, which lets the check below tell a missing
        // file from an empty one.
        if (!file.isNull())
            program.writeFile(kCredentials, file);
        QCOMPARE(readCredential(program.programFolder()), value);
        // Reading must not create the file: it exists afterwards only when the row wrote it.
        QCOMPARE(QFile::exists(program.path(kCredentials)), !file.isNull());
    }

    void writing_data()
    {
        QTest::addColumn<QByteArray>("before");  // null: no file at all
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << QByteArray("[Accesso]\r\nValore=ABCD\r\n");
        QTest::newRow("value replaced, the rest kept")
            << QByteArray("[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore=11\r\nDopo=2\r\n[Fine]\r\nX=3\r\n")
            << QByteArray("[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore=ABCD\r\nDopo=2\r\n[Fine]\r\nX=3\r\n");
        // Valore goes after the last key of [Accesso] and before the blank line that ends the
        // section, not after [Fine].
        QTest::newRow("key added at the end of its section")
            << QByteArray("[Accesso]\r\nAltro=1\r\n\r\n[Fine]\r\nX=3\r\n")
            << QByteArray("[Accesso]\r\nAltro=1\r\nValore=ABCD\r\n\r\n[Fine]\r\nX=3\r\n");
        QTest::newRow("section added") << QByteArray("[Altro]\r\nChiave=1\r\n")
                                       << QByteArray("[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore=ABCD\r\n");
        // The bytes E8 and 80 are not valid UTF-8 here; the rewrite must hand them back untouched.
        QTest::newRow("foreign 8-bit text elsewhere kept byte for byte")
            << QByteArray("[Altro]\r\nNome=Caff\xE8 \x80\r\n[Accesso]\r\nValore=11\r\n")
            << QByteArray("[Altro]\r\nNome=Caff\xE8 \x80\r\n[Accesso]\r\nValore=ABCD\r\n");
        QTest::newRow("LF lines come back as CR LF")
            << QByteArray("[Accesso]\nValore=11\n") << QByteArray("[Accesso]\r\nValore=ABCD\r\n");
    }
    void writing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TemporaryProgramFolder program;
        if (!before.isNull())
            program.writeFile(kCredentials, before);
        writeCredential(program.programFolder(), QStringLiteral("ABCD"));
        QCOMPARE(program.readFile(kCredentials), after);
        // The written value must also read back through readCredential, whatever the layout of the
        // file before.
        QCOMPARE(readCredential(program.programFolder()), QStringLiteral("ABCD"));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const auto mode = QFile::permissions(program.path(kCredentials));
        QVERIFY(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // No group or other permission bit may be set, whichever file existed before the write.
        QVERIFY(!(mode & others));
        // Hidden files are listed too, so any temporary file left next to the credentials file
        // would make the list longer than one.
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{kCredentials});
    }

    void failedWriteKeepsTheOldFile()
    {
        TemporaryProgramFolder program;
        const QByteArray old("[Accesso]\r\nValore=3B945DBFAF5A8CEB22792DEB7BEF\r\n");
        program.writeFile(kCredentials, old);
        {
            // The inner block ends the diskFull limit before the old file is read back below.
            const FileSizeLimit diskFull(16);
            QVERIFY_THROWS_EXCEPTION(CredentialsError,
                                     writeCredential(program.programFolder(), QStringLiteral("00112233445566778899")));
        }
        QCOMPARE(program.readFile(kCredentials), old);
        // A failed write leaves the old bytes in place and no second file in the folder.
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{kCredentials});
    }

    void unusablePaths()
    {
        TemporaryProgramFolder program;
        const QString folder = program.folder();
        // A regular file standing where the program folder should be.
        program.writeFile(QStringLiteral("afile"), "x");
        const ProgramFolder unusable(folder + QStringLiteral("afile"));
        // A regular file where the folder should be reads as no credential instead of throwing.
        QCOMPARE(readCredential(unusable), QString());
        // Writing through the same unusable folder throws CredentialsError.
        QVERIFY_THROWS_EXCEPTION(CredentialsError, writeCredential(unusable, QStringLiteral("AB")));
        // A folder standing where the credentials file should be.
        QVERIFY(QDir(program.folder()).mkdir(kCredentials));
        // With a folder where the credentials file should be, reading throws instead of giving an
        // empty value.
        QVERIFY_THROWS_EXCEPTION(CredentialsError, readCredential(program.programFolder()));
        QVERIFY_THROWS_EXCEPTION(CredentialsError, writeCredential(program.programFolder(), QStringLiteral("AB")));
        // The failed write must not remove or replace the folder that stands in the file's place.
        QVERIFY(QFileInfo(program.path(kCredentials)).isDir());
    }
};

QTEST_GUILESS_MAIN(TestCredenziali)
#include "tst_Credenziali.moc"
