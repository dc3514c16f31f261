// Return on a focused push button presses it, on the long-lived screens and in the windows
// opened for one use alike.
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/Segnalati.h"
#include "attachments/schermate/AllegaCartella.h"
#include "attachments/schermate/Calendario.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Password.h"
#include "support/TestSupport.h"
#include "validators/schermate/CodFisc.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
// Shows the window, asks for it to become active and waits until it is, returning false on
// timeout; the result is nodiscard so every caller has to check it with QVERIFY.
[[nodiscard]] bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The focus check runs before the key so that a Return proves the button reacts to the keyboard; a
// failed QCOMPARE here returns only from this helper, and the calling slot goes on.
void pressReturnOn(QPushButton *button)
{
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
}
}

class TestTastoInvio : public QObject
{
    Q_OBJECT
private slots:
    // Walks from the login screen to the change-password screen and back by keyboard, then leaves
    // by Esci, which is expected to end the program.
    void loginButtons()
    {
        TestProgram program;
        TfrmPassword *login = program.set().frmPassword;
        QVERIFY(activate(login));
        pressReturnOn(login->btnCambiaPassword);
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmCambiaPassword);
        TfrmCambiaPassword *change = program.set().frmCambiaPassword;
        QVERIFY(activate(change));
        pressReturnOn(change->cmdEsci);
        // QCOMPARE needs both arguments of one type, hence the cast of the TfrmPassword pointer to
        // QWidget.
        QCOMPARE(visibleLongLivedScreen(program.set()), static_cast<QWidget *>(login));
        // The login screen must be activated again after coming back, or QApplication::focusWidget
        // would not report the button and the focus check in pressReturnOn would fail.
        QVERIFY(activate(login));
        pressReturnOn(login->cmdEsci);
        QVERIFY(program.programEnded());
    }

    // Windows for one use: Return on their closing buttons closes them.
    void closingButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("checker") << "checker";
        QTest::newRow("calendar") << "calendar";
        QTest::newRow("attachments") << "attachments";
        QTest::newRow("summary") << "summary";
    }
    void closingButtons()
    {
        QFETCH(QString, window);
        TestProgram program;
        QWidget *owner = program.set().frmArchivioPassword;
        // Declared after program, so the dialog is deleted before the program and its owner screen
        // at the end of each row.
        std::unique_ptr<QDialog> dialog;
        QPushButton *button = nullptr;
        if (window == QLatin1String("checker")) {
            auto *checker = new TfrmCodFisc(owner);
            button = checker->btnChiudi;
            dialog.reset(checker);
        } else if (window == QLatin1String("calendar")) {
            auto *calendar = new TfrmCalendario(owner);
            button = calendar->btnAnnulla;
            dialog.reset(calendar);
        } else if (window == QLatin1String("attachments")) {
            auto *attachments = new TfrmAllegaCartella(owner);
            button = attachments->btnAnnulla;
            dialog.reset(attachments);
        } else {
            auto *summary = new TfrmSegnalati(owner);
            button = summary->btnChiudi;
            dialog.reset(summary);
        }
        QVERIFY(activate(dialog.get()));
        pressReturnOn(button);
        QVERIFY(!dialog->isVisible());
    }

    // A check runs from its button too, and a disabled button stays still.
    void checkAndDisabled()
    {
        TestProgram program;
        TfrmCodFisc checker(program.set().frmArchivioPassword);
        QVERIFY(activate(&checker));
        // Five characters, fewer than sixteen, so the check raises one box; the count of 1 is then
        // the baseline for the disabled-button step.
        checker.txtCodFisc->setText(QStringLiteral("CORTO"));
        pressReturnOn(checker.btnControlla);
        QCOMPARE(program.boxes().size(), 1);
        TfrmPassword *login = program.set().frmPassword;
        QVERIFY(activate(login));
        QVERIFY(!login->cmdOK->isEnabled());
        // Qt gives no focus to a disabled widget, so pressReturnOn's focus comparison would fail
        // here; the key is sent straight to the button instead.
        login->cmdOK->setFocus();
        QTest::keyClick(login->cmdOK, Qt::Key_Return);
        // Still one box, the one from the checker, and the login screen is still shown, so the
        // disabled OK button did nothing.
        QVERIFY(program.boxes().size() == 1 && login->isVisible());
    }
};

// QTEST_MAIN builds a QApplication, which these slots need because they show and activate real
// windows.
QTEST_MAIN(TestTastoInvio)
#include "tst_TastoInvio.moc"
