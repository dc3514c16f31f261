/*
 * Tests the calendar dialog that fills a date field of the password-archive editor. Each test
 * builds its own TestProgram, opens an archive and moves from the start screen to the editor,
 * which `openEditor` leaves with two different known dates. A handler pushed on ModalSeam runs
 * when the calendar opens modally; it picks a day and closes the calendar by one of several
 * routes. After the dialog returns, the test checks which dialogs were shown and what each date
 * field now holds. Other tests check the accessible names of the calendar's parts, the Importa
 * button on a calendar with no field, and the starting day.
 */
#include "archives/schermate/ArchivioPassword.h"
#include "attachments/schermate/Calendario.h"
#include "text/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Passed to setToday so the day the calendar starts on is known in advance.
const QDate kToday(2031, 7, 15);

TfrmArchivioPassword *openEditor(TestProgram &program)
{
    // The editor is a long-lived screen taken from the program's set, so an archive must be open
    // before the editor is shown.
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    // The two fields get distinct dates, so a test can tell which one the calendar wrote into and
    // which one kept its value.
    editor->txtCreazione->setText(QStringLiteral("01/01/2020"));
    editor->txtScadenza->setText(QStringLiteral("02/02/2022"));
    return editor;
}
}

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    // The calendar opens from a date field by a key, a click on the field or the button beside
    // it; Importa, Return or Space on the day, or a double click on it, puts the picked date into
    // that field, and only there.
    void importFillsTheFieldItWasOpenedFrom_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("importer");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("expiry");
        // Each field row carries the expected final text of both fields: the picked date
        // 05/03/2025 in the field that opened the calendar, and the openEditor date in the other.
        const struct
        {
            const char *field, *button, *created, *expiry;
        } fields[] = {{"txtCreazione", "btnDataCreazione", "05/03/2025", "02/02/2022"},
                      {"txtScadenza", "btnDataScadenza", "01/01/2020", "05/03/2025"}};
        // The second and fourth routes both open by a click on the field but import differently; 2
        // fields times 4 routes make 8 rows.
        const struct
        {
            const char *opener, *importer;
        } ways[] = {{"key", "Importa"}, {"click", "Return"}, {"button", "Space"}, {"click", "double click"}};
        for (const auto &f : fields)
            for (const auto &way : ways)
                QTest::addRow("%s, %s, %s", f.field, way.opener, way.importer)
                    << f.field << (QString::fromLatin1(way.opener) == u"button" ? f.button : way.opener) << way.importer
                    << f.created << f.expiry;
    }
    void importFillsTheFieldItWasOpenedFrom()
    {
        QFETCH(QString, field);
        QFETCH(QString, opener);
        QFETCH(QString, importer);
        QFETCH(QString, created);
        QFETCH(QString, expiry);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // Assertions in the handler fail the test from inside the modal loop; the handler must
        // close the dialog, or the opening call below would never return.
        ModalSeam::push([&](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            // The day grid is the calendar widget's internal item view; it needs the focus for
            // Return and Space to reach it.
            auto *days = calendar->calAppuntamenti->findChild<QAbstractItemView *>();
            QVERIFY(days);
            days->setFocus();
            if (importer == u"Importa")
                pointerClick(calendar->btnImportaData);
            else if (importer == u"double click")
                pointerDoubleClick(days->viewport(), days->visualRect(days->currentIndex()).center());
            else
                QTest::keyClick(days, importer == u"Space" ? Qt::Key_Space : Qt::Key_Return);
            // Every import route must both close the calendar and end it as Accepted, not just
            // hide it.
            QVERIFY(!calendar->isVisible());
            QCOMPARE(calendar->result(), int(QDialog::Accepted));
        });
        auto *date = editor->findChild<QLineEdit *>(field);
        // Any printable key in the field opens the calendar; X is used here, Space elsewhere.
        if (opener == u"key")
            QTest::keyClick(date, Qt::Key_X);
        else if (opener == u"click")
            pointerClick(date);
        else
            pointerClick(editor->findChild<QWidget *>(opener));

        // Exactly one dialog was shown, and it was the calendar.
        QCOMPARE(program.dialogs(), QStringList{"TfrmCalendario"});
        QCOMPARE(editor->txtCreazione->text(), created);
        QCOMPARE(editor->txtScadenza->text(), expiry);
    }

    // A screen reader hears what each part of the calendar and each date button is for.
    void partsAreNamed()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        // Checks the accessible names of both date buttons, then the hint on the expiry field that
        // a calendar is at hand.
        QCOMPARE(editor->btnDataScadenza->accessibleName(), QStringLiteral("Scegli la data di scadenza"));
        QCOMPARE(editor->btnDataCreazione->accessibleName(), QStringLiteral("Scegli la data di creazione"));
        QVERIFY(editor->txtScadenza->accessibleDescription().contains(QStringLiteral("calendario")));
        TfrmCalendario calendar(editor);
        // These are the internal object names that QCalendarWidget gives its navigation buttons
        // and its day grid.
        for (const char *part : {"qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_monthbutton",
                                 "qt_calendar_yearbutton", "qt_calendar_calendarview"})
            QVERIFY2(!calendar.findChild<QWidget *>(QLatin1String(part))->accessibleName().isEmpty(), part);
    }

    // A calendar with nowhere to put its date keeps it: Importa leaves it open.
    void importWithNoFieldDoesNothing()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        // Built directly rather than opened from a date field, so it has no target field.
        TfrmCalendario calendar(editor);
        calendar.show();
        pointerClick(calendar.btnImportaData);
        QVERIFY(calendar.isVisible());
        // Rejected is the result a dialog has before it has been closed.
        QCOMPARE(calendar.result(), int(QDialog::Rejected));
        QCOMPARE(editor->txtScadenza->text(), QStringLiteral("02/02/2022"));
    }

    // Opened from a date field that holds a date, the calendar still starts on today.
    void opensOnTodayAndCancelChangesNothing()
    {
        TestProgram program;
        // setToday comes before openEditor so the editor sees the fixed date.
        setToday(kToday);
        TfrmArchivioPassword *editor = openEditor(program);
        QDate shownDate;
        QString monthName;
        ModalSeam::push([&](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            // The selected date and the month name are read before the handler changes the
            // selection, so they show the calendar as it opened.
            shownDate = calendar->calAppuntamenti->selectedDate();
            // Month 3 spelled "marzo" shows the calendar uses the Italian locale.
            monthName = calendar->calAppuntamenti->locale().monthName(3);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            // Annulla after a new selection must leave both fields unchanged.
            pointerClick(calendar->btnAnnulla);
        });
        QTest::keyClick(editor->txtScadenza, Qt::Key_Space);

        QCOMPARE(program.dialogs(), QStringList{"TfrmCalendario"});
        QCOMPARE(shownDate, kToday);
        QCOMPARE(monthName, QStringLiteral("marzo"));
        QCOMPARE(editor->txtScadenza->text(), QStringLiteral("02/02/2022"));
        QCOMPARE(editor->txtCreazione->text(), QStringLiteral("01/01/2020"));
    }
};

QTEST_MAIN(TestCalendario)
#include "tst_Calendario.moc"
