// The user name and the password copied from the password editor stay on the clipboard for a
// while only, marked for clipboard managers not to keep them; what the user copies since is
// left alone. The hint strip tells what became of the copy.
#include "archives/schermate/ArchivioPassword.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"
#include "ui/Appunti.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

class TestAppunti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("CHIAVARO_APPUNTI_SECONDI", "1"); }

    // Once the copy is gone the strip says so, if it still tells of the copy: emptied after the
    // wait or at the lock (and at the end, which empties as the lock does); back to its first
    // hint when the user copied something else meanwhile, which stays; a newer hint stays.
    void copiedForAWhile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("meanwhile");  // "", "own copy", "hint", "lock"
        QTest::addColumn<QString>("strip");      // after the copy has gone; empty: the newer hint
        const QString emptied = QStringLiteral("Gli appunti sono stati svuotati.");
        QTest::newRow("password") << "btnCopiaPassword"
                                  << "txtPassword"
                                  << "" << emptied;
        QTest::newRow("user name") << "btnCopiaUtente"
                                   << "txtUtente"
                                   << "" << emptied;
        QTest::newRow("the user's own copy stays") << "btnCopiaPassword"
                                                   << "txtPassword"
                                                   << "own copy"
                                                   << "Pronto per archiviare una nuova scheda...";
        QTest::newRow("a newer hint stays") << "btnCopiaPassword"
                                            << "txtPassword"
                                            << "hint" << QString();
        QTest::newRow("emptied by the lock") << "btnCopiaUtente"
                                             << "txtUtente"
                                             << "lock" << emptied;
    }
    void copiedForAWhile()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, meanwhile);
        QFETCH(QString, strip);
        TestProgram program;
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
        moveBetween(program.set().frmAvvio, editor);
        editor->findChild<QLineEdit *>(field)->setText(QStringLiteral("S3gret@ €"));
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();

        pressControl(editor, button);
        QCOMPARE(clipboard->text(), QStringLiteral("S3gret@ €"));
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        QCOMPARE(editor->panInfo->text(), QStringLiteral("Copiato negli appunti: verrà cancellato tra 1 secondi."));
        if (meanwhile == QLatin1String("own copy")) {
            clipboard->setText(QStringLiteral("il mio testo"));
        } else if (meanwhile == QLatin1String("hint")) {
            QEvent enter(QEvent::Enter);  // the pointer comes onto a command
            QApplication::sendEvent(editor->cmdSalva, &enter);
            strip = editor->panInfo->text();
            QVERIFY(!strip.startsWith(QStringLiteral("Copiato")));
        } else if (meanwhile == QLatin1String("lock")) {
            Appunti::forgetSecret();
            QCOMPARE(clipboard->text(), QString());
            QCOMPARE(editor->panInfo->text(), strip);
        }
        QTest::qWait(1500);
        QCOMPARE(clipboard->text(),
                 meanwhile == QLatin1String("own copy") ? QStringLiteral("il mio testo") : QString());
        QCOMPARE(editor->panInfo->text(), strip);
    }

    // A password shown in clear and selected with the pointer goes to the system's selection
    // (X's middle-click paste): it leaves it after the same wait, and only while it is the
    // password; a masked field never gives its text.
    void aRevealedPasswordLeavesTheSelection()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("this display has no selection clipboard (run under X to try it)");
        TestProgram program;
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
        moveBetween(program.set().frmAvvio, editor);
        editor->txtPassword->setText(QStringLiteral("S3gret@ €"));
        pressControl(editor, QStringLiteral("btnPassword"));
        QCOMPARE(editor->txtPassword->echoMode(), QLineEdit::Normal);
        const QRect field = editor->txtPassword->rect();
        QTest::mousePress(editor->txtPassword, Qt::LeftButton, {}, QPoint(2, field.center().y()));
        QTest::mouseMove(editor->txtPassword, QPoint(field.right() - 2, field.center().y()));
        QTest::mouseRelease(editor->txtPassword, Qt::LeftButton, {}, QPoint(field.right() - 2, field.center().y()));
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("S3gret@ €"));
        QTest::qWait(1500);
        QCOMPARE(clipboard->text(QClipboard::Selection), QString());
    }

    // The two new buttons leave the editor within its restored size.
    void theEditorStillFits()
    {
        TestProgram program;
        const QSize least = program.set().frmArchivioPassword->minimumSizeHint();
        QVERIFY2(least.width() <= 1016 && least.height() <= 713,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }
};

QTEST_MAIN(TestAppunti)
#include "tst_Appunti.moc"
