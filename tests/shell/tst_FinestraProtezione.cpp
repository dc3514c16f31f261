/*
 * Drives the protection window, reached from the settings of the main menu, together with the
 * login's recovery and the recovery code window, on a TestProgram folder. ModalSeam::push queues a
 * handler that is given the next modal dialog when it opens, used in the order pushed, so each
 * handler must be pushed before the click that opens its window. MessageRecorder::queueAnswer
 * gives the answer to the next box; program.boxes() and program.dialogs() record what was shown,
 * and files are compared byte for byte before and after. Some tests cut a conversion short by
 * throwing from its progress callback, then check that the next login finishes or asks about it.
 */
#include "ShellFixture.h"
#include "archives/ArchiviFixture.h"
#include "output/PdfFixture.h"

#include "archives/PasswordGenerator.h"
#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "records/FileRecord.h"
#include "output/schermate/StampaReport.h"
#include "folder/ProgramFolder.h"
#include "keys/KeyFile.h"
#include "shell/Protezione.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/CodiceRecupero.h"
#include "shell/schermate/Impostazioni.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Protezione.h"
#include "shell/schermate/Recupero.h"
#include "ui/Artwork.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
// Exact texts of the boxes, compared word for word with what program.boxes() recorded.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kNotNew = QStringLiteral("Attenzione: per proteggere i file scegliere una password nuova, diversa dalla "
                                       "password attuale e da quella di primo accesso.");
const QString kWeak = QStringLiteral("Attenzione: la nuova password è troppo debole per proteggere i file: "
                                     "sceglierne una più lunga o più varia.");
const QString kAskOn = QStringLiteral(
    "Tutti gli archivi, la rubrica, gli allegati e le copie di sicurezza saranno cifrati con la nuova password. "
    "Senza la password o il codice di recupero nessuno, nemmeno Chiavaro, potrà più leggerli. Continuare?");
const QString kAskOff = QStringLiteral(
    "I file torneranno leggibili da chiunque abbia la cartella e la password sarà di nuovo conservata "
    "nel file delle credenziali. Continuare?");
const QString kCodeWrong = QStringLiteral("Attenzione: codice di recupero errato.");
const QString kProtect = QStringLiteral("Proteggi i file...");
const QString kUnprotect = QStringLiteral("Togli la protezione...");

// The folder's password before protection, and a new one strong enough to protect it.
const QString kCurrent = QStringLiteral("ortensiapallida42");
const QString kStrong = QStringLiteral("Vela-Tramonto-Quercia-1987!");
const QString kArchive = QStringLiteral("Famiglia.vlt");
const QString kKeyFile = QStringLiteral("Chiavi.dat");

// A folder with a password of its own and an archive of three records.
void prepareFolder(TestProgram &program)
{
    // The password is stored in capitals, yet the tests type kCurrent in lower case and still pass
    // the current-password check.
    storePassword(program, kCurrent.toUpper());
    Fixture::writeArchive(program, kArchive, 3);
}

// Protects the folder with kStrong as the program does, and gives the recovery code.
QString protectFolder(TestProgram &program)
{
    // Runs the same checks as the window; any result but Valida gives an empty string, so the
    // callers' QVERIFY on a non-empty code fails.
    if (Protezione::checkTurnOn(program.programFolder(), kCurrent, kStrong, kStrong) != Protezione::Verifica::Valida)
        return {};
    // The progress callback, given each file name and a number, is ignored here; the outcome
    // carries the error and the recovery code.
    const Protezione::Attivazione done = Protezione::turnOn(program.programFolder(), kStrong,
                                                            [](const QString &, int) {});
    return done.error ? QString() : done.recoveryCode;
}

// The settings opened from the main menu, as the user opens them; inSettings acts on them.
void throughSettings(TestProgram &program, const std::function<void(TfrmImpostazioni *)> &inSettings)
{
    TfrmAvvio *menu = program.set().frmAvvio;
    menu->show();
    // The handler is queued before the press, because pressing the image opens the settings as a
    // modal dialog and the handler must already be waiting for it.
    ModalSeam::push([&](QDialog *dialog) { inSettings(static_cast<TfrmImpostazioni *>(dialog)); });
    pressControl(menu, QStringLiteral("imgImpostazioni"));
}

