/*
 * Drives the login screen of a TestProgram the way a user would. A password is stored with
 * storePassword, text is typed into txtPassword and sent with Return or a click on cmdOK. Each
 * test then reads the message boxes shown, the long-lived screen left visible, the field's text
 * and whether OK is enabled. Other tests cover the first-access line, the order in which screens
 * are built around the login's first paint, the banner image, and the focus frame and tab order.
 * Every test, and every run inside check, makes its own TestProgram, so no state passes from one
 * to the next.
 */
#include "ShellFixture.h"

#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/Password.h"
#include "ui/Artwork.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Compared whole against the box text, so any change to the screen's wording must be made here
// too.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
// Expected when the credentials file is there but cannot be read or decoded, as in the rows of
// unreadableCredential.
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                          "password. Si consiglia di reinstallare il software.");

// Only shows the screen without waiting for it to be exposed; tests that need it painted or active
// wait for that themselves.
TfrmPassword *showLogin(TestProgram &program)
{
    TfrmPassword *login = program.set().frmPassword;
    login->show();
    return login;
}

// Notes how many screens there are when the login is first painted.
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(Schermate &set, QWidget *login) : m_set(set) { login->installEventFilter(this); }
    // Stays -1 until the first paint. The check on a negative value keeps later paints from
    // overwriting the count.
    qsizetype screensAtFirstPaint = -1;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && screensAtFirstPaint < 0)
            screensAtFirstPaint = m_set.built().size();
        // Returning false lets the paint still reach the login.
        return false;
    }

private:
    // Held by reference, so the watcher must not outlive the program's set.
    Schermate &m_set;
};

// check uses both ways to send, and both must give the same outcome.
void submit(TfrmPassword *login, bool byReturn)
{
    if (byReturn)
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    else
        pointerClick(login->cmdOK);
}
}

