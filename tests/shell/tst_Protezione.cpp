// Turning a folder's protection on and off, its interruption at every step, the change of
// password and the recovery code, on a small folder with archives, contacts and daily copies.
#include "CredenzialiFixture.h"
#include "records/AllegatoProtetto.h"
#include "records/ChiaveCartella.h"
#include "records/CopieSicurezza.h"
#include "records/FileRecord.h"
#include "shell/Protezione.h"
#include "shell/Sessione.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTest>
#include <sodium.h>

using namespace std::chrono_literals;

namespace {
const QString kNew = QStringLiteral("Lupo rosso, fiume 1987!");
const QByteArray kSecret = "SEGRETO-FAMIGLIA-42";
const QByteArray kContact = "Rossi Mario via Roma";
const QByteArray kAttached = "Testo del contratto firmato";
const QString kAttachment = QStringLiteral("contratto firmato dell'anno.txt");

// The record size of a file of the folder by its path in it, a daily copy as the file it copies.
qint64 recordSizeAt(const QString &name)
{
    const QFileInfo file(name);
    return recordSizeOf(file.fileName().section(u'.', 0, 0) + u'.' + file.suffix());
}

QByteArray records(qint64 size, int count, const QByteArray &text)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        QByteArray record = text + ' ' + QByteArray::number(i);
        record.append(QByteArray(size - record.size(), char('a' + i)));
        bytes += record;
    }
    return bytes;
}

// Every file under the folder, by its path in it.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QMap<QString, QByteArray> recordFilesOf(QMap<QString, QByteArray> files)
{
    files.removeIf([](const auto &file) { return file.key().contains(QLatin1String("unins000")); });
    return files;
}

// A folder as a user has it: two archives (one empty), the contacts book, the credentials
// file, and the day's copies of each.
struct Cartella
{
    TemporaryProgramFolder program;
    QMap<QString, QByteArray> original;

    Cartella()
    {
        QDir(program.folder()).mkdir(QStringLiteral("Copie_di_sicurezza"));
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        program.writeFile(QStringLiteral("Famiglia.vlt"), records(kArchiveRecordSize, 3, kSecret));
        program.writeFile(QStringLiteral("Lavoro.vlt"), {});
        program.writeFile(QStringLiteral("Contatti.pro"), records(kContactRecordSize, 2, kContact));
        for (const QString name : {"Famiglia.vlt", "Contatti.pro", "unins000.dll"})
            CopieSicurezza::copyNow(program.path(name));
        program.writeFile(QStringLiteral("Famiglia.vlt"), records(kArchiveRecordSize, 4, kSecret));
        QDir(program.folder()).mkdir(QStringLiteral("Documenti_Allegati"));
        program.writeFile(QStringLiteral("Documenti_Allegati/") + kAttachment, kAttached);
        original = snapshot(program.folder());
        ChiaveCartella::forget();
    }
    ~Cartella() { ChiaveCartella::forget(); }

    // The records of every record file as the program reads them now, by path in the folder.
    QMap<QString, QByteArray> readRecords() const
    {
        QMap<QString, QByteArray> read;
        for (const auto &[name, bytes] : original.asKeyValueRange()) {
            const qint64 size = recordSizeAt(name);
            if (size == 0)
                continue;
            QByteArray all;
            const auto file = FileRecord::at(program.path(name), size);
            file->openExisting();
            file->scan([&all](const QByteArray &record, qint64) { all += record; });
            read.insert(name, all);
        }
        return read;
    }
    QMap<QString, QByteArray> originalRecords() const
    {
        auto files = original;
        files.removeIf([](const auto &file) { return recordSizeAt(file.key()) == 0; });
        return files;
    }