// From the settings, the protection window, which inProtection fills and presses.
void throughProtection(TfrmImpostazioni *settings, const std::function<void(TfrmProtezione *)> &inProtection)
{
    // Queued before the click, like the settings handler, since the click opens the protection
    // window modally.
    ModalSeam::push([&](QDialog *dialog) { inProtection(static_cast<TfrmProtezione *>(dialog)); });
    pointerClick(settings->btnProtezione);
}

// What a user sees of the conversion's progress window: the file names it shows while it stands
// application-modal in front.
class ProgressWatch : public QObject
{
public:
    // Filters events for the whole application, so it sees the progress dialog without ever being
    // given a pointer to it.
    ProgressWatch() { qApp->installEventFilter(this); }
    QStringList labels;

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *window = qobject_cast<QProgressDialog *>(watched);
        // A label is taken only while the dialog is visible and application-modal, and each text
        // only once, so labels lists the distinct file names in the order they showed.
        if (window && window->isVisible() && window->windowModality() == Qt::ApplicationModal
            && !labels.contains(window->labelText()))
            labels << window->labelText();
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }
};

// The recovery code window, when it shows: its code read into code, then closed.
void readCodeAndClose(QString *code)
{
    // code is captured by pointer, so the string it points to must outlive the code window.
    ModalSeam::push([code](QDialog *dialog) {
        *code = static_cast<TfrmCodiceRecupero *>(dialog)->txtCodice->text();
        // The window is closed through its own button, as a user would close it.
        pressControl(dialog, QStringLiteral("btnChiudi"));
    });
}

void fill(const QList<std::pair<QLineEdit *, QString>> &fields)
{
    // Typed in list order, so the fields are filled as a user would fill them.
    for (const auto &[field, text] : fields)
        typeText(field, text);
}
}

class TestFinestraProtezione : public QObject
{
    Q_OBJECT
private slots:
    // The settings' command says what it will do to the folder as it stands.
    void settingsCommandFollowsTheFolder_data()
    {
        QTest::addColumn<bool>("keyFile");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain folder") << false << kProtect;
        QTest::newRow("key file there") << true << kUnprotect;
    }
    void settingsCommandFollowsTheFolder()
    {
        QFETCH(bool, keyFile);
        QFETCH(QString, caption);
        TestProgram program;
        prepareFolder(program);
        // Any 200 bytes under the key file's name turn the caption, even though they are no real
        // key.
        if (keyFile)
            program.writeFile(kKeyFile, QByteArray(200, 'k'));
        QString shown;
        throughSettings(program, [&](TfrmImpostazioni *settings) { shown = settings->btnProtezione->text(); });
        QCOMPARE(shown, caption);
    }

