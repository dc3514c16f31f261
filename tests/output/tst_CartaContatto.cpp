// The contact card: its 24 rows, and the three ways out of the contact editor (print, preview,
// PDF), read back from the pages written.
#include "PdfFixture.h"
#include "support/LimiteFile.h"

#include "contacts/ContactCard.h"
#include "contacts/schermate/Clienti.h"
#include "output/Carta.h"
#include "output/schermate/StampaReport.h"
#include "folder/ProgramFolder.h"
#include "shell/schermate/Applicazione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace {
// The confirmation expected after an export into an ordinary folder; QCOMPARE matches the whole
// text, so the CR LF pairs and the blank line between the two sentences must match exactly.
const QString kPdfAsked = QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                         "Si vuole aprire il file?");

// Takes the contact editor from the program's set of screens and moves to it from the start
// screen, so each test acts on an editor that is shown.
TfrmClienti *openEditor(TestProgram &program)
{
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

void click(QWidget *target) { pointerClick(target); }

// The values test edge cases: accented letters (ò, ü) must survive the trip through the PDF and
// pdftotext, the zone carries brackets and a percent sign, and the 250-letter note is longer than
// its box on the card; the province is an editable combo, so it takes setEditText.
void fill(TfrmClienti *e)
{
    e->txtCliente->setText(QStringLiteral("Niccolò Müller"));
    e->txtComuneNasc->setText(QStringLiteral("Roma"));
    e->txtProvNasc->setEditText(QStringLiteral("RM"));
    e->txtComuneRes->setText(QStringLiteral("Milano"));
    e->txtZona->setText(QStringLiteral("Nord [zona] 100%"));
    e->txtNote->setText(QString(250, QChar('n')));
}
}

class TestCartaContatto : public QObject
{
    Q_OBJECT
private slots:
    // The rows made of several texts keep their fixed words, also around empty values.
    void composedRows_data()
    {
        // The commune and province go to both birth and residence, so rows 3 and 7 expect the same
        // text; row 16 joins the card number and its expiry.
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QString>("carta");
        QTest::addColumn<QString>("scadenza");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("row16");
        // Traced: "Roma" + " " + "RM" gives "Roma RM", and "N. " + "4111" + "  -  Scadenza: " +
        // "12/28" gives row 16.
        QTest::newRow("all filled") << "Roma"
                                    << "RM"
                                    << "4111"
                                    << "12/28"
                                    << "Roma RM"
                                    << "N. 4111  -  Scadenza: 12/28";
        // With empty values the fixed parts stay: "Roma " keeps its separating space, and row 16
        // keeps "N. " and "  -  Scadenza: " around nothing.
        QTest::newRow("no province") << "Roma"
                                     << ""
                                     << ""
                                     << ""
                                     << "Roma "
                                     << "N.   -  Scadenza: ";
    }
    void composedRows()
    {
        QFETCH(QString, comune);
        QFETCH(QString, provincia);
        QFETCH(QString, carta);
        QFETCH(QString, scadenza);
        QFETCH(QString, row3);
        QFETCH(QString, row16);
        using C = TSchedaContatto;
        // Each pair is one field of the record and the text it receives; fields not listed stay
        // empty.
        const std::pair<C::Campo, QString> texts[] = {{C::ComuneNasc, comune}, {C::ProvNasc, provincia},
                                                      {C::ComuneRes, comune},  {C::ProvRes, provincia},
                                                      {C::Carta, carta},       {C::ScadeCarta, scadenza}};
        C record;
        for (const auto &[field, text] : texts)
            record.setText(field, text);
        // The freshly built design still holds placeholder values starting with "Campo "; filling
        // must replace every one, even for empty fields.
        Report::Template card = Report::contactCard();
        Report::fillContactCard(card, record, false, QDateTime::currentDateTime());
        // Every one of the 24 rows is filled: no design text is left.
        int filled = 0;
        // Counts the rows 1 to 24 whose value no longer starts with the placeholder word, so one
        // row left unfilled makes the count 23 and fails.
        for (int row = 1; row <= 24; ++row)
            filled += !card.findObject(Report::cardValue(row)).text().startsWith(QStringLiteral("Campo "));
        QCOMPARE(filled, 24);
        QCOMPARE(card.findObject(Report::cardValue(3)).text(), row3);
        QCOMPARE(card.findObject(Report::cardValue(7)).text(), row3);
        QCOMPARE(card.findObject(Report::cardValue(16)).text(), row16);
    }

