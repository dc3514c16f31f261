#include "archives/schermate/ArchivioPassword.h"
#include "attachments/schermate/Calendario.h"
#include "records/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QDate kToday(2031, 7, 15);

TfrmArchivioPassword *openEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    editor->txtCreazione->setText(QStringLiteral("01/01/2020"));
    editor->txtScadenza->setText(QStringLiteral("02/02/2022"));
    return editor;
}
}

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    // Importa puts the picked date into the field whose key opened the calendar, and only there.
    void importFillsTheFieldItWasOpenedFrom_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("expiry");
        QTest::newRow("creation") << "txtCreazione"
                                  << "05/03/2025"
                                  << "02/02/2022";
        QTest::newRow("expiry") << "txtScadenza"
                                << "01/01/2020"
                                << "05/03/2025";
    }
    void importFillsTheFieldItWasOpenedFrom()
    {
        QFETCH(QString, field);
        QFETCH(QString, created);
        QFETCH(QString, expiry);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        ModalSeam::push([](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            pointerClick(calendar->btnImportaData);
            QVERIFY(!calendar->isVisible());
            QCOMPARE(calendar->result(), int(QDialog::Accepted));
        });
        QTest::keyClick(editor->findChild<QLineEdit *>(field), Qt::Key_X);

        QCOMPARE(program.dialogs(), QStringList{"TfrmCalendario"});
        QCOMPARE(editor->txtCreazione->text(), created);
        QCOMPARE(editor->txtScadenza->text(), expiry);
    }

    // A calendar with nowhere to put its date keeps it: Importa leaves it open.
    void importWithNoFieldDoesNothing()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        TfrmCalendario calendar(editor);
        calendar.show();
        pointerClick(calendar.btnImportaData);
        QVERIFY(calendar.isVisible());
        QCOMPARE(calendar.result(), int(QDialog::Rejected));
        QCOMPARE(editor->txtScadenza->text(), QStringLiteral("02/02/2022"));
    }

    // Opened from a date field that holds a date, the calendar still starts on today.
    void opensOnTodayAndCancelChangesNothing()
    {
        TestProgram program;
        setToday(kToday);
        TfrmArchivioPassword *editor = openEditor(program);
        QDate shownDate;
        QString monthName;
        ModalSeam::push([&](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            shownDate = calendar->calAppuntamenti->selectedDate();
            monthName = calendar->calAppuntamenti->locale().monthName(3);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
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
