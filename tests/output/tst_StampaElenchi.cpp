// Printing a result list: what reaches the paper, read back from the PDF the print dialog's
// answer writes.
#include "PdfFixture.h"
#include "shell/Sessione.h"

#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/Segnalati.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>

namespace {
// The archive file that writeExpired fills and printSummary opens; cancellingPrintsNothing expects
// it to be the only file left in the folder.
const QString kArchive = QStringLiteral("Archivio.vlt");

// Writes count records back to back, each TSchedaPassword::Size bytes. Titles are zero-padded to
// three digits (1 gives "[Sito] 001") so the PDF search can find each one. The 2020 expiry falls
// before the date printedList sets. A count of 0 writes an empty archive.
void writeExpired(TestProgram &program, int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        TSchedaPassword r;
        r.setText(TSchedaPassword::Titolo, QStringLiteral("[Sito] %1").arg(i, 3, 10, QChar('0')));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente"));
        r.setText(TSchedaPassword::Scadenza, QStringLiteral("01/01/2020"));
        bytes += QByteArray(r.data(), TSchedaPassword::Size);
    }
    program.writeFile(kArchive, bytes);
}

// Opens the expired-password summary and presses Stampa on it.
void printSummary(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(kArchive), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    // The handler is pushed before the click on cmdScadenze because that click opens the summary
    // dialog the handler presses Stampa on.
    ModalSeam::push([](QDialog *dialog) {
        auto *summary = static_cast<TfrmSegnalati *>(dialog);
        pointerClick(summary->btnStampa);
    });
    pointerClick(editor->cmdScadenze);
}
}

class TestStampaElenchi : public QObject
{
    Q_OBJECT
private slots:
    void printedList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("pages");
        // Even an empty list prints one page, with its title and footer; 100 lines need a second
        // page.
        QTest::newRow("empty list") << 0 << "1";
        QTest::newRow("one line") << 1 << "1";
        QTest::newRow("100 lines") << 100 << "2";
    }
    void printedList()
    {
        QFETCH(int, count);
        QFETCH(QString, pages);
        TestProgram program;
        // A fixed today makes the footer date checkable and keeps every 2020 expiry in the past.
        setToday(QDate(2025, 3, 15));
        writeExpired(program, count);
        const QString pdf = program.path(QStringLiteral("stampa.pdf"));
        // The queued answer is the path the print dialog's reply writes the PDF to;
        // cancellingPrintsNothing queues an empty answer instead.
        PrintSeam::queueAnswer(pdf);
        printSummary(program);

        // Exactly one print dialog is shown for one press of Stampa.
        QCOMPARE(PrintSeam::dialogs(), 1);
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Pages")), pages);
        QVERIFY2(Pdf::info(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")),
                 qPrintable(Pdf::info(pdf, QStringLiteral("Page size"))));  // A4 landscape
        const QString text = Pdf::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Riepilogo password scadute")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 15/03/2025")));
        for (int i = 1; i <= count; ++i)
            QVERIFY2(text.contains(QStringLiteral("[Sito] %1").arg(i, 3, 10, QChar('0'))),
                     qPrintable(QString::number(i)));
        // The footer comes after the last line.
        if (count > 0)
            QVERIFY(text.indexOf(QStringLiteral("Stampa eseguita")) > text.lastIndexOf(QStringLiteral("[Sito]")));
        // No message box may have been raised while printing.
        QVERIFY(program.boxes().isEmpty());
    }

    void cancellingPrintsNothing()
    {
        TestProgram program;
        writeExpired(program, 3);
        PrintSeam::queueAnswer(QString());
        printSummary(program);
        QCOMPARE(PrintSeam::dialogs(), 1);
        QVERIFY(program.boxes().isEmpty());
        // Only the archive remains, so cancelling wrote no PDF.
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files), QStringList{kArchive});
    }
};

QTEST_MAIN(TestStampaElenchi)
#include "tst_StampaElenchi.moc"
