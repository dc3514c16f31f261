// The session left alone locks itself: every window hides and the login asks for the
// password; the right one brings everything back as it was. The wait comes from the settings
// window, or from CHIAVARO_BLOCCO_SECONDI for checks that cannot wait minutes.
#include "ShellFixture.h"

#include "archives/schermate/ArchivioPassword.h"
#include "attachments/schermate/AllegaCartella.h"
#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/FileRecord.h"
#include "shell/CredentialsFile.h"
#include "shell/SettingsFile.h"
#include "shell/Protezione.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/BloccoInattivita.h"
#include "shell/schermate/Impostazioni.h"
#include "shell/schermate/Password.h"
#include "ui/Appunti.h"
#include <sodium.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {
const QString kWrong = QStringLiteral("Attenzione: password errata.");

// The test program with a wait of one second, logged in and at the main menu.
class Sessione1s
{
public:
    Sessione1s() : m_wait("CHIAVARO_BLOCCO_SECONDI", "1")
    {
        program = std::make_unique<TestProgram>();
        storePassword(*program, QStringLiteral("COBALTOGIRASOL"));
        TfrmPassword *login = program->set().frmPassword;
        login->show();
        typeText(login->txtPassword, QStringLiteral("cobaltogirasol"));
        pointerClick(login->cmdOK);
    }
    std::unique_ptr<TestProgram> program;

private:
    struct Env
    {
        Env(const char *variable, const char *value) : name(variable) { qputenv(variable, value); }
        ~Env() { qunsetenv(name); }
        const char *name;
    } m_wait;
};

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names.append(QString::fromLatin1(w->metaObject()->className()));
    names.sort();
    return names;
}

void typePassword(TfrmPassword *login, const QString &typed)
{
    typeText(login->txtPassword, typed);
    pointerClick(login->cmdOK);
}
}

