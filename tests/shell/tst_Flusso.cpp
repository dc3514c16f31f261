#include "ShellFixture.h"

#include "archives/schermate/ApriArchivio.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Password.h"
#include "ui/Artwork.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTest>

// The road between the long-lived screens: after every move exactly one of them is visible.
class TestFlusso : public QObject
{
    Q_OBJECT
private slots:
    void road()
    {
        TestProgram program;
        storePassword(program, QStringLiteral("COBALTOGIRASOL"));
        Schermate &set = program.set();
        set.frmPassword->show();
        QCOMPARE(visibleLongLivedScreen(set), set.frmPassword);

        pointerClick(set.frmPassword->btnCambiaPassword);
        QCOMPARE(visibleLongLivedScreen(set), set.frmCambiaPassword);

        pointerClick(set.frmCambiaPassword->cmdEsci);
        QCOMPARE(visibleLongLivedScreen(set), set.frmPassword);

        QTest::keyClicks(set.frmPassword->txtPassword, QStringLiteral("cobaltogirasol"));
        QTest::keyClick(set.frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(visibleLongLivedScreen(set), set.frmAvvio);

        pointerClick(set.frmAvvio->imgApri);
        QCOMPARE(visibleLongLivedScreen(set), set.frmApriArchivio);

        QVERIFY(program.boxes().isEmpty());
        QVERIFY(!program.programEnded());
    }

    // Closed by the window's close box, as the window system closes it, each screen the main
    // menu opens leads back to the menu; the menu itself ends the program.
    void closeBoxLeadsBack_data()
    {
        QTest::addColumn<QString>("command");  // on the main menu, "" for the menu itself
        QTest::newRow("contacts book") << "btnContatti";
        QTest::newRow("new archive") << "btnCrea";
        QTest::newRow("catalogue") << "btnApri";
        QTest::newRow("main menu") << "";
    }
    void closeBoxLeadsBack()
    {
        QFETCH(QString, command);
        TestProgram program;
        Schermate &set = program.set();
        moveBetween(set.frmPassword, set.frmAvvio);
        if (!command.isEmpty())
            pressControl(set.frmAvvio, command);
        QWidget *screen = visibleLongLivedScreen(set);
        QVERIFY(screen);
        QCOMPARE(screen == set.frmAvvio, command.isEmpty());

        QCloseEvent closing;
        QApplication::sendEvent(screen, &closing);
        settle();
        QCOMPARE(program.programEnded(), command.isEmpty());
        if (!command.isEmpty())
            QCOMPARE(visibleLongLivedScreen(set), set.frmAvvio);
        QVERIFY(program.boxes().isEmpty());
    }
};

QTEST_MAIN(TestFlusso)
#include "tst_Flusso.moc"