class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same text") << "COBALTOGIRASOL"
                                   << "COBALTOGIRASOL" << true;
        // Together with the two rows below, this shows case is folded only for ASCII letters:
        // «caffè» fails against «CAFFÈ», while «caffÈ» passes because only its ASCII part differs
        // in case.
        QTest::newRow("ASCII case ignored") << "COBALTOGIRASOL"
                                            << "cobaltoGirasol" << true;
        QTest::newRow("accented letter in another case") << QStringLiteral("CAFFÈ") << QStringLiteral("caffè") << false;
        QTest::newRow("accented letter in the same case") << QStringLiteral("CAFFÈ") << QStringLiteral("caffÈ") << true;
        QTest::newRow("spaces around") << "COBALTOGIRASOL"
                                       << "  cobaltogirasol  " << true;
        // Tabs, controls and CR are trimmed from both ends like spaces; the space inside the next
        // row's text is not.
        QTest::newRow("control characters around") << "COBALTOGIRASOL"
                                                   << "\t\x01"
                                                      "cobaltogirasol\x1f\r"
                                                   << true;
        QTest::newRow("space inside counts") << "COBALTOGIRASOL"
                                             << "cobalto girasol" << false;
        QTest::newRow("a prefix is not enough") << "COBALTOGIRASOL"
                                                << "cobalto" << false;
        // The stored value is trimmed too, so " ABC\t" matches "abc".
        QTest::newRow("stored value with blanks") << " ABC\t"
                                                  << "abc" << true;
    }
    void check()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // A fresh TestProgram per way, since a first run leaves the main menu showing or the OK
        // button disabled.
        for (const bool byReturn : {true, false}) {
            TestProgram program;
            storePassword(program, stored);
            TfrmPassword *login = showLogin(program);
            typeText(login->txtPassword, typed);
            QVERIFY(login->cmdOK->isEnabled());
            submit(login, byReturn);

            if (accepted) {
                QVERIFY(program.boxes().isEmpty());
                QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
                // The field is emptied on success as well, so the typed password is not left in a
                // widget.
                QCOMPARE(login->txtPassword->text(), QString());
            } else {
                QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kWrong}}));
                QCOMPARE(visibleLongLivedScreen(program.set()), login);
                QCOMPARE(login->txtPassword->text(), QString());
                // After a refusal the field is empty, so OK stays disabled until a character is
                // typed. Focus goes back to the field, so that character lands there directly.
                QVERIFY(!login->cmdOK->isEnabled());
                QCOMPARE(login->focusWidget(), login->txtPassword);
                QTest::keyClicks(login->txtPassword, QStringLiteral("x"));
                QVERIFY(login->cmdOK->isEnabled());
            }
        }
    }

    // Once the main menu shows, no control of any screen holds the access password, as typed,
    // as stored or enciphered.
    void noWidgetKeepsThePassword()
    {
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        TfrmPassword *login = showLogin(program);
        // Builds every remaining screen first, so that all their widgets exist when they are
        // searched.
        while (program.set().buildNext()) {
        }
        typeText(login->txtPassword, QStringLiteral("cobaltoGirasol"));
        submit(login, true);
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        // Only line edits, labels and plain text edits give text. Every other widget leaves it
        // empty, which contains no secret.
        for (QWidget *widget : QApplication::allWidgets()) {
            QString text;
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                text = edit->text();
            else if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
                text = memo->toPlainText();
            // The search ignores case, and the third secret is the form stored in the credentials
            // file.
            for (const QString &secret : {QStringLiteral("COBALTOGIRASOL"), QStringLiteral("cobaltoGirasol"),
                                          Encrypt(QStringLiteral("COBALTOGIRASOL"))})
                QVERIFY2(!text.contains(secret, Qt::CaseInsensitive), qPrintable(widget->objectName()));
        }
    }

    // While the password is still the first-access one, a line under the field says where it
    // is told; never on the locked session's login, never once the password has changed.
    void firstAccessLine_data()
    {
        QTest::addColumn<QByteArray>("credentials");  // the file's bytes; empty: no file
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("shown");
        // INI bytes with the enciphered COBALTOGIRASOL, the value the rows treat as the
        // first-access password.
        const QByteArray first = "[Accesso]\r\nValore=" + Encrypt(QStringLiteral("COBALTOGIRASOL")).toLatin1() + "\r\n";
        const QByteArray other = "[Accesso]\r\nValore=" + Encrypt(QStringLiteral("ROSSO1")).toLatin1() + "\r\n";
        QTest::newRow("first-access password") << first << false << true;
        QTest::newRow("first-access password, session locked") << first << true << false;
        QTest::newRow("password changed") << other << false << false;
        QTest::newRow("no credentials file") << QByteArray() << false << false;
        // The stored value cannot be decoded, so the line is not shown.
        QTest::newRow("unreadable credentials") << QByteArray("[Accesso]\r\nValore=ZZ\r\n") << false << false;
    }
    void firstAccessLine()
    {
        QFETCH(QByteArray, credentials);
        QFETCH(bool, locked);
        QFETCH(bool, shown);
        TestProgram program;
        if (!credentials.isEmpty())
            program.writeFile(kCredentials, credentials);
        TfrmPassword *login = program.set().frmPassword;
        if (locked)
            login->showLocked([] {});
        else
            login->show();
        QCOMPARE(login->lblPrimoAccesso->isVisible(), shown);
        // The text is fixed and is checked even when the line is hidden.
        QCOMPARE(login->lblPrimoAccesso->text(),
                 QStringLiteral("Primo accesso: la password iniziale è scritta nella guida, il file Guida.pdf nella "
                                "cartella del programma."));
        // A screen reader hears the line with the field.
        QCOMPARE(login->txtPassword->accessibleDescription().contains(login->lblPrimoAccesso->text()), shown);
        if (!shown)
            return;
        // Changed, the password is no longer told anywhere: the line goes when the login shows again.
        login->hide();
        // The current password is given in lower case and is still accepted, the same case folding
        // as the login.
        QCOMPARE(
            Sessione(program.programFolder())
                .changePassword(QStringLiteral("cobaltogirasol"), QStringLiteral("rosso1"), QStringLiteral("rosso1")),
            Sessione::Cambio::Fatto);
        login->show();
        QVERIFY(!login->lblPrimoAccesso->isVisible());
    }

    void blankFieldDoesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "    ";
        // Every row trims to nothing, so Return and the click both do nothing, and the field keeps
        // exactly what was typed.
        QTest::newRow("tabs and controls") << "\t \x01\x1f";
    }
    void blankFieldDoesNothing()
    {
        QFETCH(QString, typed);
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        QVERIFY(!login->cmdOK->isEnabled());
        typeText(login->txtPassword, typed);
        QVERIFY(!login->cmdOK->isEnabled());
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        pointerClick(login->cmdOK);
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(login->txtPassword->text(), typed);
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
    }

    void okFollowsTheText()
    {
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        // " a" enables OK. Backspace leaves " ", which trims to empty and disables it again.
        QTest::keyClicks(login->txtPassword, QStringLiteral(" a"));
        QVERIFY(login->cmdOK->isEnabled());
        QTest::keyClick(login->txtPassword, Qt::Key_Backspace);
        QVERIFY(!login->cmdOK->isEnabled());
    }

    void noCredentialsFileRefusesEverything()
    {
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        QTest::keyClicks(login->txtPassword, QStringLiteral("cobaltogirasol"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kWrong}}));
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
        // Refused, and the folder stays empty: the login creates no credentials file.
        QVERIFY(QDir(program.folder()).isEmpty());
    }

    void unreadableCredential_data()
    {
        QTest::addColumn<QByteArray>("file");  // null: a folder stands at the file's path
        QTest::newRow("pair of letters") << QByteArray("[Accesso]\r\nValore=3B94ZZ\r\n");
        QTest::newRow("second digit not hex") << QByteArray("[Accesso]\r\nValore=0g\r\n");
        QTest::newRow("folder at the path") << QByteArray();
    }
    void unreadableCredential()
    {
        QFETCH(QByteArray, file);
        TestProgram program;
        // A folder at the file's path makes reading the file fail.
        if (file.isNull())
            QVERIFY(QDir(program.folder()).mkdir(kCredentials));
        else
            program.writeFile(kCredentials, file);
        TfrmPassword *login = showLogin(program);
        QTest::keyClicks(login->txtPassword, QStringLiteral("cobaltogirasol"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kReadError}}));
        // Unlike a wrong password, a read error keeps the typed text and leaves OK enabled.
        QCOMPARE(login->txtPassword->text(), QStringLiteral("cobaltogirasol"));
        QVERIFY(login->cmdOK->isEnabled());
        QCOMPARE(visibleLongLivedScreen(program.set()), login);
    }

    void esciEndsTheProgram()
    {
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        pointerClick(login->cmdEsci);
        QVERIFY(program.programEnded());
        QVERIFY(!login->isVisible());
    }

    // The login is painted while it is the only screen; the other long-lived screens follow
    // right after it, and no screen made per use exists before it opens.
    void startUpOrder()
    {
        TestProgram program;
        Schermate &set = program.set();
        QWidget *login = set.frmPassword;
        // Before anything is shown, the login is the only screen built.
        QCOMPARE(set.built(), QList<QWidget *>{login});
        FirstPaintWatcher watcher(set, login);
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        // The other six long-lived screens are built after the login is shown; the watcher proves
        // none existed at its first paint.
        QTRY_COMPARE(set.built().size(), 7);
        QCOMPARE(watcher.screensAtFirstPaint, 1);
        // Every top-level window besides popups must be a built screen, so no screen made per use
        // exists yet.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->windowType() != Qt::Popup)  // the lists of the combo boxes
                QVERIFY2(set.built().contains(window), window->metaObject()->className());
        QCOMPARE(visibleLongLivedScreen(set), login);
    }

    // The login's banner comes drawn by the build, pixel for pixel the banner drawn at run time;
    // a banner the program does not carry is drawn.
    void bannerAsDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("carried");
        // Only this exact size and subtitle is carried. One letter in another case, or one pixel
        // less of width, is not.
        QTest::newRow("the login's") << 356 << 120 << QStringLiteral("Accesso riservato") << true;
        QTest::newRow("another subtitle") << 356 << 120 << QStringLiteral("Accesso riservatO") << false;
        QTest::newRow("another size") << 355 << 120 << QStringLiteral("Accesso riservato") << false;
    }
    void bannerAsDrawn()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, subtitle);
        QFETCH(bool, carried);
        QCOMPARE(!Artwork::prebuiltBanner(width, height, subtitle).isNull(), carried);
        const QImage drawn = Artwork::drawBanner(width, height, subtitle).toImage();
        // Whether carried or not, banner gives pixel for pixel what drawBanner gives.
        QCOMPARE(Artwork::banner(width, height, subtitle).toImage(), drawn);
    }
    void loginShowsTheCarriedBanner()
    {
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        QCOMPARE(login->imgLogo->pixmap().toImage(),
                 Artwork::prebuiltBanner(356, 120, QStringLiteral("Accesso riservato")).toImage());
    }

    void focusFrameAndOrder()
    {
        TestProgram program;
        TfrmPassword *login = showLogin(program);
        QCOMPARE(login->focusWidget(), login->txtPassword);
        // The frame is checked once the window is active.
        login->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(login));
        QVERIFY(login->effPassword->isVisible());
        // The frame is the field grown by 4 pixels on each side: a field at (10,20) sized 100×30
        // gives a frame at (6,16) sized 108×38.
        QCOMPARE(login->effPassword->geometry(), login->txtPassword->geometry().adjusted(-4, -4, 4, 4));
        QTest::keyClicks(login->txtPassword, QStringLiteral("a"));
        // "a" is typed first so OK is enabled and takes its place in the tab order.
        checkTabOrder({login->txtPassword, login->cmdOK, login->cmdEsci, login->btnCambiaPassword});
        QVERIFY(login->effPassword->isVisible());
        // Another window coming to the front leaves the field its focus, and so its frame.
        {
            // Lives only in this block, so it is gone before the login is activated again.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(login->effPassword->isVisible());
        }
        login->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(login));
        // Tab moves focus to OK, and the frame goes with it.
        QTest::keyClick(login->txtPassword, Qt::Key_Tab);
        QVERIFY(!login->effPassword->isVisible());
        // The login keeps a fixed size.
        QCOMPARE(login->size(), QSize(388, 405));
    }
};

QTEST_MAIN(TestPassword)
#include "tst_Password.moc"