    // The flag chooses the caption of row 22, short when false and long when true, and the
    // timestamp fills the footer.
    void rowTwentyTwoAndTheFooter()
    {
        Report::Template card = Report::contactCard();
        // Single-digit hour and month check the zero padding: 9:05:07 on 15 March prints as
        // "09:05:07" and "15/03/2025".
        const QDateTime now(QDate(2025, 3, 15), QTime(9, 5, 7));
        Report::fillContactCard(card, TSchedaContatto(), false, now);
        QCOMPARE(card.findObject(QStringLiteral("titCampo22")).text(), QStringLiteral("Zona:"));
        QCOMPARE(card.findObject(QStringLiteral("txtCalce")).text(),
                 QStringLiteral("Stampa eseguita in data 15/03/2025 alle ore 09:05:07"));
        // Filling the same template again overwrites the caption set by the first fill.
        Report::fillContactCard(card, TSchedaContatto(), true, now);
        QCOMPARE(card.findObject(QStringLiteral("titCampo22")).text(), QStringLiteral("Zona di appartenenza:"));
        QCOMPARE(card.findObject(QStringLiteral("txtTitolo")).text(), QStringLiteral("SCHEDA ANAGRAFICA CONTATTO"));
    }

    // The queued answer is the print dialog's choice of output, so the print is written as a PDF
    // that pdfinfo and pdftotext can read back.
    void printedCard()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        const QString pdf = program.path(QStringLiteral("stampa.pdf"));
        PrintSeam::queueAnswer(pdf);
        click(editor->cmdStampa);
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        // Only the start is compared, since pdfinfo follows the size in points with its unit and
        // paper name.
        QVERIFY(Pdf::info(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
        const QString text = Pdf::text(pdf);
        for (const char *expected :
             {"SCHEDA ANAGRAFICA CONTATTO", "Cognome e nome:", "Niccolò Müller", "Comune di nascita:", "Roma RM",
              "Note:", "Zona:", "Nord [zona] 100%", "Stampa eseguita in data"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Printing uses the short caption of row 22, not the long one the PDF export shows.
        QVERIFY(!text.contains(QStringLiteral("Zona di appartenenza")));
        QVERIFY(!text.contains(QStringLiteral("Campo ")));  // no design text reaches paper
        QVERIFY(!text.contains(QString(250, QChar('n'))));  // a long note is cut at its box
        // A print that succeeds shows no message box.
        QVERIFY(program.boxes().isEmpty());
    }

    // The queued answer to the question whether to open the exported file.
    void pdfCard_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("opened") << true;
        QTest::newRow("left closed") << false;
    }
    void pdfCard()
    {
        QFETCH(bool, open);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        // A stale file already stands where the export writes, so the test sees that the export
        // replaces it.
        program.writeFile(QStringLiteral("Contatto.pdf"), "vecchio");
        MessageRecorder::queueAnswer(open);
        click(editor->cmdPDF);

        const QString pdf = program.path(QStringLiteral("Contatto.pdf"));
        // Exactly one box, the confirmation, whatever the answer.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kPdfAsked}}));
        // The opened path is wrapped in double quotes; a No opens nothing.
        QCOMPARE(program.opened(), open ? QStringList{u'"' + pdf + u'"'} : QStringList{});
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(Pdf::text(pdf).contains(QStringLiteral("Zona di appartenenza:")));
        // pdfinfo -meta prints the XMP metadata, where the description, creator and title must all
        // appear.
        const QString xmp = Pdf::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
        QVERIFY2(xmp.contains(QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">Scheda "
                                             "informativa</rdf:li></rdf:Alt></dc:description>")),
                 qPrintable(xmp));
        QVERIFY(xmp.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Chiavaro</rdf:li></rdf:Seq></dc:creator>")));
        QVERIFY(xmp.contains(
            QStringLiteral("<rdf:li xml:lang=\"x-default\">Scheda informativa</rdf:li></rdf:Alt></dc:title>")));
        // The group and other read and write bits; none may be set on the exported file, so only
        // its owner can read or write it.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(pdf) & others, QFileDevice::Permissions());
        // Hidden files count too: the export leaves no temporary or partial file beside the PDF.
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Contatto.pdf"});

        // A second export replaces the first.
        editor->txtCliente->setText(QStringLiteral("Secondo Contatto"));
        // Exports again under the new name; the file at the same path must now hold it.
        click(editor->cmdPDF);
        QVERIFY(Pdf::text(pdf).contains(QStringLiteral("Secondo Contatto")));
    }

    // In a protected folder the card goes to the private folder, and the message says it will
    // not stay; the program folder gets no PDF.
    void pdfCardOfAProtectedFolder()
    {
        // A key file plus a key held by the program folder put the folder in its protected state.
        TestProgram program;
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        program.programFolder().holdKey(GuardedKey::random());
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        MessageRecorder::queueAnswer(true);
        click(editor->cmdPDF);

        const QString pdf = program.programFolder().privateFolder().path() + QStringLiteral("Contatto.pdf");
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation,
                                   QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                                  "Il file è temporaneo: sarà eliminato quando Chiavaro viene bloccato "
                                                  "o chiuso.\r\n\r\nSi vuole aprire il file?")}}));
        // The file opened is the copy in the private folder, not one in the program folder.
        QCOMPARE(program.opened(), QStringList{u'"' + pdf + u'"'});
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Contatto.pdf"))));
    }

    // With no file system in memory the card would lie plain on a disk: the user is asked
    // first, and a No writes nothing anywhere.
    void pdfCardWithoutMemoryAsksBeforeTheDisk_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì: written on the disk") << true;
        QTest::newRow("No: nothing written") << false;
    }
    // Two answers are queued: the first for the question about the disk, the second, a No, for the
    // confirmation that follows a write, so nothing is opened.
    void pdfCardWithoutMemoryAsksBeforeTheDisk()
    {
        QFETCH(bool, yes);
        TestProgram program;
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        program.programFolder().holdKey(GuardedKey::random());
        NoMemoryFolder noMemory;
        // The test needs a real disk folder for the fallback; where there is none, it is skipped.
        if (!noMemory.onDisk())
            QSKIP("the tests are built in memory: no disk to try");
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        MessageRecorder::queueAnswer(yes);
        MessageRecorder::queueAnswer(false);
        click(editor->cmdPDF);

        const ShownBox asked{BoxKind::Confirmation,
                             diskQuestion(QStringLiteral("Contatto.pdf"), noMemory.temporaryFolder())};
        // The disk question always comes first; with Sì the export's confirmation follows as a
        // second box, with No nothing else is shown.
        QCOMPARE(program.boxes().value(0), asked);
        QCOMPARE(program.boxes().size(), yes ? 2 : 1);
        // The files found in the temporary folder on disk: one PDF after Sì, none after No.
        const QStringList written = noMemory.files();
        QCOMPARE(written.size(), yes ? 1 : 0);
        if (yes)
            QCOMPARE(Pdf::info(written.first(), QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Contatto.pdf"))));
    }

    // On paper the logo keeps its proportions in its box, and a caption's text keeps the same
    // room from the left side of its teal box as a value from the side of its own.
    void cardFinishing()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        MessageRecorder::queueAnswer(false);
        click(editor->cmdPDF);
        // pdftoppm renders at 254 dots per inch, one pixel per tenth of a millimetre, so a
        // position in mm times 10 is its pixel.
        const QImage page = Pdf::page(program.path(QStringLiteral("Contatto.pdf")));
        QVERIFY(!page.isNull());
        // The sheet's margin is 10 mm: the logo's box is 13..30 mm across and 13..26 mm down.
        QRect drawn;
        // Scans 13 to 30 mm across and 13 to 26 mm down, joining every pixel darker than lightness
        // 240 into one bounding rectangle of the logo's ink.
        for (int x = 130; x < 300; ++x)
            for (int y = 130; y < 260; ++y)
                if (page.pixelColor(x, y).lightness() < 240)
                    drawn |= QRect(x, y, 1, 1);
        // The logo must be wider than 10 mm (100 pixels), with width and height within 1 mm of
        // each other.
        QVERIFY2(drawn.width() > 100 && qAbs(drawn.width() - drawn.height()) < 10,
                 qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));
        // Row 1: the caption's box from 13 mm, the value's from 70 mm, 34..40 mm down.
        const auto firstInk = [&page](double leftMm, bool lightInk) {
            for (int x = int(leftMm * 10); x < int(leftMm * 10) + 100; ++x)
                for (int y = 345; y < 395; ++y)
                    if (lightInk ? page.pixelColor(x, y).lightness() > 200 : page.pixelColor(x, y).lightness() < 100)
                        return x / 10.0 - leftMm;
            return -1.0;
        };
        // The scan starts 0.3 mm inside the teal box so the white page at its left edge is not
        // taken for text, then adds the 0.3 back; a first light pixel at x = 145 gives 14.5 - 13.3
        // + 0.3 = 1.5 mm.
        const double captionInset = firstInk(13.3, true) + 0.3;
        const double valueInset = firstInk(70, false);
        // The caption's inset must lie from 0.9 up to 2 mm, and the value's inset within 0.4 mm of
        // it.
        QVERIFY2(captionInset >= 0.9 && captionInset < 2, qPrintable(QString::number(captionInset)));
        QVERIFY2(qAbs(captionInset - valueInset) < 0.4,
                 qPrintable(QStringLiteral("%1 %2").arg(captionInset).arg(valueInset)));
    }

    // From the editor: the failure reaches the general error report in Italian, with the
    // system's reason; no question follows, and what was there stays.
    void aFailedPdfIsReported_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << false << "il file supera la dimensione massima consentita";
        QTest::newRow("a folder in the way") << true << "al suo posto c'è una cartella con lo stesso nome";
    }
    void aFailedPdfIsReported()
    {
        QFETCH(bool, folderInTheWay);
        QFETCH(QString, reason);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        // Either a folder named like the PDF blocks the path, or an old file is there while the
        // file size limit is 100 bytes.
        if (folderInTheWay)
            QVERIFY(QDir(program.folder()).mkdir(QStringLiteral("Contatto.pdf")));
        else
            program.writeFile(QStringLiteral("Contatto.pdf"), "vecchio");
        {
            // The limit holds only inside the braces, so the checks below read files without it;
            // with a folder in the way no limit is set.
            const FileSizeLimit diskFull(folderInTheWay ? RLIM_INFINITY : 100);
            click(editor->cmdPDF);
        }
        // The expected error text, e.g. "Impossibile scrivere il file Contatto.pdf: il file supera
        // la dimensione massima consentita."
        const QString message =
            QStringLiteral("Impossibile scrivere il file %1: %2.").arg(QStringLiteral("Contatto.pdf"), reason);
        // One error box and no confirmation: a failed export never asks to open the file.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Error, message}}));
        QVERIFY(program.opened().isEmpty());
        // What stood at the path is left untouched: the folder stays a folder, the old file keeps
        // its bytes.
        if (folderInTheWay)
            QVERIFY(QFileInfo(program.path(QStringLiteral("Contatto.pdf"))).isDir());
        else
            QCOMPARE(program.readFile(QStringLiteral("Contatto.pdf")), QByteArray("vecchio"));
    }

    // A PDF that cannot be written whole leaves the old one as it was, and says why.
    void aFailedPdfKeepsTheOldFile()
    {
        // Calls the export directly, with every field filled, to see its own behaviour when
        // writing fails, apart from the editor.
        TestProgram program;
        program.writeFile(QStringLiteral("Contatto.pdf"), "vecchio");
        Report::Template card = Report::contactCard();
        TSchedaContatto record;
        for (int field = 0; field < TSchedaContatto::NumeroCampi; ++field)
            record.setText(TSchedaContatto::Campo(field), QStringLiteral("valore"));
        Report::fillContactCard(card, record, true, QDateTime::currentDateTime());
        const Report::Prepared pages = card.prepare(QDate::currentDate());
        {
            const FileSizeLimit diskFull(100);
            // With the size limit the export must fail by throwing std::runtime_error.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     ReportOutput::exportPdf(pages, program.path(QStringLiteral("Contatto.pdf"))));
        }
        QCOMPARE(program.readFile(QStringLiteral("Contatto.pdf")), QByteArray("vecchio"));
        // No partial or temporary file is left beside the old one, hidden files included.
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Contatto.pdf"});
    }

    // The preview: the card at 100 %, with print, zoom, full screen and close.
    void preview()
    {
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        fill(editor);
        QStringList visible;
        qreal zoom = 0;
        // The pushed callback runs on the modal preview when it opens: it collects the text of
        // each visible, labelled, non-separator toolbar action and reads the preview's zoom.
        ModalSeam::push([&](QDialog *dialog) {
            for (QAction *action : dialog->findChild<QToolBar *>()->actions())
                if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
                    visible << action->text();
            zoom = dialog->findChild<QPrintPreviewWidget *>()->zoomFactor();
        });
        click(editor->cmdAnteprima);
        // Exactly one modal dialog, the preview, is opened.
        QCOMPARE(program.dialogs().size(), 1);
        QCOMPARE(zoom, 1.0);
        QCOMPARE(visible.size(), 7);  // fit width, fit page, zoom out, zoom in, print, full screen, close
        QVERIFY(visible.contains(QStringLiteral("Schermo intero")));
        QVERIFY(visible.contains(QStringLiteral("Chiudi")));
    }
};

// The program's own application object, whose general error report shows what a print fails with.
int main(int argc, char **argv)
{
    // Built before qExec, so the application object exists through every test function.
    Applicazione app(argc, argv);
    TestCartaContatto test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_CartaContatto.moc"
