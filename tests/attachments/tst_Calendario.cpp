#include "archives/ArchivioPassword.h"
#include "shell/Sessione.h"
#include "attachments/Calendario.h"
#include "records/Date.h"
#include "shell/Avvio.h"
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
    Sessione::openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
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
    void importWritesTheFieldTheTagNames_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("closed");
        QTest::newRow("creation") << "data_creazione"
                                  << "05/03/2025"
                                  << "02/02/2022" << true;
        QTest::newRow("expiry") << "data_scadenza"
                                << "01/01/2020"
                                << "05/03/2025" << true;
        QTest::newRow("other case") << "Data_Scadenza"
                                    << "01/01/2020"
                                    << "02/02/2022" << false;
        QTest::newRow("blank before") << " data_scadenza"
                                      << "01/01/2020"
                                      << "02/02/2022" << false;
        QTest::newRow("no tag") << ""
                                << "01/01/2020"
                                << "02/02/2022" << false;
    }
    void importWritesTheFieldTheTagNames()
    {
        QFETCH(QString, tag);
        QFETCH(QString, created);
        QFETCH(QString, expiry);
        QFETCH(bool, closed);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        TfrmCalendario calendar(editor);
        calendar.lblMemory->setText(tag);
        calendar.show();
        calendar.calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
        pointerClick(calendar.btnImportaData);

        QCOMPARE(editor->txtCreazione->text(), created);
        QCOMPARE(editor->txtScadenza->text(), expiry);
        QCOMPARE(calendar.isVisible(), !closed);
        QCOMPARE(calendar.result(), closed ? int(QDialog::Accepted) : int(QDialog::Rejected));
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

    void aKeyInTheExpiryFieldImportsThePickedDate()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        ModalSeam::push([](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            pointerClick(calendar->btnImportaData);
        });
        QTest::keyClick(editor->txtScadenza, Qt::Key_X);
        QCOMPARE(editor->txtScadenza->text(), QStringLiteral("05/03/2025"));
        QCOMPARE(editor->txtCreazione->text(), QStringLiteral("01/01/2020"));
    }
};

QTEST_MAIN(TestCalendario)
#include "tst_Calendario.moc"
