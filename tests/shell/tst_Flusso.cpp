#include "ShellFixture.h"

#include "archives/ApriArchivio.h"
#include "ui/Aspetto.h"
#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Password.h"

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
};

QTEST_MAIN(TestFlusso)
#include "tst_Flusso.moc"
