/*
 * Drives the main menu of a TestProgram. Every command picture, button and "app" control opens its
 * screen, the exit icon and the close box end the program, and the help, information and notice
 * windows open over the menu with their caption, size, text and links. A dialog is handled by a
 * lambda queued with ModalSeam::push before the press that opens it. The test then compares what
 * the program recorded: dialog class names, message boxes and opened commands.
 */
#include "ShellFixture.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/CreaArchivio.h"
#include "contacts/schermate/Clienti.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/Info.h"
#include "shell/schermate/Splash.h"
#include "ui/Creatore.h"
#include "ui/Guida.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Shows the menu without waiting for it to be exposed, and returns it so the caller can press its
// controls.
TfrmAvvio *showMenu(TestProgram &program)
{
    TfrmAvvio *menu = program.set().frmAvvio;
    menu->show();
    return menu;
}

// The link labels are checked through their palette's WindowText colour, which is read before,
// during and after a press.
QColor textColour(QWidget *widget) { return widget->palette().color(QPalette::WindowText); }
}

class TestAvvio : public QObject
{
    Q_OBJECT
private slots:
    // Three prefixes times three commands make nine rows, so the same command reached by picture,
    // button or "app" control must reach the same screen; for example, "btnCrea" leads to
    // TfrmCreaArchivio.
    void groupCommands_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("target");
        for (const char *prefix : {"img", "btn", "app"}) {
            const QString p = QString::fromLatin1(prefix);
            QTest::newRow(qPrintable(p + "Contatti")) << p + "Contatti"
                                                      << "TfrmClienti";
            QTest::newRow(qPrintable(p + "Crea")) << p + "Crea"
                                                  << "TfrmCreaArchivio";
            QTest::newRow(qPrintable(p + "Apri")) << p + "Apri"
                                                  << "TfrmApriArchivio";
        }
    }
    void groupCommands()
    {
        QFETCH(QString, picture);
        QFETCH(QString, target);
        TestProgram program;
        TfrmAvvio *menu = showMenu(program);
        pressControl(menu, picture);
        // Success means the long-lived screen left visible has the target's class name, and no
        // dialog opened on the way.
        QWidget *visible = visibleLongLivedScreen(program.set());
        QVERIFY(visible);
        QCOMPARE(QString::fromLatin1(visible->metaObject()->className()), target);
        QVERIFY(program.dialogs().isEmpty());
    }

    void ending_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("exit icon") << false;
        QTest::newRow("close box") << true;
    }
    void ending()
    {
        QFETCH(bool, byCloseBox);
        TestProgram program;
        TfrmAvvio *menu = showMenu(program);
        // Showing the menu alone must not end the program, so the check after the action tells the
        // two states apart.
        QVERIFY(!program.programEnded());
        if (byCloseBox)
            menu->close();
        else
            pressControl(menu, QStringLiteral("imgEsci"));
        QVERIFY(program.programEnded());
    }

    void siteStrip()
    {
        TestProgram program;
        pressControl(showMenu(program), QStringLiteral("imgSito"));
        // The site strip opens only the site address, as the sole entry in program.opened().
        QCOMPARE(program.opened(), QStringList{Creatore::webSite});
    }

    void helpTwice()
    {
        TestProgram program;
        TfrmAvvio *menu = showMenu(program);
        QStringList titles, texts;
        // One handler is pushed per press; each closes its help window with btnChiudi, so the
        // second press opens it again.
        for (int i = 0; i < 2; ++i)
            ModalSeam::push([&](QDialog *dialog) {
                auto *help = qobject_cast<TfrmGuida *>(dialog);
                QVERIFY(help);
                QCOMPARE(help->parent(), menu);
                titles << help->lblTitolo->text();
                texts << help->txtGuida->text();
                pointerClick(help->btnChiudi);
            });
        pressControl(menu, QStringLiteral("imgGuida"));
        pressControl(menu, QStringLiteral("imgGuida"));

        QCOMPARE(program.dialogs(), (QStringList{"TfrmGuida", "TfrmGuida"}));
        QCOMPARE(titles, (QStringList{"Uno sguardo a Chiavaro.", "Uno sguardo a Chiavaro."}));
        const QStringList paragraphs = Guida::mainParagraphs(SettingsFile::kDefaultLockMinutes);
        QVERIFY(!paragraphs.isEmpty());
        // The expected text is the main paragraphs for the default lock minutes, joined by a blank
        // line (CR LF CR LF).
        const QString full = paragraphs.join(QStringLiteral("\r\n\r\n"));
        QCOMPARE(texts, (QStringList{full, full}));
        // After both closings, no QDialog remains a child of the menu, and the menu is still the
        // visible screen.
        QVERIFY(menu->findChildren<QDialog *>().isEmpty());
        QCOMPARE(visibleLongLivedScreen(program.set()), menu);
    }

    void helpTopicText()
    {
        // Each paragraph must be non-empty, already trimmed and a single line, so joining with CR
        // LF pairs gives paragraphs separated by exactly one blank line.
        const QStringList paragraphs = Guida::mainParagraphs(SettingsFile::kDefaultLockMinutes);
        for (const QString &p : paragraphs) {
            QVERIFY(!p.isEmpty());
            QVERIFY2(p == p.trimmed() && !p.contains(u'\n') && !p.contains(u'\r'), qPrintable(p));
        }
        const QString text = paragraphs.join(u'\n');
        QVERIFY(text.contains(QStringLiteral("\"cobaltogirasol\"")));
        QVERIFY(text.contains(QStringLiteral("\"Crea nuovo archivio PW\"")));
        QVERIFY(text.contains(QStringLiteral("\"Apri archivio PW esistente\"")));
        QVERIFY(Guida::archiveParagraphs().first().contains(QStringLiteral("\"Crea nuovo archivio PW\"")));
    }

    void windowLinks_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("command");
        // The expected mail command is a quoted mailto address with the subject and body in it;
        // the quotes belong to the compared string.
        const QString mail = QStringLiteral("\"mailto:") + Creatore::email
                             + QStringLiteral("?subject=Software Chiavaro&body=Salve, desidererei avere le seguenti "
                                              "informazioni sul software in oggetto:\"");
        QTest::newRow("information, link") << "imgInfo"
                                           << "TfrmInfo"
                                           << "lnkWeb" << mail;
        QTest::newRow("information, envelope") << "imgInfo"
                                               << "TfrmInfo"
                                               << "imgEmail" << mail;
        QTest::newRow("notice, link") << "imgCopyright"
                                      << "TfrmSplash"
                                      << "lnkWeb" << Creatore::webSite;
        QTest::newRow("notice, globe") << "imgCopyright"
                                       << "TfrmSplash"
                                       << "imgWeb" << Creatore::webSite;
        // The program folder of the test is filled in by the test.
        QTest::newRow("help, link") << "imgGuida"
                                    << "TfrmGuida"
                                    << "lnkWeb"
                                    << "\"%1Guida.pdf\"";
        QTest::newRow("help, PDF icon") << "imgGuida"
                                        << "TfrmGuida"
                                        << "imgPDF"
                                        << "\"%1Guida.pdf\"";
    }
    void windowLinks()
    {
        QFETCH(QString, opener);
        QFETCH(QString, windowClass);
        QFETCH(QString, pressed);
        QFETCH(QString, command);
        TestProgram program;
        // arg puts program.folder() in place of %1, so the help rows expect the quoted path of
        // Guida.pdf inside that folder.
        if (command.contains(QStringLiteral("%1")))
            command = command.arg(program.folder());
        TfrmAvvio *menu = showMenu(program);
        QColor whileDown, afterUp;
        bool closed = false;
        ModalSeam::push([&](QDialog *dialog) {
            QCOMPARE(dialog->parent(), menu);
            auto *link = dialog->findChild<QWidget *>(QStringLiteral("lnkWeb"));
            auto *target = dialog->findChild<QWidget *>(pressed);
            QVERIFY(link && target);
            // The link starts dark blue (0xFF00008B as ARGB), turns orange (0xFFFFA500) while the
            // button is held, and is blue again after release. Nothing is opened before the
            // release.
            QCOMPARE(textColour(link), QColor(0xFF00008B));
            // The button held down on the link, then let go at the same point, as a pointer does.
            const QPoint at = target->mapTo(dialog, target->rect().center());
            // Press and release go to the dialog's window at the target's centre mapped into
            // dialog coordinates, so the target can be the link or the icon next to it.
            QTest::mousePress(dialog->windowHandle(), Qt::LeftButton, {}, at);
            whileDown = textColour(link);
            QVERIFY(program.opened().isEmpty());
            QTest::mouseRelease(dialog->windowHandle(), Qt::LeftButton, {}, at);
            afterUp = textColour(link);
            pointerClick(dialog->findChild<QPushButton *>(QStringLiteral("btnChiudi")));
            // Whether the close button hid the dialog is recorded here and checked only after the
            // modal call has returned.
            closed = !dialog->isVisible();
        });
        pressControl(menu, opener);

        // Each row must open exactly one dialog, of the row's class, and run exactly one command.
        QCOMPARE(program.dialogs(), QStringList{windowClass});
        QCOMPARE(whileDown, QColor(0xFFFFA500));
        QCOMPARE(afterUp, QColor(0xFF00008B));
        QCOMPARE(program.opened(), QStringList{command});
        QVERIFY(closed);
        QVERIFY(menu->findChildren<QDialog *>().isEmpty());
    }

    void auxiliaryWindows_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::newRow("information") << "imgInfo"
                                     << " Informazioni su Chiavaro" << QSize(473, 579);
        QTest::newRow("notice") << "imgCopyright" << QStringLiteral(" Chiavaro - ") + Creatore::authorship
                                << QSize(661, 467);
        QTest::newRow("help") << "imgGuida"
                              << " Guida all'utilizzo del software" << QSize(670, 572);
    }
    void auxiliaryWindows()
    {
        QFETCH(QString, opener);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        TestProgram program;
        QString shownCaption;
        QSize shownSize;
        // The handler only records the title and size of the dialog as it is shown; it presses
        // nothing.
        ModalSeam::push([&](QDialog *dialog) {
            shownCaption = dialog->windowTitle();
            shownSize = dialog->size();
        });
        pressControl(showMenu(program), opener);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownSize, size);
    }
};

// QTEST_MAIN is used because these slots need widgets, unlike the GUI-less mains of the record
// tests.
QTEST_MAIN(TestAvvio)
#include "tst_Avvio.moc"