    // Nothing of the folder holds a password, a contact or the access password, in any file.
    void checkNothingReadable() const
    {
        for (const auto &[name, bytes] : snapshot(program.folder()).asKeyValueRange()) {
            QVERIFY2(!bytes.contains(kSecret), qPrintable(name));
            QVERIFY2(!bytes.contains(kContact), qPrintable(name));
            QVERIFY2(!bytes.contains(kAttached) && !name.contains(QStringLiteral("contratto")), qPrintable(name));
            QVERIFY2(!bytes.contains(Encrypt(QStringLiteral("COBALTOGIRASOL")).toLatin1()), qPrintable(name));
        }
        QCOMPARE(readCredential(), QString());
        QVERIFY(!QFileInfo::exists(ChiaveCartella::journalPath()));
    }

    QStringList copiesOf(const QString &file) const
    {
        QStringList names;
        for (const CopieSicurezza::Copia &copy : CopieSicurezza::copies())
            if (copy.file == file)
                names << copy.name;
        return names;
    }

    void login(const QString &password) const
    {
        ChiaveCartella::forget();
        QCOMPARE(Sessione().checkAccess(password), Sessione::Accesso::Concesso);
    }
};

// Stops a conversion at its n-th step, as a power cut would.
struct Stop
{
};
Protezione::Progress stopAt(int step, int *steps)
{
    return [step, steps](const QString &, int) {
        if ((*steps)++ == step)
            throw Stop{};
    };
}
}

