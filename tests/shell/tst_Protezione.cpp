// Turning a folder's protection on and off and giving it a new data key (a change of password, a
// recovery, a new recovery code), each cut short at every step, and a table of the files a
// hostile copy may change or plant in a protected folder, each with its outcome; on a small
// folder with archives, contacts, attachments and daily copies.
#include "CredenzialiFixture.h"
#include "keys/ProtectedAttachments.h"
#include "folder/ProgramFolder.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"
#include "keys/ConversionJournal.h"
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
            program.programFolder().copies().copyNow(program.path(name));
        program.writeFile(QStringLiteral("Famiglia.vlt"), records(kArchiveRecordSize, 4, kSecret));
        QDir(program.folder()).mkdir(QStringLiteral("Documenti_Allegati"));
        program.writeFile(QStringLiteral("Documenti_Allegati/") + kAttachment, kAttached);
        original = snapshot(program.folder());
        // What the exports and the contact card leave for other programs, plain.
        program.writeFile(QStringLiteral("Archivio_Password.xls"), "<td>" + kSecret + "</td>");
        program.writeFile(QStringLiteral("Contatto.pdf"), "%PDF " + kContact);
        program.programFolder().lock();
    }
    ~Cartella() { program.programFolder().lock(); }

    // The records of every record file as the program reads them now, by path in the folder.
    QMap<QString, QByteArray> readRecords() const
    {
        QMap<QString, QByteArray> read;
        for (const auto &[name, bytes] : original.asKeyValueRange()) {
            const qint64 size = recordSizeAt(name);
            if (size == 0)
                continue;
            QByteArray all;
            const auto file = program.programFolder().records(program.path(name), size);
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
        QCOMPARE(readCredential(program.programFolder()), QString());
        QVERIFY(!QFileInfo::exists(program.programFolder().journalPath()));
    }

    QStringList copiesOf(const QString &file) const
    {
        QStringList names;
        for (const DailyCopies::Copy &copy : program.programFolder().copies().copies())
            if (copy.file == file)
                names << copy.name;
        return names;
    }

    void login(const QString &password) const
    {
        program.programFolder().lock();
        QCOMPARE(Sessione(program.programFolder()).checkAccess(password), Sessione::Accesso::Concesso);
    }

    // Protection turned on with kNew and cut short as a power cut would, when Famiglia.vlt is
    // converted and Lavoro.vlt not yet.
    void turnOnCutShort() const;

    // Protection turned on with password and its code seen; the code.
    QString protect(const QString &password = kNew) const
    {
        login(QStringLiteral("cobaltogirasol"));
        const Protezione::Attivazione on = Protezione::turnOn(program.programFolder(), password, {});
        if (on.error)
            qWarning("%s", qPrintable(on.error->text));
        Protezione::codeShown(program.programFolder());
        return on.recoveryCode;
    }

    // Whether the data key that the key file bytes keys give with password opens any record file
    // of the folder now.
    bool opensAnything(const QByteArray &keys, const QString &password, bool code = false) const
    {
        const QString path = program.path(QStringLiteral("vecchie.dat"));
        program.writeFile(QStringLiteral("vecchie.dat"), keys);
        const std::optional<GuardedKey> key = code ? KeyFile(path).unlockWithCode(password)
                                                   : KeyFile(path).unlock(password);
        QFile::remove(path);
        if (!key)
            return false;
        for (const auto &[name, bytes] : originalRecords().asKeyValueRange()) {
            const GuardedKey fileKey = program.programFolder().keyOf(*key, program.path(name));
            try {
                FileRecord::at(program.path(name), recordSizeAt(name), FileRecord::Keeping::Protected, fileKey.data())
                    ->openExisting();
                return true;
            } catch (const FileRecordError &) {
            }
        }
        return false;
    }
};

// A change made to a protected folder's files, with its data key held.
using Tamper = std::function<void(Cartella &folder)>;

// The name of today's copy of Famiglia.vlt, made before its fourth record.
QString todaysCopy() { return DailyCopies::copyName(QStringLiteral("Famiglia.vlt"), QDate::currentDate()); }

