// Printing the credential card from the password editor: what reaches the paper, read back
// from the PDF the print dialog's answer writes.
#include "PdfFixture.h"

#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/StampaCredenziali.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "shell/schermate/Applicazione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {
using Texts = QHash<QString, QString>;  // control of the editor -> its text

// Every caption and heading of the card: what an empty editor prints, besides the archive name.
const QString kFixedWords = QStringLiteral(
    "Titolo sito Web: URL: Proprietario: Domanda segreta: Risposta segreta: Nome Utente: Password: "
    "Data creazione: Data scadenza: Password già utilizzate Note Descrizione Intestatario account E-mail Tel.");

QStringList words(const QString &text)
{
    QStringList all = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    all.sort();
    return all;
}

void setTexts(TfrmArchivioPassword *editor, const Texts &texts)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        QWidget *control = editor->findChild<QWidget *>(it.key());
        QVERIFY2(control, qPrintable(it.key()));
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(it.value());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            memo->setPlainText(it.value());
        else
            static_cast<QLabel *>(control)->setText(it.value());
    }
}

// The editor on screen, ready for a new record (showing it clears it).
TfrmArchivioPassword *openEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// Presses the editor's Stampa command and, on the screen that opens, the button named;
// afterwards *stillOpen tells whether that screen was left open.
void pressOnCard(TestProgram &program, const QString &button, bool *stillOpen)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    ModalSeam::push([button, stillOpen](QDialog *dialog) {
        pointerClick(dialog->findChild<QPushButton *>(button));
        if (stillOpen)
            *stillOpen = dialog->isVisible();
    });
    pointerClick(editor->cmdStampa);
    QCOMPARE(program.dialogs(), QStringList{QStringLiteral("TfrmStampaCredenziali")});
}

// The first line of the text holding the fragment, -1 if none.
qsizetype lineOf(const QStringList &lines, const QString &fragment)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(fragment))
            return i;
    return -1;
}
}

class TestCartaCredenziali : public QObject
{
    Q_OBJECT
private slots:
    // What the card prints is exactly its captions and the editor's values, nothing more; the
    // codice fiscale and the attachments, set in every row, never reach it.
    void printedCard_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("inOrder");  // fragments on successive lines, top to bottom