class TestProtezione : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(sodium_init() >= 0);
        Protezione::setCalibration({0ms, crypto_pwhash_argon2id_MEMLIMIT_MIN});
    }

    void checksBeforeTurningOn_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("expected");
        using V = Protezione::Verifica;
        QTest::newRow("wrong current") << "cobalto" << kNew << kNew << int(V::PasswordErrata);
        QTest::newRow("current again") << "cobaltogirasol"
                                       << " COBALTOgirasol"
                                       << " COBALTOgirasol" << int(V::NonNuova);
        QTest::newRow("weak, before the confirmation") << "cobaltogirasol"
                                                       << "password1"
                                                       << "x" << int(V::Debole);
        QTest::newRow("not confirmed") << "cobaltogirasol" << kNew << kNew + u'x' << int(V::NonConfermata);
        QTest::newRow("beyond the cipher") << "cobaltogirasol"
                                           << "Λύκος κόκκινος ποτάμι 1987"
                                           << "Λύκος κόκκινος ποτάμι 1987" << int(V::CaratteriNonAmmessi);
        QTest::newRow("valid") << "cobaltogirasol" << kNew << kNew << int(V::Valida);
    }
    void checksBeforeTurningOn()
    {
        QFETCH(QString, current);
        QFETCH(QString, chosen);
        QFETCH(QString, confirm);
        QFETCH(int, expected);
        Cartella folder;
        QCOMPARE(int(Protezione::checkTurnOn(current, chosen, confirm)), expected);
        QCOMPARE(snapshot(folder.program.folder()), folder.original);
    }

    // On, then off again: nothing readable in between, every record file back byte for byte.
    void turnsOnAndOffByteForByte()
    {
        Cartella folder;
        folder.login(QStringLiteral("cobaltogirasol"));
        const Protezione::Attivazione on = Protezione::turnOn(kNew, {});
        QVERIFY(!on.error);
        QVERIFY(RecoveryCode::canonical(on.recoveryCode));
        QVERIFY(ChiaveCartella::folderProtected());
        folder.checkNothingReadable();
        QVERIFY(folder.copiesOf(QStringLiteral("unins000.dll")).isEmpty());
        QCOMPARE(folder.copiesOf(KeyFile::fileName()).size(), 1);
        QCOMPARE(folder.readRecords(), folder.originalRecords());

        ChiaveCartella::forget();
        QCOMPARE(Sessione().checkAccess(QStringLiteral("cobaltogirasol")), Sessione::Accesso::Negato);
        folder.login(kNew);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
        QCOMPARE(Protezione::turnOff(QStringLiteral("cobaltogirasol"), {})->text,
                 QStringLiteral("Attenzione: password errata."));
        QVERIFY(!Protezione::turnOff(kNew, {}));
        QVERIFY(!ChiaveCartella::folderProtected());
        QVERIFY(!ChiaveCartella::held());
        QCOMPARE(recordFilesOf(snapshot(folder.program.folder())), recordFilesOf(folder.original));
        QCOMPARE(Decrypt(readCredential()), kNew.toUpper());
        folder.login(kNew);
    }

    // A power cut at any step of turning on, then the next login: the conversion finishes and
    // every record reads as it was. Turning off the same way gives the plain files back.
    void resumesAfterAStopAtEachStep()
    {
        for (int step = 0;; ++step) {
            Cartella folder;
            folder.login(QStringLiteral("cobaltogirasol"));
            int steps = 0;
            try {
                Protezione::turnOn(kNew, stopAt(step, &steps));
            } catch (const Stop &) {
            }
            if (steps <= step)
                break;  // the last run was not stopped: every step has been tried
            // A conversion killed mid-file leaves its new form beside the file.
            folder.program.writeFile(QStringLiteral("Famiglia.vlt.conversione"), "resto di un tentativo");
            folder.login(kNew);
            QVERIFY(Protezione::pending());
            // Until it is finished, every file reads in the form it has.
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            const Protezione::Attivazione resumed = Protezione::resume(kNew, {});
            QVERIFY2(!resumed.error, qPrintable(QString::number(step)));
            QVERIFY(RecoveryCode::canonical(resumed.recoveryCode));
            QVERIFY(!Protezione::pending());
            folder.checkNothingReadable();
            QCOMPARE(folder.readRecords(), folder.originalRecords());

            for (int off = 0;; ++off) {
                int offSteps = 0;
                try {
                    Protezione::turnOff(kNew, stopAt(off, &offSteps));
                } catch (const Stop &) {
                }
                if (offSteps <= off)
                    break;
                folder.login(kNew);
                QVERIFY(Protezione::pending());
                QCOMPARE(folder.readRecords(), folder.originalRecords());
                QVERIFY(!Protezione::resume(kNew, {}).error);
                QCOMPARE(recordFilesOf(snapshot(folder.program.folder())), recordFilesOf(folder.original));
                folder.login(kNew);
                QVERIFY(!Protezione::turnOn(kNew + u'2', {}).error);
                folder.login(kNew + u'2');
                QVERIFY(!Protezione::turnOff(kNew + u'2', {}));
                QVERIFY(!Protezione::turnOn(kNew, {}).error);
                folder.login(kNew);
            }
        }
    }

    // A journal left without a key file: turning on never got to its key, the folder is plain.
    void journalWithoutKeyFileIsDropped()
    {
        Cartella folder;
        folder.program.writeFile(QStringLiteral("Conversione.dat"), "proteggi\n");
        QVERIFY(!Protezione::pending());
        QVERIFY(!QFileInfo::exists(ChiaveCartella::journalPath()));
        folder.login(QStringLiteral("cobaltogirasol"));
    }

    void changeOfPasswordAndRecoveryCode()
    {
        Cartella folder;
        folder.login(QStringLiteral("cobaltogirasol"));
        const QString code = Protezione::turnOn(kNew, {}).recoveryCode;
        const QString other = QStringLiteral("Altra parola, lunga 2026");
        QCOMPARE(Sessione::changePassword(kNew, other, other), Sessione::Cambio::Fatto);
        // The copies of the key file under the old password are gone; the new one is copied.
        const QStringList keyCopies = folder.copiesOf(KeyFile::fileName());
        QCOMPARE(keyCopies.size(), 1);
        QCOMPARE(folder.program.readFile(QStringLiteral("Copie_di_sicurezza/") + keyCopies.first()),
                 folder.program.readFile(KeyFile::fileName()));
        ChiaveCartella::forget();
        QCOMPARE(Sessione().checkAccess(kNew), Sessione::Accesso::Negato);
        folder.login(other);

        // The recovery is made at the login, before anyone holds the folder's key.
        ChiaveCartella::forget();
        const QString third = QStringLiteral("Terza parola, ben lunga 77");
        QString wrong = code;
        wrong[0] = wrong[0] == u'0' ? u'1' : u'0';
        QCOMPARE(Protezione::recover(wrong, third, third), Protezione::Recupero::CodiceErrato);
        QCOMPARE(Protezione::recover(code.toLower(), third, third + u'x'), Protezione::Recupero::NonConfermata);
        QCOMPARE(Protezione::recover(code.toLower(), third, third), Protezione::Recupero::Fatto);
        const QStringList recopied = folder.copiesOf(KeyFile::fileName());
        QCOMPARE(recopied.size(), 1);
        QCOMPARE(folder.program.readFile(QStringLiteral("Copie_di_sicurezza/") + recopied.first()),
                 folder.program.readFile(KeyFile::fileName()));
        QCOMPARE(Sessione().checkAccess(other), Sessione::Accesso::Negato);
        folder.login(third);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
    }

    // A record or an attachment that cannot be read stops the turning off before anything
    // changes, naming it.
    void turningOffStopsAtADamagedFile_data()
    {
        QTest::addColumn<bool>("attachment");
        QTest::newRow("record 3 of 4") << false;
        QTest::newRow("attachment") << true;
    }
    void turningOffStopsAtADamagedFile()
    {
        QFETCH(bool, attachment);
        Cartella folder;
        folder.login(QStringLiteral("cobaltogirasol"));
        QVERIFY(!Protezione::turnOn(kNew, {}).error);
        const QString damaged = attachment
                                    ? QStringLiteral("Documenti_Allegati/") + AllegatoProtetto::storedName(kAttachment)
                                    : QStringLiteral("Famiglia.vlt");
        QByteArray bytes = folder.program.readFile(damaged);
        if (attachment)
            bytes.chop(1);  // cut short
        else
            bytes[bytes.size() - 2 * (kArchiveRecordSize + 40) + 100] ^= 1;  // inside record 3 of 4
        folder.program.writeFile(damaged, bytes);
        const auto before = snapshot(folder.program.folder());
        const auto refused = Protezione::turnOff(kNew, {});
        QVERIFY(refused);
        const QString expected = attachment
                                     ? QStringLiteral("Attenzione: il file allegato «%1» è danneggiato o è stato "
                                                      "modificato e non può essere letto")
                                           .arg(QFileInfo(damaged).fileName())
                                     : QStringLiteral("Attenzione: la scheda 3 del file «Famiglia.vlt» è "
                                                      "danneggiata o è stata modificata e non può essere letta");
        QCOMPARE(refused->text, expected + QStringLiteral(": la protezione non è stata tolta."));
        QCOMPARE(snapshot(folder.program.folder()), before);
    }

    // A key file missing or damaged: the login says so, and nothing is written.
    void loginWithoutAGoodKeyFile_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("missing") << true;
        QTest::newRow("damaged") << false;
    }
    void loginWithoutAGoodKeyFile()
    {
        QFETCH(bool, removed);
        Cartella folder;
        folder.login(QStringLiteral("cobaltogirasol"));
        QVERIFY(!Protezione::turnOn(kNew, {}).error);
        if (removed) {
            QVERIFY(QFile::remove(ChiaveCartella::keyFilePath()));
        } else {
            QByteArray keys = folder.program.readFile(KeyFile::fileName());
            keys[30] ^= 4;
            folder.program.writeFile(KeyFile::fileName(), keys);
        }
        const auto before = snapshot(folder.program.folder());
        ChiaveCartella::forget();
        Sessione session;
        QCOMPARE(session.checkAccess(kNew), Sessione::Accesso::ChiaviIlleggibili);
        QVERIFY(session.keyFileFault().contains(KeyFile::fileName()));
        QVERIFY(!session.accessGranted());
        QCOMPARE(snapshot(folder.program.folder()), before);
    }
};

QTEST_GUILESS_MAIN(TestProtezione)
#include "tst_Protezione.moc"