class TestBlocco : public QObject
{
    Q_OBJECT
private slots:
    // Left alone with a record half typed and the attachments open: everything hides, a wrong
    // password is refused, the right one brings back both windows and the typing, which saves.
    void lockAndUnlock()
    {
        Sessione1s session;
        TestProgram &program = *session.program;
        TfrmPassword *login = program.set().frmPassword;
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        program.set().session.openArchive(program.path(QStringLiteral("Famiglia.vlt")), QStringLiteral("Famiglia"));
        moveBetween(program.set().frmAvvio, editor);
        typeText(editor->txtTitolo, QStringLiteral("Banca non salvata"));
        for (QLineEdit *field : {editor->txtUtente, editor->txtPassword, editor->txtIntestatario})
            typeText(field, QStringLiteral("x"));
        editor->txtScadenza->setText(QStringLiteral("31/12/2030"));

        bool ran = false;
        ModalSeam::push([&](QDialog *dialog) {
            auto *attachments = static_cast<TfrmAllegaCartella *>(dialog);
            typeText(attachments->txtDesc01, QStringLiteral("contratto"));
            QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
            QCOMPARE(visibleWindows(), QStringList{"TfrmPassword"});
            QVERIFY(login->lblBloccato->isVisible());
            QVERIFY(!login->lblRigo05->isVisible());
            QVERIFY(!login->btnCambiaPassword->isVisible());
            QCOMPARE(login->txtPassword->text(), QString());

            typePassword(login, QStringLiteral("sbagliata"));
            QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kWrong}}));
            QVERIFY(program.set().lock->locked());
            QCOMPARE(visibleWindows(), QStringList{"TfrmPassword"});

            typePassword(login, QStringLiteral("COBALTOgirasol"));
            QVERIFY(!program.set().lock->locked());
            QCOMPARE(visibleWindows(), (QStringList{"TfrmAllegaCartella", "TfrmArchivioPassword"}));
            QCOMPARE(attachments->txtDesc01->text(), QStringLiteral("contratto"));
            QCOMPARE(login->txtPassword->text(), QString());
            ran = true;
            pointerClick(attachments->btnApplica);
        });
        pressControl(editor, QStringLiteral("cmdFile"));
        QVERIFY(ran);
        QCOMPARE(editor->attachments().descriptions[0], QStringLiteral("contratto"));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Banca non salvata"));

        // The login is as usual again, and the record typed before the lock saves.
        QVERIFY(!login->lblBloccato->isVisibleTo(login) && login->lblRigo05->isVisibleTo(login));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
    }

    // A wait saved in the settings counts from the save, without another key or click: saved
    // while the lock would never come, the lock comes after the new wait.
    void savedWaitCountsAtOnce()
    {
        qputenv("CHIAVARO_BLOCCO_SECONDI", "0");
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        TfrmPassword *login = program.set().frmPassword;
        login->show();
        typePassword(login, QStringLiteral("cobaltogirasol"));
        TfrmAvvio *menu = program.set().frmAvvio;
        QVERIFY(menu->isVisible());
        ModalSeam::push([](QDialog *dialog) {
            qputenv("CHIAVARO_BLOCCO_SECONDI", "1");  // what the saved minutes come to, in seconds
            pointerClick(static_cast<TfrmImpostazioni *>(dialog)->btnSalva);
        });
        pressControl(menu, QStringLiteral("imgImpostazioni"));
        qunsetenv("CHIAVARO_BLOCCO_SECONDI");
        QCOMPARE(program.dialogs(), QStringList{"TfrmImpostazioni"});
        QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
        QVERIFY(login->isVisible());
        QVERIFY(!menu->isVisible());
    }

    // Nothing locks before the first login, nor with a wait of 0; Esci on the locked login ends
    // the program as the main menu's exit does.
    void whenItLocks()
    {
        {
            qputenv("CHIAVARO_BLOCCO_SECONDI", "1");
            TestProgram program;
            program.set().frmPassword->show();
            QTest::qWait(1500);
            QVERIFY(!program.set().lock->locked());
            qputenv("CHIAVARO_BLOCCO_SECONDI", "0");
        }
        {
            TestProgram program;
            QCOMPARE(program.set().lock->waitMilliseconds(), 0);
            qunsetenv("CHIAVARO_BLOCCO_SECONDI");
        }
        Sessione1s session;
        TestProgram &program = *session.program;
        QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
        pressControl(program.set().frmPassword, QStringLiteral("cmdEsci"));
        QVERIFY(program.programEnded());
    }

    // A password copied just before the user walks away leaves the clipboard with the lock, not
    // thirty seconds later, for whoever sits down at the locked computer.
    void theLockEmptiesTheClipboard()
    {
        Sessione1s session;
        TestProgram &program = *session.program;
        QClipboard *clipboard = QGuiApplication::clipboard();
        QCOMPARE(Appunti::copySecret(QStringLiteral("S3gret@ €")), 30);
        QCOMPARE(clipboard->text(), QStringLiteral("S3gret@ €"));
        QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
        QCOMPARE(clipboard->text(), QString());
    }

    // In a protected folder the lock wipes the folder's key: nothing in the locked program can
    // read a record; the password typed at the lock derives it again.
    void theLockWipesTheFoldersKey()
    {
        Protezione::setCalibration({std::chrono::milliseconds(0), crypto_pwhash_argon2id_MEMLIMIT_MIN});
        Sessione1s session;
        TestProgram &program = *session.program;
        const QString chosen = QStringLiteral("Lupo rosso, fiume 1987!");
        QVERIFY(!Protezione::turnOn(program.programFolder(), chosen, {}).error);
        QVERIFY(program.programFolder().keyHeld());
        QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
        QVERIFY(!program.programFolder().keyHeld());
        QVERIFY_THROWS_EXCEPTION(FileRecordError,
                                 program.programFolder().records(program.path(QStringLiteral("Famiglia.vlt")), 1));
        typePassword(program.set().frmPassword, QStringLiteral("cobaltogirasol"));
        QVERIFY(program.set().lock->locked());
        typePassword(program.set().frmPassword, chosen);
        QVERIFY(!program.set().lock->locked());
        QVERIFY(program.programFolder().keyHeld());
        program.programFolder().lock();
    }

    // Files written plain for other programs (an attachment opened, an export) leave with the
    // lock as well.
    void theLockEmptiesThePrivateFolder()
    {
        Sessione1s session;
        TestProgram &program = *session.program;
        const QString folder = program.programFolder().privateFolder().path();
        writeWholeFile(folder + QStringLiteral("Contatti.xls"), "esportato");
        writeWholeFile(folder + QStringLiteral("contratto.pdf"), "aperto");
        QTRY_VERIFY_WITH_TIMEOUT(program.set().lock->locked(), 5000);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The settings window keeps the minutes, the number of daily copies and whether a Save is
    // confirmed in a box in Impostazioni.ini, owner-only, and the lock waits that long from then
    // on; a value out of range is refused. The window opened again, as at the next start, shows
    // what the file holds.
    void settingsWindow_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("saved");
        QTest::newRow("five minutes, three copies") << "5"
                                                    << "3" << true << true;
        QTest::newRow("never, ninety-nine copies, saves in the strip") << "0"
                                                                       << "99" << false << true;
        QTest::newRow("minutes in words") << "dieci"
                                          << "10" << true << false;
        QTest::newRow("more than a day") << "1441"
                                         << "10" << false << false;
        QTest::newRow("no copies") << "10"
                                   << "0" << true << false;
        QTest::newRow("a hundred copies") << "10"
                                          << "100" << true << false;
    }
    void settingsWindow()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, copies);
        QFETCH(bool, confirm);
        QFETCH(bool, saved);
        TestProgram program;
        TfrmAvvio *menu = program.set().frmAvvio;
        menu->show();
        QCOMPARE(program.set().lock->waitMilliseconds(), 10 * 60 * 1000);
        QStringList shown;
        const auto seen = [&shown](TfrmImpostazioni *settings) {
            shown << settings->txtMinutiBlocco->text() << settings->txtCopie->text()
                  << (settings->chkConferma->isChecked() ? QStringLiteral("conferma") : QStringLiteral("striscia"));
        };
        ModalSeam::push([&](QDialog *dialog) {
            auto *settings = static_cast<TfrmImpostazioni *>(dialog);
            seen(settings);
            for (const auto &[edit, text] :
                 {std::pair{settings->txtMinutiBlocco, minutes}, {settings->txtCopie, copies}}) {
                edit->selectAll();
                typeText(edit, text);
            }
            if (settings->chkConferma->isChecked() != confirm)
                pointerClick(settings->chkConferma);
            pointerClick(settings->btnSalva);
            if (!saved)
                pointerClick(settings->btnChiudi);
        });
        pressControl(menu, QStringLiteral("imgImpostazioni"));

        QCOMPARE(program.dialogs(), QStringList{"TfrmImpostazioni"});
        QCOMPARE(shown, (QStringList{"10", "10", "conferma"}));
        if (!saved) {
            QCOMPARE(program.boxes().size(), 1);
            QCOMPARE(program.boxes().first().kind, BoxKind::Warning);
            QVERIFY(!QFile::exists(program.programFolder().settingsPath()));
            return;
        }
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Information, QStringLiteral("Le impostazioni sono state salvate.")}}));
        QCOMPARE(program.readFile(QStringLiteral("Impostazioni.ini")),
                 "[Blocco]\r\nMinuti=" + minutes.toLatin1() + "\r\n[Copie]\r\nNumero=" + copies.toLatin1()
                     + "\r\n[Salvataggio]\r\nConferma=" + (confirm ? "1" : "0") + "\r\n");
        QCOMPARE(QFile::permissions(program.programFolder().settingsPath())
                     & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QCOMPARE(SettingsFile::keptCopies(program.programFolder()), copies.toInt());
        QCOMPARE(SettingsFile::confirmSaves(program.programFolder()), confirm);
        QTest::keyClick(menu, Qt::Key_Shift);  // any input: the lock counts again, with the new wait
        QCOMPARE(program.set().lock->waitMilliseconds(), minutes.toLongLong() * 60 * 1000);
        QVERIFY(!program.readFile(QStringLiteral("unins000.dll")).contains("Minuti"));

        shown.clear();
        ModalSeam::push([&](QDialog *dialog) {
            seen(static_cast<TfrmImpostazioni *>(dialog));
            pointerClick(static_cast<TfrmImpostazioni *>(dialog)->btnChiudi);
        });
        pressControl(menu, QStringLiteral("imgImpostazioni"));
        QCOMPARE(shown,
                 (QStringList{minutes, copies, confirm ? QStringLiteral("conferma") : QStringLiteral("striscia")}));
    }

    // Each setting is read by its row: a value outside the row's bounds, or no number, is the
    // row's default; the others are read as written.
    void settingsFileRows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("values");  // minutes, copies, confirmation
        QTest::newRow("no file") << QByteArray() << QList<int>{10, 10, 1};
        QTest::newRow("as written") << QByteArray("[Blocco]\r\nMinuti=0\r\n[Copie]\r\nNumero=99\r\n"
                                                  "[Salvataggio]\r\nConferma=0\r\n")
                                    << QList<int>{0, 99, 0};
        QTest::newRow("out of bounds") << QByteArray("[Blocco]\r\nMinuti=1441\r\n[Copie]\r\nNumero=0\r\n"
                                                     "[Salvataggio]\r\nConferma=2\r\n")
                                       << QList<int>{10, 10, 1};
        QTest::newRow("no numbers") << QByteArray("[Blocco]\r\nMinuti=dieci\r\n[Salvataggio]\r\nConferma=no\r\n")
                                    << QList<int>{10, 10, 1};
    }
    void settingsFileRows()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, values);
        TestProgram program(false);
        if (!file.isEmpty())
            program.writeFile(QStringLiteral("Impostazioni.ini"), file);
        const SettingsFile::Valori read = SettingsFile::values(program.programFolder());
        QCOMPARE(QList<int>(read.begin(), read.end()), values);
        QCOMPARE(SettingsFile::confirmSaves(program.programFolder()), values.last() == 1);
    }

    // Impostazioni.ini planted as a link to a file outside the folder, or as a pipe: it is
    // neither read (the defaults hold, at once) nor written through. Saving puts a regular file
    // of the program's own in place of the link, and leaves the pipe, which it did not make.
    void aPlantedSettingsFile_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to a file outside") << true;
        QTest::newRow("a pipe") << false;
    }
    void aPlantedSettingsFile()
    {
        QFETCH(bool, link);
        TestProgram program(false);
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("altrui.ini"));
        const QByteArray targetBytes = "[Blocco]\r\nMinuti=3\r\n";
        if (link) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(targetBytes) == targetBytes.size());
            file.close();
            QVERIFY(QFile::link(target, program.programFolder().settingsPath()));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(program.programFolder().settingsPath()).constData(), 0600), 0);
        }

        QCOMPARE(SettingsFile::lockMinutes(program.programFolder()), SettingsFile::kDefaultLockMinutes);
        if (!link) {
            QVERIFY_THROWS_EXCEPTION(CredentialsError, SettingsFile::setKeptCopies(program.programFolder(), 4));
            QVERIFY(QFileInfo(program.programFolder().settingsPath()).exists()
                    && !QFileInfo(program.programFolder().settingsPath()).isFile());
            return;
        }
        SettingsFile::setKeptCopies(program.programFolder(), 4);

        const QFileInfo written(program.programFolder().settingsPath());
        QVERIFY(written.isFile() && !written.isSymLink());
        QCOMPARE(program.readFile(QStringLiteral("Impostazioni.ini")), QByteArray("[Copie]\r\nNumero=4\r\n"));
        QCOMPARE(SettingsFile::keptCopies(program.programFolder()), 4);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), targetBytes);
    }
};

QTEST_MAIN(TestBlocco)
#include "tst_Blocco.moc"