// The journal of the folder as the key file's data key under password reads it.
ConversionJournal journalUnder(const Cartella &folder, const QString &password)
{
    ConversionJournal journal;
    const std::optional<GuardedKey> key =
        KeyFile(folder.program.programFolder().keyFilePath()).unlock(Sessione::keptForm(password));
    if (key)
        ConversionJournal::read(folder.program.programFolder().journalPath(), *key, &journal);
    return journal;
}

// Records of Famiglia.vlt saved again, each in its place, as the editor saves them.
void saveRecords(const Cartella &folder, const QList<qint64> &indexes)
{
    const auto file = folder.program.programFolder().records(folder.program.path(QStringLiteral("Famiglia.vlt")),
                                                             kArchiveRecordSize);
    file->open();
    const QByteArray all = records(kArchiveRecordSize, 5, kSecret);
    for (const qint64 index : indexes) {
        file->seek(index);
        file->write(all.constData() + index * kArchiveRecordSize);
    }
}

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

void Cartella::turnOnCutShort() const
{
    login(QStringLiteral("cobaltogirasol"));
    try {
        Protezione::turnOn(program.programFolder(), kNew, [](const QString &name, int) {
            if (name == QLatin1String("Lavoro.vlt"))
                throw Stop{};
        });
    } catch (const Stop &) {
    }
}
}

Q_DECLARE_METATYPE(Tamper)

