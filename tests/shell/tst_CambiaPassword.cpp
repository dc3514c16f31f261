/*
 * Drives the password-change screen the way a user reaches it, through the login screen, and
 * checks the OK button, the Return key, refusals, a completed change, write failures, closing, and
 * focus. Each slot builds a fresh TestProgram and usually stores a first password. It then opens
 * the screen with openChange, fills the three fields with fill, and presses a button. The checks
 * compare the recorded message boxes, the raw bytes of the credentials file, the field contents
 * and focus, and which long-lived screen is visible. Comparing the file's bytes before and after
 * is how a refusal is shown to write nothing.
 */
#include "ShellFixture.h"

#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Password.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Expected texts, compared word for word with the boxes the recorder keeps, so any change to the
// screen's wording must be repeated here.
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kNotLatin = QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                                         "Utilizzare soltanto lettere, cifre e simboli dell'alfabeto latino.");
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                            "della password. Si consiglia di reinstallare il software.");
const QString kDone = QStringLiteral("Modifica della password completata con successo.");

// The change screen reached the way the user reaches it: from the login screen.
TfrmCambiaPassword *openChange(TestProgram &program)
{
    // The login screen is left as a user would leave it: one refused attempt (its hidden label
    // then holds the stored password) and new text typed; closing the change screen empties both.
    TfrmPassword *login = program.set().frmPassword;
    // The login screen must be on screen for the typed keys and the click to reach its widgets.
    login->show();
    typeText(login->txtPassword, QStringLiteral("tentativo sbagliato"));
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    typeText(login->txtPassword, QStringLiteral("abc"));
    // Emptied so the box from the refused attempt above is not counted by the callers' comparisons
    // of boxes.
    program.boxes().clear();
    pointerClick(login->btnCambiaPassword);
    // The same screen object is returned on every call, which is why closingChangesNothing can
    // reopen it and check that it starts empty.
    return program.set().frmCambiaPassword;
}

// Types the three values in the screen's own field order: old password, new password,
// confirmation.
void fill(TfrmCambiaPassword *screen, const QString &oldText, const QString &newText, const QString &confirm)
{
    typeText(screen->txtPasswordOld, oldText);
    typeText(screen->txtPasswordNew, newText);
    typeText(screen->txtConferma, confirm);
}

// Reads the value kept in the credentials file and decrypts it, so a row can check which password
// survived.
QString storedPassword(const TestProgram &program) { return Decrypt(readCredential(program.programFolder())); }
}