        QTest::newRow("empty editor") << Texts{{"lblNome", "Famiglia"}} << QStringList{};
        QTest::newRow("filled record") << Texts{{"lblNome", "Famiglia"},
                                                {"txtTitolo", "[DATE] Banca [Web]"},
                                                {"txtURL", "https://www.banca-esempio.it/accesso"},
                                                {"txtProprietario", "Banca Esempio"},
                                                {"txtDomanda", "Nome del gatto?"},
                                                {"txtRisposta", "Micio-Segreto"},
                                                {"txtUtente", "mario.rossi"},
                                                {"txtPassword", "S3gret@!Pw"},
                                                {"txtCreazione", "01/02/2024"},
                                                {"txtScadenza", "01/02/2025"},
                                                {"txtDescrizione", "Conto corrente principale"},
                                                {"txtIntestatario", "Mario Rossi"},
                                                {"txtEmail", "mario@esempio.it"},
                                                {"txtTel", "06-1234567"}}
                                       << QStringList{};
        QTest::newRow("memos of several lines")
            << Texts{{"lblNome", "Famiglia"},
                     {"txtUtilizzate", "  Alfa2019\nBeta2021\n\nGamma2023\n"},
                     {"txtNote", "[nota] prima\nseconda"}}
            << QStringList{QStringLiteral("Alfa2019"), QStringLiteral("Beta2021"), QStringLiteral("Gamma2023")};
        QString longNote = QStringLiteral("Inizio");
        for (int i = 0; i < 40; ++i)
            longNote += QStringLiteral(" parola");
        longNote += QStringLiteral(" Fine");
        QTest::newRow("long note wraps in its box") << Texts{{"lblNome", "Famiglia"}, {"txtNote", longNote}}
                                                    << QStringList{QStringLiteral("Inizio"), QStringLiteral("Fine")};
    }
    void printedCard()
    {
        QFETCH(Texts, texts);
        QFETCH(QStringList, inOrder);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        // A new record starts with the scheme in its address; emptied, only the row's texts are left.
        setTexts(editor, {
                             {"txtURL", ""},
                             {"txtCodFisc", "RSSMRA80A01H501U"},
                         });
        editor->attachments().files[0] = QStringLiteral("estratto.pdf");
        editor->attachments().descriptions[0] = QStringLiteral("Estratto");
        setTexts(editor, texts);
        QCOMPARE(editor->txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(editor->txtRisposta->echoMode(), QLineEdit::Password);
        const QString pdf = program.path(QStringLiteral("scheda.pdf"));
        PrintSeam::queueAnswer(pdf);

        bool stillOpen = true;
        pressOnCard(program, QStringLiteral("btnStampa"), &stillOpen);

        QVERIFY(!stillOpen);
        QCOMPARE(PrintSeam::dialogs(), 1);
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
        QCOMPARE(Pdf::info(pdf, QStringLiteral("Title")), QStringLiteral("Scheda Credenziali"));
        const QString text = Pdf::text(pdf);
        QString expected = kFixedWords;
        for (const QString &value : texts)
            expected += u' ' + value;
        QVERIFY2(words(text) == words(expected), qPrintable(text));

        const QStringList lines = text.split(u'\n');
        qsizetype previous = -1;
        for (const QString &fragment : inOrder) {
            const qsizetype line = lineOf(lines, fragment);
            QVERIFY2(line > previous, qPrintable(fragment + u'\n' + text));
            previous = line;
        }
    }

    // The beige bands at the foot of the card lie 1 mm under their heading bars, where the
    // card's design puts them: the description's from 265.8 mm, the holder's, e-mail's and
    // telephone's from 281.8 mm.
    void footBands()
    {
        TestProgram program;
        openEditor(program);
        const QString pdf = program.path(QStringLiteral("scheda.pdf"));
        PrintSeam::queueAnswer(pdf);
        pressOnCard(program, QStringLiteral("btnStampa"), nullptr);
        const QImage page = Pdf::page(pdf);
        QVERIFY(!page.isNull());
        const QColor beige(0xF5, 0xF5, 0xDC);
        const auto isBeige = [&](double left, double top) {
            const QColor c = Pdf::at(page, left, top);
            return qAbs(c.red() - beige.red()) < 6 && qAbs(c.green() - beige.green()) < 6
                   && qAbs(c.blue() - beige.blue()) < 6;
        };
        for (const double left : {50.0, 120.0, 180.0}) {
            QVERIFY(!isBeige(left, 265.3));
            QVERIFY(isBeige(left, 266.3));
            QVERIFY(isBeige(left, 271.3));
            QVERIFY(!isBeige(left, 281.3));
            QVERIFY(isBeige(left, 282.3));
            QVERIFY(isBeige(left, 287.3));
        }
    }

    // Leaving the screen without a printed page: Annulla, a cancelled print dialog, a printer
    // that cannot be opened (its failure is reported and the screen stays for another try).
    void nothingPrinted_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");  // the print dialog's
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("failureShown");
        QTest::newRow("Annulla") << "btnAnnulla"
                                 << "" << 0 << false << false;
        QTest::newRow("print dialog cancelled") << "btnStampa"
                                                << "" << 1 << false << false;
        QTest::newRow("printer unavailable") << "btnStampa"
                                             << "assente/scheda.pdf" << 1 << true << true;
    }
    void nothingPrinted()
    {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(int, dialogs);
        QFETCH(bool, stillOpen);
        QFETCH(bool, failureShown);
        TestProgram program;
        openEditor(program)->txtTitolo->setText(QStringLiteral("Banca"));
        if (!answer.isEmpty())
            answer = program.path(answer);
        PrintSeam::queueAnswer(answer);

        bool open = false;
        pressOnCard(program, button, &open);

        QCOMPARE(PrintSeam::dialogs(), dialogs);
        QCOMPARE(open, stillOpen);
        QCOMPARE(program.boxes().size(), failureShown ? 1 : 0);
        if (failureShown)
            QCOMPARE(program.boxes().first().kind, BoxKind::Error);
        QCOMPARE(QDir(program.folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    }
};

int main(int argc, char **argv)
{
    Applicazione app(argc, argv);
    TestCartaCredenziali test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CartaCredenziali.moc"