    // The four checks before protection, in their order: each refusal is said alone, nothing is
    // asked and nothing changes, and the field at fault is emptied for the user to type again.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Blanks alone count as a wrong current password, not as a missing one.
        QTest::newRow("blank current password") << "  " << kStrong << kStrong << kWrong << "txtPasswordAttuale";
        // All of the faults are present at once, but only the first check, the current password,
        // is reported.
        QTest::newRow("wrong current, weak and unconfirmed new") << "girasole"
                                                                 << "abc"
                                                                 << "xyz" << kWrong << "txtPasswordAttuale";
        // The new password equal to the current one is refused before its missing confirmation is
        // noticed.
        QTest::newRow("new is the current one, unconfirmed")
            << kCurrent << kCurrent << "xyz" << kNotNew << "txtNuovaPassword";
        // The first-access password is refused even typed in lower case.
        QTest::newRow("new is the first-access one") << kCurrent << "cobaltogirasol"
                                                     << "cobaltogirasol" << kNotNew << "txtNuovaPassword";
        // Weakness is reported before the missing confirmation.
        QTest::newRow("weak and unconfirmed") << kCurrent << "abc123"
                                              << "xyz" << kWeak << "txtNuovaPassword";
        QTest::newRow("strong, unconfirmed")
            << kCurrent << kStrong << kStrong + "x" << MessaggiPassword::nonConfermata << "txtNuovaPassword";
        // The euro sign is beyond the Latin letters: the password is refused even though it is
        // strong and confirmed.
        QTest::newRow("strong, confirmed, beyond the Latin letters")
            << kCurrent << kStrong + QStringLiteral("€") << kStrong + QStringLiteral("€")
            << MessaggiPassword::caratteriNonAmmessi << "txtNuovaPassword";
    }
    void checksInOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestProgram program;
        prepareFolder(program);
        // Snapshots taken before, to prove below that a refusal writes nothing.
        const QByteArray credentials = program.readFile(kCredentials), archive = program.readFile(kArchive);
        bool stayed = false;
        QString emptied;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                fill({{screen->txtPasswordAttuale, current},
                      {screen->txtNuovaPassword, newPassword},
                      {screen->txtConferma, confirm}});
                pointerClick(screen->btnProteggi);
                // Read inside the handler, while the modal window is still up after the refusal.
                stayed = screen->isVisible();
                emptied = screen->focusWidget() ? screen->focusWidget()->objectName() : QString();
                // The field at fault is emptied for the user to type again.
                QCOMPARE(screen->findChild<QLineEdit *>(focus)->text(), QString());
            });
        });
        // Exactly one plain box: no confirmation was asked after the refusal.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, message}}));
        QVERIFY(stayed);
        QCOMPARE(emptied, focus);
        QVERIFY(!QFile::exists(program.path(kKeyFile)));
        QCOMPARE(program.readFile(kCredentials), credentials);
        QCOMPARE(program.readFile(kArchive), archive);
        // No wait cursor is left behind by the refusal.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The strength of the new password shows as it is typed, in the generator's words, rated as
    // the folder keeps it.
    void strengthWhileTyping()
    {
        TestProgram program;
        prepareFolder(program);
        QStringList lines;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                // Before anything is typed the strength line is empty.
                lines << screen->lblRobustezza->text();
                typeText(screen->txtNuovaPassword, QStringLiteral("abc"));
                lines << screen->lblRobustezza->text();
                // typeText adds to what the field already holds, so this reading rates "abc"
                // followed by the rest, which is why the expected line below starts with ABC-.
                typeText(screen->txtNuovaPassword, QStringLiteral("-Vela-Tramonto-Quercia-1987!"));
                lines << screen->lblRobustezza->text();
            });
        });
        QCOMPARE(lines.at(0), QString());
        // The window rates the password upper-cased, as the folder keeps it, so "abc" is rated as
        // ABC.
        QCOMPARE(lines.at(1), rigaRobustezza(estimateStrength(QStringLiteral("ABC"))));
        QCOMPARE(lines.at(2), rigaRobustezza(estimateStrength(QStringLiteral("ABC-VELA-TRAMONTO-QUERCIA-1987!"))));
        QVERIFY(lines.at(1).endsWith(QStringLiteral(", debole")));
        QVERIFY(!lines.at(2).endsWith(QStringLiteral(", debole")));
    }

    // Answered No, the question leaves every file as it was, either way, and the window open.
    void questionAnsweredNo_data()
    {
        QTest::addColumn<bool>("protectedBefore");
        QTest::newRow("turning on") << false;
        QTest::newRow("turning off") << true;
    }
    void questionAnsweredNo()
    {
        QFETCH(bool, protectedBefore);
        TestProgram program;
        prepareFolder(program);
        if (protectedBefore)
            QVERIFY(!protectFolder(program).isEmpty());
        QMap<QString, QByteArray> before;
        for (const QString &name : QDir(program.folder()).entryList(QDir::Files))
            before.insert(name, program.readFile(name));
        bool stayed = false;
        QString caption;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                // Once protected, the current password is kStrong, the one protection set.
                typeText(screen->txtPasswordAttuale, protectedBefore ? kStrong : kCurrent);
                if (!protectedBefore)
                    fill({{screen->txtNuovaPassword, kStrong}, {screen->txtConferma, kStrong}});
                // Queued before the click, so the confirmation box that the click raises is
                // answered No.
                MessageRecorder::queueAnswer(false);
                pointerClick(protectedBefore ? screen->btnTogli : screen->btnProteggi);
                stayed = screen->isVisible();
            });
            caption = settings->btnProtezione->text();
        });
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, protectedBefore ? kAskOff : kAskOn}}));
        QVERIFY(stayed);
        // No code window opened after the No.
        QCOMPARE(program.dialogs(), (QStringList{"TfrmImpostazioni", "TfrmProtezione"}));
        // The settings' caption still says what it said before.
        QCOMPARE(caption, protectedBefore ? kUnprotect : kProtect);
        QMap<QString, QByteArray> after;
        for (const QString &name : QDir(program.folder()).entryList(QDir::Files))
            after.insert(name, program.readFile(name));
        QCOMPARE(after, before);
    }

    // Protection on: the files enciphered, the recovery code shown once the window has closed,
    // the settings' command turned round. Off again with the new password, which a wrong one
    // does not do: the archive is back byte for byte.
    void turnOnAndOff()
    {
        TestProgram program;
        prepareFolder(program);
        const QByteArray archive = program.readFile(kArchive);
        QString code, captionOn;
        // Created before the settings open, so it is already filtering when the conversion's
        // progress window shows.
        ProgressWatch progress;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                fill({{screen->txtPasswordAttuale, kCurrent},
                      {screen->txtNuovaPassword, kStrong},
                      {screen->txtConferma, kStrong}});
                // Pushed inside the protection handler, before Return, so it is waiting for the
                // code window that opens after protection.
                readCodeAndClose(&code);
                QTest::keyClick(screen->txtConferma, Qt::Key_Return);  // Enter on the last field protects
            });
            captionOn = settings->btnProtezione->text();
        });
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kAskOn}}));
        QCOMPARE(program.dialogs(), (QStringList{"TfrmImpostazioni", "TfrmProtezione", "TfrmCodiceRecupero"}));
        // Seven groups of four digits or capitals joined by six dashes: 34 characters in all.
        QVERIFY2(QRegularExpression(QStringLiteral("^([0-9A-Z]{4}-){6}[0-9A-Z]{4}$")).match(code).hasMatch(),
                 qPrintable(code));
        QCOMPARE(captionOn, kUnprotect);
        QVERIFY2(progress.labels.contains(kArchive), qPrintable(progress.labels.join(u',')));
        QVERIFY(program.programFolder().isProtected());
        QVERIFY(program.readFile(kArchive) != archive);
        // The plain text of a record no longer appears in the enciphered archive.
        QVERIFY(!program.readFile(kArchive).contains("Titolo 1"));

        // Both lists are emptied so that the checks of the turning off see only its own boxes and
        // windows.
        program.boxes().clear();
        program.dialogs().clear();
        QString captionOff;
        QList<bool> newFieldsShown;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                for (QWidget *w :
                     {static_cast<QWidget *>(screen->txtNuovaPassword), static_cast<QWidget *>(screen->txtConferma),
                      static_cast<QWidget *>(screen->btnProteggi)})
                    newFieldsShown << w->isVisible();
                // On a protected folder, the new-password fields and Proteggi are hidden and Togli
                // is shown, hence four falses below.
                newFieldsShown << !screen->btnTogli->isVisible();
                typeText(screen->txtPasswordAttuale, kCurrent);
                // kCurrent is no longer the password: this gives the kWrong box and the window
                // stays open.
                QTest::keyClick(screen->txtPasswordAttuale, Qt::Key_Return);
                QVERIFY(screen->isVisible());
                typeText(screen->txtPasswordAttuale, kStrong);
                // With kStrong, Return on the only field starts the turning off; the confirmation
                // is answered by the default, as no answer is queued here.
                QTest::keyClick(screen->txtPasswordAttuale, Qt::Key_Return);
            });
            captionOff = settings->btnProtezione->text();
        });
        QCOMPARE(newFieldsShown, (QList<bool>{false, false, false, false}));
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kWrong}, {BoxKind::Confirmation, kAskOff}}));
        // No code window this time: turning off gives no recovery code.
        QCOMPARE(program.dialogs(), (QStringList{"TfrmImpostazioni", "TfrmProtezione"}));
        QCOMPARE(captionOff, kProtect);
        QVERIFY(!program.programFolder().isProtected());
        // Turned off, the archive is back byte for byte to what it was before protection.
        QCOMPARE(program.readFile(kArchive), archive);
    }

    // A new recovery code from the protection window: asked, then every file enciphered anew
    // and the new code shown; the code of before no longer opens the key file.
    void newRecoveryCode()
    {
        TestProgram program;
        prepareFolder(program);
        const QString before = protectFolder(program);
        QVERIFY(!before.isEmpty());
        // The folder is told the first code has been seen, as the code window would, before a new
        // one is asked for.
        Protezione::codeShown(program.programFolder());
        QString code;
        ProgressWatch progress;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            throughProtection(settings, [&](TfrmProtezione *screen) {
                typeText(screen->txtPasswordAttuale, kStrong);
                readCodeAndClose(&code);
                // Queued before the click, to answer Yes to the box asking for a new code.
                MessageRecorder::queueAnswer(true);
                pointerClick(screen->btnNuovoCodice);
            });
        });
        QCOMPARE(program.boxes().size(), 1);
        QCOMPARE(program.boxes().first().kind, BoxKind::Confirmation);
        QVERIFY(program.boxes().first().text.contains(QStringLiteral("nuovo codice di recupero")));
        QCOMPARE(program.dialogs(), (QStringList{"TfrmImpostazioni", "TfrmProtezione", "TfrmCodiceRecupero"}));
        QVERIFY2(progress.labels.contains(kArchive), qPrintable(progress.labels.join(u',')));
        QVERIFY(code != before && RecoveryCode::canonical(code));
        // The old code no longer opens the key file; only the new one does.
        QVERIFY(!KeyFile(program.programFolder().keyFilePath()).unlockWithCode(before));
        QVERIFY(KeyFile(program.programFolder().keyFilePath()).unlockWithCode(code));
        // The password itself stays kStrong through the new code.
        QVERIFY(Protezione::checkCurrent(program.programFolder(), kStrong));
        // No journal is left once the new code is shown.
        QVERIFY(!QFileInfo::exists(program.programFolder().journalPath()));
    }

    // A turning off cut short is asked again at the next login: yes gives a plain folder, no a
    // protected one, every record read as it was either way.
    void loginAsksAgainForATurningOffCutShort_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void loginAsksAgainForATurningOffCutShort()
    {
        QFETCH(bool, goOn);
        TestProgram program;
        prepareFolder(program);
        const QByteArray archive = program.readFile(kArchive);
        QVERIFY(!protectFolder(program).isEmpty());
        Protezione::codeShown(program.programFolder());
        // A local type, thrown from the progress callback to cut the conversion short, and caught
        // below.
        struct PowerCut
        {
        };
        try {
            Protezione::turnOff(program.programFolder(), kStrong, [](const QString &name, int) {
                // An empty name is the callback's last call, so the files are all converted but
                // the key file remains.
                if (name.isEmpty())
                    throw PowerCut{};  // every file converted, the key file still there
            });
        } catch (const PowerCut &) {
        }
        // With the key file still there, the folder still counts as protected.
        QVERIFY(program.programFolder().isProtected());
        // Locked as at a new start, so the login below is what opens the folder.
        program.programFolder().lock();
        TfrmPassword *login = program.set().frmPassword;
        login->show();
        // Queued before the login, to answer the question the login asks about the unfinished
        // turning off.
        MessageRecorder::queueAnswer(goOn);
        typeText(login->txtPassword, kStrong);
        pointerClick(login->cmdOK);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kAskOff}}));
        QVERIFY(program.set().frmAvvio->isVisible());
        // Yes leaves a plain folder with the archive exactly as before protection; No leaves it
        // protected and enciphered.
        QCOMPARE(program.programFolder().isProtected(), !goOn);
        QCOMPARE(program.readFile(kArchive) == archive, goOn);
        QVERIFY(!QFileInfo::exists(program.programFolder().journalPath()));
    }

    // A plain archive copied into a protected folder is opened only once it is protected: the
    // catalogue asks; yes protects and opens it, no leaves it as it was and the catalogue stays.
    void plainArchiveCopiedInIsAskedFor_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void plainArchiveCopiedInIsAskedFor()
    {
        QFETCH(bool, yes);
        TestProgram program;
        prepareFolder(program);
        const QByteArray plain = program.readFile(kArchive);
        QVERIFY(!protectFolder(program).isEmpty());
        Protezione::codeShown(program.programFolder());
        // The plain bytes of the archive, copied under a new name into the protected folder.
        program.writeFile(QStringLiteral("Nuovo.vlt"), plain);
        moveBetween(program.set().frmAvvio, program.set().frmApriArchivio);
        TfrmApriArchivio *catalogue = program.set().frmApriArchivio;
        const auto found = catalogue->lstFiles->findItems(QStringLiteral("Nuovo.vlt"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        catalogue->lstFiles->setCurrentItem(found.first());
        MessageRecorder::queueAnswer(yes);
        pointerClick(catalogue->btnApri);
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Confirmation, QStringLiteral("L'archivio «Nuovo» non è protetto. Proteggerlo ora?")}}));
        // Lets pending events run so that the switch of screens after the answer has taken place.
        settle();
        // Yes opens the archive's password screen; No leaves the catalogue the visible screen.
        QCOMPARE(visibleLongLivedScreen(program.set()),
                 yes ? static_cast<QWidget *>(program.set().frmArchivioPassword.get()) : catalogue);
        QCOMPARE(program.readFile(QStringLiteral("Nuovo.vlt")) == plain, !yes);
        if (yes) {
            // Reopened as records of the archive's size, the protected copy still holds the three
            // records written by prepareFolder.
            const auto file = program.programFolder().records(program.path(QStringLiteral("Nuovo.vlt")),
                                                              kArchiveRecordSize);
            file->openExisting();
            QCOMPARE(file->count(), 3);
        }
    }

    // The recovery code in a monospaced read-only field wide enough for all of it, and printed
    // on its card through the print dialog.
    void recoveryCodeScreen()
    {
        TestProgram program;
        // A fresh code with no protected folder: only the window is under test here.
        const QString code = RecoveryCode::generate();
        const QString pdf = program.path(QStringLiteral("codice.pdf"));
        // The print dialog is answered with this PDF path, so the card is printed to a file that
        // can be read back.
        PrintSeam::queueAnswer(pdf);
        bool readOnly = false, monospaced = false, whole = false, typed = false;
        QString family;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmCodiceRecupero *>(dialog);
            settle();
            QLineEdit *field = screen->txtCodice;
            readOnly = field->isReadOnly();
            family = field->font().family();
            monospaced = QFontInfo(field->font()).fixedPitch();
            // The code's width must fit inside the field's contents with 8 pixels to spare.
            whole = field->fontMetrics().horizontalAdvance(code) < field->contentsRect().width() - 8;
            QTest::keyClicks(field, QStringLiteral("X"));
            // Typing X into the read-only field must leave the code unchanged.
            typed = field->text() != code;
            pointerClick(screen->btnStampa);
            pointerClick(screen->btnChiudi);
        });
        // Shown over the login, which stands as the window behind it.
        showRecoveryCode(program.set().frmPassword, code);
        QCOMPARE(program.dialogs(), QStringList{"TfrmCodiceRecupero"});
        QVERIFY(readOnly && !typed);
        QCOMPARE(family, uiFont(QStringLiteral("Courier New"), 10).family());
        QVERIFY(monospaced);
        QVERIFY(whole);
        QCOMPARE(PrintSeam::dialogs(), 1);
        QVERIFY(program.boxes().isEmpty());
        // The printed card is checked through the PDF's title and its text.
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Title")), QStringLiteral("Codice di recupero"));
        const QString printed = Pdf::text(pdf);
        QVERIFY2(printed.contains(code), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("luogo sicuro")));
    }

    // The login offers the recovery only for a protected folder, and not while the lock shows it.
    // Turning on cut short by a power cut: the next login finishes it under the progress window
    // and shows the recovery code made before, which opens the folder.
    void loginFinishesAConversionCutShort()
    {
        TestProgram program;
        prepareFolder(program);
        // Before the cut, the plain folder opens with kCurrent.
        QCOMPARE(Sessione(program.programFolder()).checkAccess(kCurrent), Sessione::Accesso::Concesso);
        struct PowerCut
        {
        };
        try {
            // Throws at the first file, so the turning on stops at once and leaves its journal
            // behind.
            Protezione::turnOn(program.programFolder(), kStrong, [](const QString &, int) { throw PowerCut{}; });
        } catch (const PowerCut &) {
        }
        program.programFolder().lock();
        QVERIFY(QFileInfo::exists(program.programFolder().journalPath()));

        QString code;
        ProgressWatch progress;
        // Queued before the login, which finishes the conversion and then shows the code.
        readCodeAndClose(&code);
        TfrmPassword *login = program.set().frmPassword;
        login->show();
        typeText(login->txtPassword, kStrong);
        pointerClick(login->cmdOK);
        // The only modal window is the code window: the login asks nothing.
        QCOMPARE(program.dialogs(), QStringList{"TfrmCodiceRecupero"});
        QVERIFY2(progress.labels.contains(kArchive), qPrintable(progress.labels.join(u',')));
        QVERIFY(program.set().frmAvvio->isVisible());
        // The code seen, its journal goes; the code opens the folder.
        QVERIFY(!QFileInfo::exists(program.programFolder().journalPath()));
        QVERIFY(!program.readFile(kArchive).contains("Titolo 1"));
        // The code shown at the login, made before the cut, opens the key file.
        QVERIFY(KeyFile(program.programFolder().keyFilePath()).unlockWithCode(code));
    }

    void recoveryOffered_data()
    {
        QTest::addColumn<bool>("protectedFolder");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("offered");
        // The recovery button shows only for a protected folder that is not shown locked.
        QTest::newRow("plain folder") << false << false << false;
        QTest::newRow("protected folder") << true << false << true;
        QTest::newRow("protected folder, locked") << true << true << false;
    }
    void recoveryOffered()
    {
        QFETCH(bool, protectedFolder);
        QFETCH(bool, locked);
        QFETCH(bool, offered);
        TestProgram program;
        prepareFolder(program);
        if (protectedFolder)
            QVERIFY(!protectFolder(program).isEmpty());
        TfrmPassword *login = program.set().frmPassword;
        if (locked)
            login->showLocked([] {});
        else
            login->show();
        QCOMPARE(login->btnRecupero->isVisible(), offered);
        if (locked) {
            login->leaveLocked();
            login->show();
            // Once out of the locked state the same login offers the recovery.
            QVERIFY(login->btnRecupero->isVisible());
        }
    }

    // The recovery's outcomes: a wrong code or an unconfirmed password changes nothing; the right
    // code sets the new password, which opens the folder from then on, and the login stays.
    void recovery_data()
    {
        QTest::addColumn<QString>("code");  // "right": the folder's own
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("recovered");
        // typed is used as both new password and confirmation; latin adds a euro sign beyond the
        // Latin letters.
        const QString typed = QStringLiteral("Nuova-Chiave-Per-Il-2027");
        const QString latin = typed + QStringLiteral("€");
        QTest::newRow("another code") << RecoveryCode::generate() << typed << typed << kCodeWrong << false;
        // A string in the wrong form is reported like a wrong code.
        QTest::newRow("not a code") << "1234-ABCD" << typed << typed << kCodeWrong << false;
        QTest::newRow("unconfirmed") << "right" << typed << typed + "x" << MessaggiPassword::nonConfermata << false;
        QTest::newRow("beyond the Latin letters")
            << "right" << latin << latin << MessaggiPassword::caratteriNonAmmessi << false;
        // The folder's own code typed in lower case and without dashes is still accepted.
        QTest::newRow("right code, lower case, no dashes")
            << "right lower" << typed << typed << MessaggiPassword::fatto << true;
    }
    void recovery()
    {
        QFETCH(QString, code);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(bool, recovered);
        TestProgram program;
        prepareFolder(program);
        const QString folderCode = protectFolder(program);
        QVERIFY(!folderCode.isEmpty());
        Protezione::codeShown(program.programFolder());
        program.programFolder().lock();  // the recovery is made before the login
        // The markers right and right lower become the folder's real code here, known only after
        // protection.
        if (code == QStringLiteral("right"))
            code = folderCode;
        else if (code == QStringLiteral("right lower"))
            code = folderCode.toLower().remove(u'-');
        TfrmPassword *login = program.set().frmPassword;
        login->show();
        bool stayed = false;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmRecupero *>(dialog);
            // Confirmation is not enabled before anything is typed.
            QVERIFY(!screen->btnConferma->isEnabled());
            fill({{screen->txtCodice, code}, {screen->txtNuovaPassword, newPassword}, {screen->txtConferma, confirm}});
            pointerClick(screen->btnConferma);
            stayed = screen->isVisible();
        });
        // A recovery makes a new data key and a new recovery code, shown at once.
        QString newCode;
        // Only a successful recovery opens the code window, so only then is a handler queued for
        // it.
        if (recovered)
            readCodeAndClose(&newCode);
        pointerClick(login->btnRecupero);
        QCOMPARE(program.dialogs(),
                 recovered ? QStringList({"TfrmRecupero", "TfrmCodiceRecupero"}) : QStringList{"TfrmRecupero"});
        QCOMPARE(newCode.isEmpty(), !recovered);
        // Also holds when no new code was shown, since folderCode is never empty here.
        QVERIFY(newCode != folderCode);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, message}}));
        QCOMPARE(stayed, !recovered);
        // Whatever the outcome, the login stays the visible screen.
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
        QCOMPARE(Protezione::checkCurrent(program.programFolder(), newPassword), recovered);
        // A failed recovery leaves kStrong as the password; a successful one replaces it.
        QCOMPARE(Protezione::checkCurrent(program.programFolder(), kStrong), !recovered);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Nobody logged in: no key is held, and no journal is left.
        QVERIFY(!program.programFolder().keyHeld());
        QVERIFY(!QFileInfo::exists(program.programFolder().journalPath()));
        if (recovered) {
            // The folder's old code no longer opens the key file; the new one does.
            QVERIFY(!KeyFile(program.programFolder().keyFilePath()).unlockWithCode(folderCode));
            QVERIFY(KeyFile(program.programFolder().keyFilePath()).unlockWithCode(newCode));
        }
    }

    // Esc leaves each window with nothing done; Tab visits its controls in reading order.
    void keyboard_data()
    {
        QTest::addColumn<bool>("protectedFolder");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("turning on") << false
                                    << QStringList{"txtPasswordAttuale", "txtNuovaPassword", "txtConferma",
                                                   "btnProteggi", "btnAnnulla"};
        QTest::newRow("turning off") << true
                                     << QStringList{"txtPasswordAttuale", "btnNuovoCodice", "btnTogli", "btnAnnulla"};
    }
    void keyboard()
    {
        QFETCH(bool, protectedFolder);
        QFETCH(QStringList, order);
        TestProgram program;
        prepareFolder(program);
        if (protectedFolder)
            QVERIFY(!protectFolder(program).isEmpty());
        int result = -1;
        throughSettings(program, [&](TfrmImpostazioni *settings) {
            // Pushed here, not through throughProtection, so one handler serves both the plain and
            // the protected window.
            ModalSeam::push([&](QDialog *dialog) {
                settle();
                dialog->activateWindow();
                // The window must be active for key focus, Tab and Esc to reach its controls.
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                QList<QWidget *> controls;
                for (const QString &name : order)
                    controls << dialog->findChild<QWidget *>(name);
                checkTabOrder(controls);
                // Something is typed first, so that Esc is shown to discard a filled-in field too.
                typeText(dialog->findChild<QLineEdit *>(QStringLiteral("txtPasswordAttuale")), kStrong);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                // -1 if the window is still up after Esc; otherwise its dialog result.
                result = dialog->isVisible() ? -1 : dialog->result();
            });
            pointerClick(settings->btnProtezione);
        });
        // Esc closes the window rejected, with no box shown and the folder's protection unchanged.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(program.programFolder().isProtected(), protectedFolder);
    }
};

QTEST_MAIN(TestFinestraProtezione)
#include "tst_FinestraProtezione.moc"