class TestCambiaPassword : public QObject
{
    Q_OBJECT
private slots:
    // Text that is only blanks or only control characters counts as empty: "  " in the old field
    // and "\t\x01" in the confirmation both leave OK disabled.
    void okNeedsThreeFilledFields_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all filled") << "a"
                                    << "b"
                                    << "c" << true;
        QTest::newRow("old blank") << "  "
                                   << "b"
                                   << "c" << false;
        QTest::newRow("new empty") << "a"
                                   << ""
                                   << "c" << false;
        QTest::newRow("confirmation only controls") << "a"
                                                    << "b"
                                                    << "\t\x01" << false;
    }
    void okNeedsThreeFilledFields()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(bool, enabled);
        TestProgram program;
        TfrmCambiaPassword *screen = openChange(program);
        // OK starts disabled while the three fields are empty.
        QVERIFY(!screen->cmdOK->isEnabled());
        fill(screen, oldText, newText, confirm);
        QCOMPARE(screen->cmdOK->isEnabled(), enabled);
        // The click is made in every row; when OK is disabled it must show no box at all.
        pointerClick(screen->cmdOK);
        if (!enabled)
            QVERIFY(program.boxes().isEmpty());
    }

    // Return steps through the fields in a cycle; from the confirmation it wraps back to the old
    // field instead of submitting.
    void returnMovesTheFocus_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("old to new") << "txtPasswordOld"
                                    << "txtPasswordNew";
        QTest::newRow("new to confirmation") << "txtPasswordNew"
                                             << "txtConferma";
        QTest::newRow("confirmation back to old, without submitting") << "txtConferma"
                                                                      << "txtPasswordOld";
    }
    void returnMovesTheFocus()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestProgram program;
        // The password is stored in capitals and typed below in lower case. That old password is
        // accepted, so these fields would complete a change if submitted, and the unchanged file
        // proves Return did not submit.
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        const QByteArray before = program.readFile(kCredentials);
        TfrmCambiaPassword *screen = openChange(program);
        fill(screen, QStringLiteral("cobaltogirasol"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        // The fields are looked up by object name, so the names in the data rows must match the
        // widgets' object names.
        auto *field = screen->findChild<QLineEdit *>(from);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(screen->focusWidget(), screen->findChild<QLineEdit *>(to));
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(program.readFile(kCredentials), before);
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
    }

    // Each row fails one check. "cobalto" is not the stored password. "Nuova" and "nuova" differ
    // in case, because the new password and its confirmation are compared with case. The euro sign
    // falls outside Latin-1.
    void refused_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fieldsAfter");  // old, new, confirmation
        QTest::addColumn<QString>("focus");
        QTest::newRow("wrong old password")
            << "cobalto"
            << "nuova"
            << "nuova" << kOldWrong << QStringList{"", "nuova", "nuova"} << "txtPasswordOld";
        QTest::newRow("confirmation differs in ASCII case")
            << "cobaltogirasol"
            << "Nuova"
            << "nuova" << kNotConfirmed << QStringList{"cobaltogirasol", "", ""} << "txtPasswordNew";
        QTest::newRow("character outside Latin-1")
            << "cobaltogirasol" << QStringLiteral("costo€") << QStringLiteral("costo€") << kNotLatin
            << QStringList{"cobaltogirasol", "", ""} << "txtPasswordNew";
    }
    // After a refusal: exactly one plain box, the rejected fields emptied, focus on the first
    // field to retype, OK disabled again, and the file untouched.
    void refused()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QStringList, fieldsAfter);
        QFETCH(QString, focus);
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        const QByteArray before = program.readFile(kCredentials);
        TfrmCambiaPassword *screen = openChange(program);
        fill(screen, oldText, newText, confirm);
        pointerClick(screen->cmdOK);

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, message}}));
        QCOMPARE(
            (QStringList{screen->txtPasswordOld->text(), screen->txtPasswordNew->text(), screen->txtConferma->text()}),
            fieldsAfter);
        QCOMPARE(screen->focusWidget()->objectName(), focus);
        // At least one field was emptied, so the rule that OK needs three filled fields disables
        // it.
        QVERIFY(!screen->cmdOK->isEnabled());
        QCOMPARE(program.readFile(kCredentials), before);
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
    }

    // With no credentials file, any old password is refused as wrong.
    void missingFileRefusesTheOldPassword()
    {
        TestProgram program;
        TfrmCambiaPassword *screen = openChange(program);
        fill(screen, QStringLiteral("cobaltogirasol"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        pointerClick(screen->cmdOK);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kOldWrong}}));
        // The folder stays empty: neither a credentials file nor a copies folder is created.
        QVERIFY(QDir(program.folder()).isEmpty());
    }

    // Blanks around the new password are dropped before it is compared with the confirmation, and
    // ASCII letters are stored in capitals. So "  segreta" and "segreta  " both give "SEGRETA",
    // while "caffè" keeps its è and becomes "CAFFè".
    void changed_data()
    {
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks around differ") << "  segreta"
                                              << "segreta  "
                                              << "SEGRETA";
        QTest::newRow("the same password again") << "cobaltogirasol"
                                                 << "cobaltogirasol"
                                                 << "COBALTOGIRASOL";
        QTest::newRow("accented letters keep their case")
            << QStringLiteral("caffè") << QStringLiteral("caffè") << QStringLiteral("CAFFè");
    }
    void changed()
    {
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(QString, stored);
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        TfrmCambiaPassword *screen = openChange(program);
        fill(screen, QStringLiteral("cobaltogirasol"), newText, confirm);
        pointerClick(screen->cmdOK);

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kDone}}));
        // The file is rewritten whole: the [Accesso] section and one Valore line, with CRLF line
        // ends and the encrypted value as Latin-1 bytes.
        QCOMPARE(program.readFile(kCredentials), "[Accesso]\r\nValore=" + Encrypt(stored).toLatin1() + "\r\n");
        TfrmPassword *login = program.set().frmPassword;
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
        // openChange left "abc" typed in the login field; a completed change empties it.
        QCOMPARE(login->txtPassword->text(), QString());
        QCOMPARE(login->focusWidget(), login->txtPassword);
    }

    void loginAfterChange()
    {
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        TfrmCambiaPassword *screen = openChange(program);
        // The old password typed in capitals is accepted too.
        fill(screen, QStringLiteral("COBALTOGIRASOL"), QStringLiteral("Segreta1"), QStringLiteral("Segreta1"));
        pointerClick(screen->cmdOK);
        // Removes the success box, so the login attempts below are counted on their own.
        program.boxes().clear();

        TfrmPassword *login = program.set().frmPassword;
        // The replaced password is now refused.
        QTest::keyClicks(login->txtPassword, QStringLiteral("cobaltogirasol"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, QStringLiteral("Attenzione: password errata.")}}));
        // "sEGRETA1" matches the stored "SEGRETA1" because login ignores ASCII case.
        QTest::keyClicks(login->txtPassword, QStringLiteral("sEGRETA1"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        // The second attempt adds no box and opens the start screen.
        QCOMPARE(program.boxes().size(), 1);
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
    }

    // Three ways to fail. The stored value is not hexadecimal. A folder stands where the file
    // belongs. The file is valid, but writing stops at a size limit.
    void failure_data()
    {
        QTest::addColumn<QByteArray>("file");  // null: a folder stands at the file's path
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("stored value not hex") << QByteArray("[Accesso]\r\nValore=3BZZ\r\n") << false;
        QTest::newRow("folder at the path") << QByteArray() << false;
        QTest::newRow("write fails") << "[Accesso]\r\nValore=" + Encrypt(QStringLiteral("COBALTOGIRASOL")).toLatin1()
                                            + "\r\n"
                                     << true;
    }
    void failure()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, diskFull);
        TestProgram program;
        // A null QByteArray marks the row whose file path is a folder instead of a file.
        if (file.isNull())
            QVERIFY(QDir(program.folder()).mkdir(kCredentials));
        else
            program.writeFile(kCredentials, file);
        TfrmCambiaPassword *screen = openChange(program);
        fill(screen, QStringLiteral("cobaltogirasol"), QStringLiteral("una nuova password lunga"),
             QStringLiteral("una nuova password lunga"));
        {
            // A 20-byte limit is set only for the diskFull row, and the braces bound it to the
            // click on OK.
            const FileSizeLimit limit(diskFull ? 20 : RLIM_INFINITY);
            pointerClick(screen->cmdOK);
        }
        // A full disk takes the day's copy of the file first: that is said too.
        QList<ShownBox> expected{{BoxKind::Plain, kChangeError}};
        if (diskFull)
            expected.prepend({BoxKind::Warning, QStringLiteral("Attenzione: non è stato possibile fare la copia di "
                                                               "sicurezza di «unins000.dll» nella cartella "
                                                               "Copie_di_sicurezza: il file supera la dimensione "
                                                               "massima consentita.")});
        QCOMPARE(program.boxes(), expected);
        // The fields are kept and OK stays enabled, so the user can try again without retyping.
        QCOMPARE(screen->txtPasswordOld->text(), QStringLiteral("cobaltogirasol"));
        QCOMPARE(screen->txtConferma->text(), QStringLiteral("una nuova password lunga"));
        QVERIFY(screen->cmdOK->isEnabled());
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
        // The file is unchanged and is still the only file in the folder, so no partial or
        // temporary file is left beside it.
        if (!file.isNull()) {
            QCOMPARE(program.readFile(kCredentials), file);
            QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{kCredentials});
        }
        // Decrypting the file still gives the old password.
        if (diskFull)
            QCOMPARE(storedPassword(program), QStringLiteral("COBALTOGIRASOL"));
    }

    // Leaving with the exit button writes nothing and puts the login screen back as it was when
    // first shown.
    void closingChangesNothing()
    {
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        const QByteArray before = program.readFile(kCredentials);
        TfrmPassword *login = program.set().frmPassword;
        login->show();
        QTest::keyClicks(login->txtPassword, QStringLiteral("scritta prima"));
        // There is no refused attempt first, unlike openChange: only typed text is left on the
        // login screen.
        pointerClick(login->btnCambiaPassword);
        TfrmCambiaPassword *screen = program.set().frmCambiaPassword;
        fill(screen, QStringLiteral("cobaltogirasol"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        pointerClick(screen->cmdEsci);

        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(program.readFile(kCredentials), before);
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
        QCOMPARE(login->txtPassword->text(), QString());
        QVERIFY(!login->cmdOK->isEnabled());
        QCOMPARE(login->focusWidget(), login->txtPassword);

        // Shown again, the screen starts empty.
        pointerClick(login->btnCambiaPassword);
        // The three texts are joined, so one comparison proves that all three are empty.
        QCOMPARE(screen->txtPasswordOld->text() + screen->txtPasswordNew->text() + screen->txtConferma->text(),
                 QString());
        QVERIFY(!screen->cmdOK->isEnabled());
        QCOMPARE(screen->focusWidget(), screen->txtPasswordOld);
    }

    void focusFramesAndOrder()
    {
        TestProgram program;
        TfrmCambiaPassword *screen = openChange(program);
        // The window keeps its fixed size.
        QCOMPARE(screen->size(), QSize(411, 418));
        // Focus changes only produce focus events in an active window, and the frames below depend
        // on them.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        // Filling all fields enables OK, and only an enabled OK is part of the tab chain checked
        // next.
        fill(screen, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        checkTabOrder(
            {screen->txtPasswordOld, screen->txtPasswordNew, screen->txtConferma, screen->cmdEsci, screen->cmdOK});
        // Each edit paired with the frame drawn around it.
        const QList<QPair<QLineEdit *, QWidget *>> frames = {{screen->txtPasswordOld, screen->effPasswordOld},
                                                             {screen->txtPasswordNew, screen->effPasswordNew},
                                                             {screen->txtConferma, screen->effConferma}};
        // Focusing each edit in turn must show its own frame and hide the other two.
        for (const auto &[focused, _] : frames) {
            focused->setFocus();
            for (const auto &[edit, frame] : frames)
                QCOMPARE(frame->isVisible(), edit == focused);
        }
    }
};

QTEST_MAIN(TestCambiaPassword)
#include "tst_CambiaPassword.moc"