class TestProtezione : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(sodium_init() >= 0);
        Protezione::setCalibration({0ms, 0});  // the least a key file may take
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
        const auto before = snapshot(folder.program.folder());
        QCOMPARE(int(Protezione::checkTurnOn(folder.program.programFolder(), current, chosen, confirm)), expected);
        QCOMPARE(snapshot(folder.program.folder()), before);
    }

    // On, then off again: nothing readable in between, every record file back byte for byte.
    void turnsOnAndOffByteForByte()
    {
        Cartella folder;
        folder.login(QStringLiteral("cobaltogirasol"));
        QCOMPARE(Protezione::plainLeftovers(folder.program.programFolder()),
                 QStringList({"Archivio_Password.xls", "Contatto.pdf"}));
        const Protezione::Attivazione on = Protezione::turnOn(folder.program.programFolder(), kNew, {});
        QVERIFY(!on.error);
        QVERIFY(RecoveryCode::canonical(on.recoveryCode));
        QVERIFY(folder.program.programFolder().isProtected());
        // The code stays in the journal until it has been shown.
        QVERIFY(QFileInfo::exists(folder.program.programFolder().journalPath()));
        Protezione::codeShown(folder.program.programFolder());
        folder.checkNothingReadable();
        QVERIFY(Protezione::plainLeftovers(folder.program.programFolder()).isEmpty());
        QVERIFY(folder.copiesOf(QStringLiteral("unins000.dll")).isEmpty());
        QCOMPARE(folder.copiesOf(KeyFile::fileName()).size(), 1);
        QCOMPARE(folder.readRecords(), folder.originalRecords());

        folder.program.programFolder().lock();
        QCOMPARE(Sessione(folder.program.programFolder()).checkAccess(QStringLiteral("cobaltogirasol")),
                 Sessione::Accesso::Negato);
        folder.login(kNew);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
        QCOMPARE(Protezione::turnOff(folder.program.programFolder(), QStringLiteral("cobaltogirasol"), {})->text,
                 QStringLiteral("Attenzione: password errata."));
        QVERIFY(!Protezione::turnOff(folder.program.programFolder(), kNew, {}));
        QVERIFY(!folder.program.programFolder().isProtected());
        QVERIFY(!folder.program.programFolder().keyHeld());
        QCOMPARE(recordFilesOf(snapshot(folder.program.folder())), recordFilesOf(folder.original));
        QCOMPARE(Decrypt(readCredential(folder.program.programFolder())), kNew.toUpper());
        folder.login(kNew);
    }

    // A power cut at any step of turning on, then the next login: the conversion finishes, the
    // code made before is shown, and every record reads as it was.
    void resumesTurningOnAfterAStopAtEachStep()
    {
        for (int step = 0;; ++step) {
            Cartella folder;
            folder.login(QStringLiteral("cobaltogirasol"));
            int steps = 0;
            try {
                Protezione::turnOn(folder.program.programFolder(), kNew, stopAt(step, &steps));
            } catch (const Stop &) {
            }
            if (steps <= step)
                break;  // the last run was not stopped: every step has been tried
            const ConversionJournal journal = journalUnder(folder, kNew);
            // A conversion killed mid-file leaves its new form beside the file.
            folder.program.writeFile(QStringLiteral("Famiglia.vlt.conversione"), "resto di un tentativo");
            folder.login(kNew);
            QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Continua);
            // Until it is finished, every file reads in the form it has.
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            const Protezione::Attivazione resumed = Protezione::resume(folder.program.programFolder(), {});
            QVERIFY2(!resumed.error, qPrintable(QString::number(step)));
            QCOMPARE(resumed.recoveryCode, journal.recoveryCode);
            Protezione::codeShown(folder.program.programFolder());
            folder.checkNothingReadable();
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Nessuna);
        }
    }

    // The inactivity lock wipes the key and what a conversion cut short left held; unlocking
    // holds both again, and the files still plain read as they are.
    void anUnlockRecallsAConversionCutShort()
    {
        Cartella folder;
        folder.turnOnCutShort();
        folder.login(kNew);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Continua);
        folder.program.programFolder().lock();  // the lock
        QCOMPARE(Sessione(folder.program.programFolder()).checkAccess(kNew), Sessione::Accesso::Concesso);
        Protezione::recallUnfinished(folder.program.programFolder());
        QCOMPARE(folder.readRecords(), folder.originalRecords());
    }

    // A power cut at any step of turning off: asked again at the next login, on with it gives
    // the plain files back byte for byte; no puts every file back protected.
    void resumesTurningOffAfterAStopAtEachStep_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("on with it") << true;
        QTest::newRow("back to protected") << false;
    }
    void resumesTurningOffAfterAStopAtEachStep()
    {
        QFETCH(bool, goOn);
        for (int step = 0;; ++step) {
            Cartella folder;
            folder.protect();
            int steps = 0;
            try {
                Protezione::turnOff(folder.program.programFolder(), kNew, stopAt(step, &steps));
            } catch (const Stop &) {
            }
            if (steps <= step)
                break;
            folder.login(kNew);
            QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Togli);
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            QVERIFY2(!Protezione::resumeTurnOff(folder.program.programFolder(), kNew, goOn, {}),
                     qPrintable(QString::number(step)));
            if (goOn) {
                QVERIFY(!folder.program.programFolder().isProtected());
                QCOMPARE(recordFilesOf(snapshot(folder.program.folder())), recordFilesOf(folder.original));
                continue;
            }
            QVERIFY(folder.program.programFolder().isProtected());
            folder.checkNothingReadable();
            folder.login(kNew);
            QCOMPARE(folder.readRecords(), folder.originalRecords());
        }
    }

    // A power cut at any step of a change of password: the next login with the new password
    // finishes it and shows the new code; no key file of before opens anything afterwards.
    void resumesANewKeyAfterAStopAtEachStep()
    {
        const QString other = QStringLiteral("Altra parola, lunga 2026");
        for (int step = 0;; ++step) {
            Cartella folder;
            folder.protect();
            const QByteArray oldKeys = folder.program.readFile(KeyFile::fileName());
            folder.program.programFolder().lock();
            int steps = 0;
            try {
                Protezione::changePassword(folder.program.programFolder(), kNew, other, stopAt(step, &steps));
            } catch (const Stop &) {
            }
            if (steps <= step)
                break;
            const ConversionJournal journal = journalUnder(folder, other);
            folder.login(other);
            QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Continua);
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            const Protezione::Attivazione resumed = Protezione::resume(folder.program.programFolder(), {});
            QVERIFY2(!resumed.error, qPrintable(QString::number(step)));
            QCOMPARE(resumed.recoveryCode, journal.recoveryCode);
            Protezione::codeShown(folder.program.programFolder());
            folder.checkNothingReadable();
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            QVERIFY(!folder.opensAnything(oldKeys, kNew));
            QCOMPARE(folder.copiesOf(KeyFile::fileName()).size(), 1);
        }
    }

    // A new password is a new data key and a new recovery code: the key file of before, with
    // the password or the code of before, opens nothing; the code used for a recovery is spent.
    // Every new password keeps the rule of turning protection on.
    void newPasswordsAreNewKeys()
    {
        Cartella folder;
        const QString code = folder.protect();
        const QByteArray firstKeys = folder.program.readFile(KeyFile::fileName());
        folder.program.programFolder().lock();
        const QString other = QStringLiteral("Altra parola, lunga 2026");
        using V = Protezione::Verifica;
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), QStringLiteral("sbagliata"), other, other),
                 V::PasswordErrata);
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), kNew, QStringLiteral("password1"),
                                         QStringLiteral("password1")),
                 V::Debole);
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), kNew, QStringLiteral("cobaltogirasol"),
                                         QStringLiteral("cobaltogirasol")),
                 V::NonNuova);
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), kNew, kNew.toLower(), kNew.toLower()),
                 V::NonNuova);
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), kNew, other, other + u'x'), V::NonConfermata);
        QCOMPARE(Protezione::checkChange(folder.program.programFolder(), kNew, other, other), V::Valida);
        const Protezione::Attivazione changed = Protezione::changePassword(folder.program.programFolder(), kNew, other,
                                                                           {});
        QVERIFY(!changed.error);
        QVERIFY(changed.recoveryCode != code);
        Protezione::codeShown(folder.program.programFolder());
        folder.program.programFolder().lock();
        QCOMPARE(Sessione(folder.program.programFolder()).checkAccess(kNew), Sessione::Accesso::Negato);
        QVERIFY(!folder.opensAnything(firstKeys, kNew));
        QVERIFY(!folder.opensAnything(firstKeys, code, true));
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), code,
                                           QStringLiteral("Terza parola, ben lunga 77"),
                                           QStringLiteral("Terza parola, ben lunga 77")),
                 V::PasswordErrata);
        folder.login(other);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
        QVERIFY(!Protezione::keyOpensNothing(folder.program.programFolder()));
        // The key file of before put back by hand: the password of before opens it, and the login
        // says that it opens none of the files.
        const QByteArray current = folder.program.readFile(KeyFile::fileName());
        folder.program.writeFile(KeyFile::fileName(), firstKeys);
        folder.login(kNew);
        QVERIFY(Protezione::keyOpensNothing(folder.program.programFolder()));
        folder.program.writeFile(KeyFile::fileName(), current);

        // The recovery is made at the login, before anyone holds the folder's key.
        folder.program.programFolder().lock();
        const QByteArray secondKeys = folder.program.readFile(KeyFile::fileName());
        const QString third = QStringLiteral("Terza parola, ben lunga 77");
        QString wrong = changed.recoveryCode;
        wrong[0] = wrong[0] == u'0' ? u'1' : u'0';
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), wrong, third, third), V::PasswordErrata);
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), changed.recoveryCode,
                                           QStringLiteral("password1"), QStringLiteral("password1")),
                 V::Debole);
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), changed.recoveryCode, other, other),
                 V::NonNuova);
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), changed.recoveryCode.toLower(), third,
                                           third + u'x'),
                 V::NonConfermata);
        const Protezione::Attivazione recovered = Protezione::recover(folder.program.programFolder(),
                                                                      changed.recoveryCode.toLower(), third, {});
        QVERIFY(!recovered.error);
        Protezione::codeShown(folder.program.programFolder());
        folder.program.programFolder().lock();
        QVERIFY(!folder.opensAnything(secondKeys, changed.recoveryCode, true));
        QVERIFY(!folder.opensAnything(secondKeys, other));
        QCOMPARE(Protezione::checkRecovery(folder.program.programFolder(), changed.recoveryCode, kNew, kNew),
                 V::PasswordErrata);
        QCOMPARE(Sessione(folder.program.programFolder()).checkAccess(other), Sessione::Accesso::Negato);
        folder.login(third);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
        QCOMPARE(folder.copiesOf(KeyFile::fileName()).size(), 1);

        // A new recovery code alone: the password stays, the code of before opens nothing.
        const QByteArray thirdKeys = folder.program.readFile(KeyFile::fileName());
        const Protezione::Attivazione renewed = Protezione::newRecoveryCode(folder.program.programFolder(), third, {});
        QVERIFY(!renewed.error);
        Protezione::codeShown(folder.program.programFolder());
        QVERIFY(!folder.opensAnything(thirdKeys, recovered.recoveryCode, true));
        QVERIFY(!folder.opensAnything(thirdKeys, third));
        folder.login(third);
        QCOMPARE(folder.readRecords(), folder.originalRecords());
    }

    // The new key file cannot be written: nothing changes, the password of before stands. A code
    // not yet seen is shown again at every login until its window has been closed.
    void aNewKeyThatCannotBeWrittenChangesNothing()
    {
        Cartella folder;
        folder.protect();
        folder.program.programFolder().lock();
        const auto before = snapshot(folder.program.folder());
        QVERIFY(QDir(folder.program.folder()).mkpath(QStringLiteral("Chiavi.dat.nuovo/occupato")));
        const QString other = QStringLiteral("Altra parola, lunga 2026");
        const Protezione::Attivazione failed = Protezione::changePassword(folder.program.programFolder(), kNew, other,
                                                                          {});
        QVERIFY(failed.error);
        QVERIFY2(failed.error->text.endsWith(QStringLiteral(": la password non è stata cambiata.")),
                 qPrintable(failed.error->text));
        QVERIFY(QDir(folder.program.path(QStringLiteral("Chiavi.dat.nuovo"))).removeRecursively());
        QCOMPARE(snapshot(folder.program.folder()), before);
        folder.login(kNew);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Nessuna);

        // A code made and never seen.
        folder.program.programFolder().lock();
        const Protezione::Attivazione changed = Protezione::changePassword(folder.program.programFolder(), kNew, other,
                                                                           {});
        QVERIFY(!changed.error);
        for (int login = 0; login < 2; ++login) {
            folder.login(other);
            QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Continua);
            QCOMPARE(Protezione::resume(folder.program.programFolder(), {}).recoveryCode, changed.recoveryCode);
        }
        Protezione::codeShown(folder.program.programFolder());
        folder.login(other);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Nessuna);
    }

    // What a hostile copy of the folder (synced, backed up, brought from another computer, a
    // damaged disk) may change or plant in a protected folder, met at the next login and when the
    // files are read: each has its outcome, and nothing is converted, lost or taken for what it
    // is not.
    void tamperingIsNoticed_data()
    {
        QTest::addColumn<Tamper>("tamper");
        QTest::addColumn<QString>("outcome");
        const auto plant = [](const QByteArray &bytes) {
            return Tamper(
                [bytes](Cartella &folder) { folder.program.writeFile(QStringLiteral("Conversione.dat"), bytes); });
        };
        const auto journalUnderKey = [](bool ownKey, bool changed) {
            return Tamper([ownKey, changed](Cartella &folder) {
                ConversionJournal journal;
                journal.way = ConversionJournal::Verso::Togli;
                journal.files = {
                    {QStringLiteral("Famiglia.vlt"), ConversionJournal::Forma::Protetta, QByteArray(16, 'x')}};
                const GuardedKey key = ownKey ? folder.program.programFolder().dataKey().copy() : GuardedKey::random();
                journal.write(folder.program.programFolder().journalPath(), key);
                if (changed) {
                    QByteArray bytes = folder.program.readFile(QStringLiteral("Conversione.dat"));
                    bytes[80] = char(bytes[80] ^ 1);
                    folder.program.writeFile(QStringLiteral("Conversione.dat"), bytes);
                }
            });
        };
        const auto replaceSlot = [](const QString &from, qint64 index) {
            return Tamper([from, index](Cartella &folder) {
                const ProtectedRecordFile::Layout at{kArchiveRecordSize};
                QByteArray bytes = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
                bytes.replace(at.recordAt(index), at.slot(),
                              folder.program.readFile(from).mid(at.recordAt(index), at.slot()));
                folder.program.writeFile(QStringLiteral("Famiglia.vlt"), bytes);
            });
        };
        QTest::newRow("journal planted: togli") << plant("togli") << "journal damaged";
        QTest::newRow("journal planted: proteggi") << plant("proteggi\n") << "journal damaged";
        QTest::newRow("journal of garbage") << plant("CHVCONV1" + QByteArray(400, '\x02')) << "journal damaged";
        QTest::newRow("journal of another folder's key") << journalUnderKey(false, false) << "journal damaged";
        QTest::newRow("journal of the folder's key, changed") << journalUnderKey(true, true) << "journal damaged";
        QTest::newRow("plain archive copied in") << Tamper([](Cartella &folder) {
            folder.program.writeFile(QStringLiteral("Nuovo.vlt"), records(kArchiveRecordSize, 2, kSecret));
        }) << "plain asked";
        QTest::newRow("garbage in place of an archive") << Tamper([](Cartella &folder) {
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), QByteArray(5000, 'g'));
        }) << "archive damaged";
        QTest::newRow("magic of an archive changed") << Tamper([](Cartella &folder) {
            QByteArray bytes = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            bytes[3] = 'X';
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), bytes);
        }) << "archive damaged";
        QTest::newRow("record from today's copy")
            << replaceSlot(QStringLiteral("Copie_di_sicurezza/") + todaysCopy(), 1) << "record damaged";
        QTest::newRow("record from an older version") << Tamper([replaceSlot](Cartella &folder) {
            const QByteArray older = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            saveRecords(folder, {1, 2, 3});
            folder.program.writeFile(QStringLiteral("vecchio.vlt"), older);
            replaceSlot(QStringLiteral("vecchio.vlt"), 1)(folder);
        }) << "record damaged";
        QTest::newRow("state from today's copy") << Tamper([](Cartella &folder) {
            const ProtectedRecordFile::Layout at{kArchiveRecordSize};
            QByteArray bytes = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            const QByteArray copy = folder.program.readFile(QStringLiteral("Copie_di_sicurezza/") + todaysCopy());
            bytes.replace(at.stateAt(1), at.stateBytes(), copy.mid(at.stateAt(1), at.stateBytes()));
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), bytes);
        }) << "archive damaged";
        QTest::newRow("state of an older version hiding a record") << Tamper([](Cartella &folder) {
            const ProtectedRecordFile::Layout at{kArchiveRecordSize};
            const QByteArray older = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            saveRecords(folder, {4});
            QByteArray bytes = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            bytes.replace(at.stateAt(0), 2 * at.stateBytes(), older.mid(at.stateAt(0), 2 * at.stateBytes()));
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), bytes);
        }) << "archive damaged";
        // Nothing in a folder tells a whole file put back from an older version of it: the help
        // and the README say so.
        QTest::newRow("the whole archive of an older version") << Tamper([](Cartella &folder) {
            const QByteArray older = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            saveRecords(folder, {0});
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), older);
        }) << "read as it was";
        QTest::newRow("archive deleted") << Tamper([](Cartella &folder) {
            QVERIFY(QFile::remove(folder.program.path(QStringLiteral("Famiglia.vlt"))));
        }) << "restored from its copy";
    }
    void tamperingIsNoticed()
    {
        QFETCH(Tamper, tamper);
        QFETCH(QString, outcome);
        Cartella folder;
        folder.protect();
        tamper(folder);
        const auto before = snapshot(folder.program.folder());
        folder.login(kNew);
        const Protezione::Ripresa ripresa = Protezione::afterLogin(folder.program.programFolder());
        const QString archive = folder.program.path(QStringLiteral("Famiglia.vlt"));
        const auto openArchive = [&] {
            folder.program.programFolder().records(archive, kArchiveRecordSize)->openExisting();
        };
        if (outcome == QLatin1String("journal damaged")) {
            QCOMPARE(ripresa, Protezione::Ripresa::Danneggiata);
            QCOMPARE(snapshot(folder.program.folder()), before);
            QCOMPARE(folder.readRecords(), folder.originalRecords());
            return;
        }
        QCOMPARE(ripresa, Protezione::Ripresa::Nessuna);
        if (outcome == QLatin1String("plain asked")) {
            const QString plain = folder.program.path(QStringLiteral("Nuovo.vlt"));
            QVERIFY(folder.program.programFolder().plainInProtected(plain, kArchiveRecordSize));
            QVERIFY_THROWS_EXCEPTION(HeaderDamagedError,
                                     folder.program.programFolder().records(plain, kArchiveRecordSize)->openExisting());
            QVERIFY(!Protezione::protectFile(folder.program.programFolder(), plain, kArchiveRecordSize, {}));
            QVERIFY(!folder.program.programFolder().plainInProtected(plain, kArchiveRecordSize));
            const auto file = folder.program.programFolder().records(plain, kArchiveRecordSize);
            file->openExisting();
            QCOMPARE(file->count(), 2);
            QVERIFY(!folder.program.readFile(QStringLiteral("Nuovo.vlt")).contains(kSecret));
        } else if (outcome == QLatin1String("archive damaged")) {
            QVERIFY(!folder.program.programFolder().plainInProtected(archive, kArchiveRecordSize));
            QVERIFY_THROWS_EXCEPTION(HeaderDamagedError, openArchive());
        } else if (outcome == QLatin1String("record damaged")) {
            const auto file = folder.program.programFolder().records(archive, kArchiveRecordSize);
            file->openExisting();
            QByteArray record(kArchiveRecordSize, '\0');
            file->seek(1);
            QVERIFY_THROWS_EXCEPTION(RecordDamagedError, file->read(record.data()));
            file->seek(2);
            file->read(record.data());
            QVERIFY(record.startsWith(kSecret));
        } else if (outcome == QLatin1String("read as it was")) {
            QCOMPARE(folder.readRecords(), folder.originalRecords());
        } else if (outcome == QLatin1String("restored from its copy")) {
            QVERIFY(!folder.program.programFolder().archiveFileNames().contains(QStringLiteral("Famiglia.vlt")));
            const QList<DailyCopies::Copy> copies = folder.program.programFolder().copies().copies();
            const auto copy = std::find_if(copies.begin(), copies.end(), [](const DailyCopies::Copy &c) {
                return c.file == QLatin1String("Famiglia.vlt");
            });
            QVERIFY(copy != copies.end());
            QVERIFY(folder.program.programFolder().copies().restore(*copy));
            const auto file = folder.program.programFolder().records(archive, kArchiveRecordSize);
            file->openExisting();
            QCOMPARE(file->count(), 3);
        } else {
            QFAIL(qPrintable(outcome));
        }
        QCOMPARE(snapshot(folder.program.folder()).value(QStringLiteral("Conversione.dat")), QByteArray());
    }

    // A plain file met during a turning on cut short: only a file its journal lists as plain is
    // enciphered; a protected one whose magic was changed meanwhile stops the conversion, and a
    // plain archive copied in is left to be asked for.
    void aTurningOnCutShortEnciphersOnlyWhatItListed_data()
    {
        QTest::addColumn<bool>("changedMagic");
        QTest::newRow("magic of a converted archive changed") << true;
        QTest::newRow("plain archive copied in") << false;
    }
    void aTurningOnCutShortEnciphersOnlyWhatItListed()
    {
        QFETCH(bool, changedMagic);
        Cartella folder;
        folder.turnOnCutShort();
        if (changedMagic) {
            QByteArray bytes = folder.program.readFile(QStringLiteral("Famiglia.vlt"));
            QVERIFY(bytes.startsWith("CHVPROT2"));
            bytes[3] = 'X';
            folder.program.writeFile(QStringLiteral("Famiglia.vlt"), bytes);
        } else {
            folder.program.writeFile(QStringLiteral("Nuovo.vlt"), records(kArchiveRecordSize, 2, kSecret));
        }
        const QByteArray planted = folder.program.readFile(changedMagic ? QStringLiteral("Famiglia.vlt")
                                                                        : QStringLiteral("Nuovo.vlt"));
        folder.login(kNew);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Continua);
        const Protezione::Attivazione resumed = Protezione::resume(folder.program.programFolder(), {});
        QCOMPARE(folder.program.readFile(changedMagic ? QStringLiteral("Famiglia.vlt") : QStringLiteral("Nuovo.vlt")),
                 planted);
        if (changedMagic) {
            QVERIFY(resumed.error);
            QVERIFY2(resumed.error->text.contains(QStringLiteral("«Famiglia.vlt» è danneggiato")),
                     qPrintable(resumed.error->text));
            return;
        }
        QVERIFY(!resumed.error);
        Protezione::codeShown(folder.program.programFolder());
        QVERIFY(folder.program.programFolder().plainInProtected(folder.program.path(QStringLiteral("Nuovo.vlt")),
                                                                kArchiveRecordSize));
        QCOMPARE(folder.readRecords(), folder.originalRecords());
    }

    // A change of password whose new key file never took the old one's place: the login with the
    // password of before says so, and the journal goes; nothing else changes.
    void aNewKeyNeverInPlaceIsDropped()
    {
        Cartella folder;
        folder.protect();
        ConversionJournal journal;
        journal.way = ConversionJournal::Verso::NuovaChiave;
        journal.keyBefore = folder.program.programFolder().dataKey().copy();
        journal.recoveryCode = RecoveryCode::generate();
        journal.write(folder.program.programFolder().journalPath(), GuardedKey::random());
        folder.login(kNew);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::NonFatta);
        Protezione::discardUnfinished(folder.program.programFolder());
        QVERIFY(!QFileInfo::exists(folder.program.programFolder().journalPath()));
        QCOMPARE(folder.readRecords(), folder.originalRecords());
        folder.login(kNew);
        QCOMPARE(Protezione::afterLogin(folder.program.programFolder()), Protezione::Ripresa::Nessuna);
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
        folder.protect();
        const QString damaged = attachment ? QStringLiteral("Documenti_Allegati/")
                                                 + ProtectedAttachments::storedName(
                                                     kAttachment, folder.program.programFolder().dataKey())
                                           : QStringLiteral("Famiglia.vlt");
        QByteArray bytes = folder.program.readFile(damaged);
        if (attachment)
            bytes.chop(1);  // cut short
        else
            bytes[bytes.size() - 2 * (kArchiveRecordSize + 40) + 100] ^= 1;  // inside record 3 of 4
        folder.program.writeFile(damaged, bytes);
        const auto before = snapshot(folder.program.folder());
        const auto refused = Protezione::turnOff(folder.program.programFolder(), kNew, {});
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
        folder.protect();
        if (removed) {
            QVERIFY(QFile::remove(folder.program.programFolder().keyFilePath()));
        } else {
            QByteArray keys = folder.program.readFile(KeyFile::fileName());
            keys[30] ^= 4;
            folder.program.writeFile(KeyFile::fileName(), keys);
        }
        const auto before = snapshot(folder.program.folder());
        folder.program.programFolder().lock();
        Sessione session(folder.program.programFolder());
        QCOMPARE(session.checkAccess(kNew), Sessione::Accesso::ChiaviIlleggibili);
        QVERIFY(session.keyFileFault().contains(KeyFile::fileName()));
        QVERIFY(!session.accessGranted());
        QCOMPARE(snapshot(folder.program.folder()), before);
    }
};

QTEST_GUILESS_MAIN(TestProtezione)
#include "tst_Protezione.moc"
