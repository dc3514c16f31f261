// Contacts imported from the contacts editor: the file chosen through Sfoglia, its preview, the
// questions, the message, and the contacts book read back through the record layer afterwards.
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/ImportaContatti.h"
#include "keys/KeyFile.h"
#include "folder/ProgramFolder.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"
#include "ui/FileChooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
using C = TSchedaContatto;
using Rows = QList<QStringList>;

// Name of the contacts book file in the program folder. The tests check whether it exists to tell
// if anything was written, and search its raw bytes to tell whether records are stored in the
// clear.
const QString kContacts = QStringLiteral("Contatti.pro");

// Three cards as Google writes them: one whole, one with a codice fiscale that fails its check,
// one whose name is longer than its field.
const QByteArray kCards = "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "N:Bianchi;Anna;;;\r\n"
                          "FN:Anna Bianchi\r\n"
                          "TEL;TYPE=CELL:333 1111111\r\n"
                          "EMAIL;TYPE=INTERNET:anna@example.it\r\n"
                          "ADR;TYPE=HOME:;;Via Roma 1;Perugia;PG;06121;Italia\r\n"
                          "item1.X-ABLabel:Codice fiscale\r\n"
                          "item1.X-ABRELATEDNAMES:RSSMRA80A01H501U\r\n"
                          "END:VCARD\r\n"
                          "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "N:Verdi;Luca;;;\r\n"
                          "TEL;TYPE=WORK:02 2222222\r\n"
                          "item1.X-ABLabel:Codice fiscale\r\n"
                          "item1.X-ABRELATEDNAMES:RSSMRA80A01H501X\r\n"
                          "item2.X-ABLabel:Partita IVA\r\n"
                          "item2.X-ABRELATEDNAMES:01234567897\r\n"
                          "END:VCARD\r\n"
                          "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "N:Niccol\xC3\xB2 Montecatini Terme dei Colli Euganei Superiori;Ugo;;;\r\n"
                          "EMAIL:ugo@example.it\r\n"
                          "END:VCARD\r\n";
// The third card's family and given names joined, family name first: 57 characters in all. The
// preview warns that the field holds 50, and the stored name is expected to be
// kLongName.left(C::capacity(C::Cliente)).
const QString kLongName = QStringLiteral("Niccolò Montecatini Terme dei Colli Euganei Superiori Ugo");
// Cognome e nome, Telefono, E-mail, Codice fiscale, Partita IVA, Comune, Avvisi.
const Rows kCardsPreview{
    {"Bianchi Anna", "333 1111111", "anna@example.it", "RSSMRA80A01H501U", "", "Perugia", ""},
    {"Verdi Luca", "02 2222222", "", "RSSMRA80A01H501X", "01234567897", "", "Verdi Luca: Codice fiscale non valido"},
    {kLongName, "", "ugo@example.it", "", "", "",
     kLongName + QStringLiteral(": Cognome e nome di 57 caratteri, il campo ne tiene 50")}};

// The confirmation expected when some records have texts longer than their fields. One record gets
// the singular wording; any other count gets the plural with the number, e.g. 3 gives "3 schede
// contengono testi…".
QString cutsQuestion(int records)
{
    return records == 1 ? QStringLiteral("1 scheda contiene testi che non entrano nei campi della rubrica: importarla "
                                         "comunque, tagliando i testi?")
                        : QStringLiteral("%1 schede contengono testi che non entrano nei campi della rubrica: "
                                         "importarle comunque, tagliando i testi?")
                              .arg(records);
}

// A program folder kept protected: its key file there and a data key held, as after a login.
class ProtectedFolder
{
public:
    // With protect false nothing is written and no key is held, so the folder stays plain. The
    // test builds this object before it writes any existing contact, so those records are written
    // through the protected folder too.
    ProtectedFolder(const TestProgram &program, bool protect) : m_protect(protect)
    {
        if (!protect)
            return;
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiavi");
        program.programFolder().holdKey(GuardedKey::random());
    }

private:
    bool m_protect;
};

// A contact that is already in the book, with Ricontatta set to true. Its raw bytes are compared
// after the import to show the import left it untouched, and it differs from imported records,
// which come in with Ricontatta "No".
TSchedaContatto contact(const QString &name)
{
    TSchedaContatto record;
    record.setText(C::Cliente, name);
    record.setText(C::Note, QStringLiteral("già in rubrica"));
    record.setRicontatta(true);
    return record;
}

// The records of the contacts book, through the folder's own record layer.
QList<QByteArray> bookRecords(const TestProgram &program)
{
    // Opens the book that the import has already created. Callers read it only when the test
    // expects something to have been written.
    FileContatti book(program.programFolder());
    book.openExisting();
    QList<QByteArray> records;
    // Each record handed is a view into the layer's buffer: kept as a copy.
    book.scan([&](const QByteArray &record, qint64) { records << QByteArray(record.constData(), record.size()); });
    return records;
}

// Decodes each raw record and keeps its Cliente text, in the order the book holds the records. The
// tests use this to check both which names were written and their order.
QStringList namesIn(const QList<QByteArray> &records)
{
    QStringList names;
    for (const QByteArray &bytes : records)
        names << recordFrom<TSchedaContatto>(bytes).text(C::Cliente);
    return names;
}

// Moves from the start screen to the contacts editor, as the user would, so the import command is
// reached from the editor.
TfrmClienti *openEditor(TestProgram &program)
{
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// The import window opened with the editor's command, the file chosen through Sfoglia.
void onImport(TfrmClienti *editor, const QString &file, const std::function<void(TfrmImportaContatti &)> &steps)
{
    // The path is queued before the window opens, so the chooser that Sfoglia opens receives this
    // path as its answer.
    FileChooserSeam::queueAnswer(file);
    // The import window is opened with the editor's cmdImporta command. Sfoglia is clicked before
    // the steps run, so each test's steps see the preview already filled from the chosen file.
    onScreen<TfrmImportaContatti>(editor, "cmdImporta", [&](TfrmImportaContatti *screen) {
        pointerClick(screen->btnSfoglia);
        steps(*screen);
    });
}

// Reads the display text of every cell in the table's model, row by row, so the result can be
// compared with an expected Rows value. An empty model gives an empty list.
Rows previewRows(const QTableView *table)
{
    const QAbstractItemModel *preview = table->model();
    Rows rows;
    for (int r = 0; r < preview->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < preview->columnCount(); ++c)
            row << preview->index(r, c).data().toString();
        rows << row;
    }
    return rows;
}
}

class TestImportaContatti : public QObject
{
    Q_OBJECT
private slots:
    // The cards previewed, asked about, appended after the contacts already in the book (which
    // stay as they were, and go to the day's copy first) and shown in the editor.
    void importsCardsIntoTheBook_data()
    {
        QTest::addColumn<bool>("protect");
        QTest::addColumn<int>("existing");
        // With no existing contacts there is no book file before the import, so no day's copy is
        // expected afterwards.
        QTest::newRow("plain folder, no book yet") << false << 0;
        QTest::newRow("plain folder, two contacts") << false << 2;
        QTest::newRow("protected folder, two contacts") << true << 2;
    }
    void importsCardsIntoTheBook()
    {
        QFETCH(bool, protect);
        QFETCH(int, existing);
        TestProgram program;
        const ProtectedFolder folder(program, protect);
        const QString home = program.path(QStringLiteral("casa"));
        // Home is moved inside the test's program folder. The chooser is then expected to start in
        // its Downloads folder, checked further down.
        const TemporaryHome atHome(home);
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Downloads")));
        program.writeFile(QStringLiteral("casa/Downloads/contacts.vcf"), kCards);
        // Holds the raw bytes, C::Size of them, of each contact written before the import. They
        // are later compared byte for byte with the first records of the book.
        QList<QByteArray> before;
        if (existing > 0) {
            FileContatti book(program.programFolder());
            book.open();
            for (int n = 1; n <= existing; ++n) {
                const TSchedaContatto record = contact(QStringLiteral("Esistente %1").arg(n));
                book.write(record);
                before << QByteArray(record.data(), C::Size);
            }
        }

        TfrmClienti *editor = openEditor(program);
        onImport(editor, home + QStringLiteral("/Downloads/contacts.vcf"), [&](TfrmImportaContatti &screen) {
            QCOMPARE(screen.windowTitle(), QStringLiteral(" Importa contatti"));
            QCOMPARE(screen.lblFormato->text(), QStringLiteral("vCard 3.0"));
            QCOMPARE(previewRows(screen.grdAnteprima), kCardsPreview);
            // The contacts with warnings are tinted; the whole one is not.
            const QAbstractItemModel *preview = screen.grdAnteprima->model();
            // Row 0 is Anna Bianchi, the whole card. Rows 1 and 2 carry warnings (the failed check
            // and the long name), so a background is expected on exactly the rows with r > 0.
            for (int r = 0; r < preview->rowCount(); ++r)
                QCOMPARE(preview->index(r, 0).data(Qt::BackgroundRole).isValid(), r > 0);
            // With tab navigation off, Tab moves focus out of the grid instead of from cell to
            // cell.
            QVERIFY(!screen.grdAnteprima->tabKeyNavigation());
            pointerClick(screen.btnImporta);
        });
        // The chooser is expected to open exactly once, with this title, starting in the home
        // Downloads folder.
        QCOMPARE(FileChooserSeam::shown(), QStringList{"Scegli il file dei contatti da importare"});
        QCOMPARE(FileChooserSeam::folders(), QStringList{home + QStringLiteral("/Downloads")});

        // Only the cut asks: a codice fiscale that fails its check goes in as written.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, cutsQuestion(1)},
                                  {BoxKind::Information, QStringLiteral("Importati 3 contatti nella rubrica.")}}));
        const QList<QByteArray> records = bookRecords(program);
        // The three cards are appended after the existing contacts: e.g. 2 existing records give 5
        // records in the book.
        QCOMPARE(records.size(), existing + 3);
        // A protected folder keeps them sealed, as any record the editor saves there.
        QCOMPARE(program.readFile(kContacts).contains("Bianchi Anna"), !protect);
        // The records already in the book stay byte for byte as they were.
        QCOMPARE(records.mid(0, existing), before);
        QCOMPARE(namesIn(records.mid(existing)),
                 (QStringList{"Bianchi Anna", "Verdi Luca", kLongName.left(C::capacity(C::Cliente))}));
        // Verdi is the second card, so it sits at index existing + 1. Its codice fiscale is kept
        // as written even though it fails the check, and Ricontatta is "No" although the existing
        // contacts have it set.
        const auto verdi = recordFrom<TSchedaContatto>(records.at(existing + 1));
        QCOMPARE(verdi.text(C::CodFisc), QStringLiteral("RSSMRA80A01H501X"));
        QCOMPARE(verdi.text(C::PartitaIva), QStringLiteral("01234567897"));
        QCOMPARE(verdi.text(C::Ricontatta), QStringLiteral("No"));

        // The book as it was is in the day's copy; a book that did not exist has none.
        const QList<DailyCopies::Copy> copies = program.programFolder().copies().copies();
        QCOMPARE(copies.size(), existing > 0 ? 1 : 0);
        if (existing > 0)
            QCOMPARE(copies.first().records, qint64(existing));

        // The editor stands on the first contact imported.
        QCOMPARE(editor->lblPosizione->text(), QString::number(existing + 1));
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("Bianchi Anna"));
        QCOMPARE(editor->txtCodFisc->text(), QStringLiteral("RSSMRA80A01H501U"));
    }

    // A row with more or fewer fields than the header is written only on Sì to its question; a
    // No to cutting texts writes nothing and leaves the window open.
    void questionsDecideWhatIsWritten_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");

        // The header has 5 fields. Luca's row has 3, which raises the out-of-place question. Ugo's
        // name, "Montecatini … e Inferiori Ugo", is longer than its field, so it is cut to its
        // first 50 characters, giving the value of cut below.
        const QByteArray outlook = "First Name,Last Name,E-mail Address,Mobile Phone,Home City\r\n"
                                   "Anna,Bianchi,anna@example.it,333 1,Perugia\r\n"
                                   "Luca,Verdi,luca@example.it\r\n"
                                   "Ugo,Montecatini Terme dei Colli Euganei Superiori e Inferiori,"
                                   "ugo@example.it,333 3,Roma\r\n";
        const QString outOfPlace = QStringLiteral(
            "1 scheda potrebbe avere i valori nelle colonne sbagliate: la sua riga ha più o meno campi "
            "dell'intestazione (vedere gli avvisi). Importarla comunque? Con No viene lasciata fuori.");
        const QString cut = QStringLiteral("Montecatini Terme dei Colli Euganei Superiori e In");
        // The answers go to the questions in the order they are asked: No to the out-of-place row
        // leaves Luca out, Sì to cutting keeps Anna and Ugo, so 2 contacts are written.
        QTest::newRow("out of place left out, cut accepted")
            << outlook << QList<bool>{false, true} << QStringList{outOfPlace, cutsQuestion(1)}
            << QStringList{"Bianchi Anna", cut} << "Importati 2 contatti nella rubrica.";
        QTest::newRow("out of place kept, cut accepted")
            << outlook << QList<bool>{true, true} << QStringList{outOfPlace, cutsQuestion(1)}
            << QStringList{"Bianchi Anna", "Verdi Luca", cut} << "Importati 3 contatti nella rubrica.";
        // Refusing to cut writes nothing, including Anna, and shows no final message, which is why
        // the message and the stored names are empty.
        QTest::newRow("cut refused") << outlook << QList<bool>{true, false} << QStringList{outOfPlace, cutsQuestion(1)}
                                     << QStringList{} << QString();
        // LF line endings, with every row matching the header and no long text, so no question is
        // asked and the message uses the singular.
        QTest::newRow("one contact, nothing to ask")
            << QByteArray("First Name,Last Name,E-mail Address\nAnna,Bianchi,anna@example.it\n") << QList<bool>{}
            << QStringList{} << QStringList{"Bianchi Anna"} << "Importato 1 contatto nella rubrica.";
    }
    void questionsDecideWhatIsWritten()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        TestProgram program;
        program.writeFile(QStringLiteral("outlook.csv"), csv);
        // The answers are queued in the order the questions are asked: first the out-of-place row,
        // then the cut.
        for (const bool answer : answers)
            MessageRecorder::queueAnswer(answer);

        TfrmClienti *editor = openEditor(program);
        // The window's visibility is read right after the Importa click, while still inside the
        // window's callback.
        bool open = false;
        onImport(editor, program.path(QStringLiteral("outlook.csv")), [&](TfrmImportaContatti &screen) {
            QCOMPARE(screen.lblFormato->text(), QStringLiteral("Outlook (CSV)"));
            pointerClick(screen.btnImporta);
            open = screen.isVisible();
        });

        QList<ShownBox> expected;
        for (const QString &question : asked)
            expected << ShownBox{BoxKind::Confirmation, question};
        if (!message.isEmpty())
            expected << ShownBox{BoxKind::Information, message};
        QCOMPARE(program.boxes(), expected);
        // The window is expected to stay open only when nothing was stored, that is, after No to
        // cutting.
        QCOMPARE(open, stored.isEmpty());
        // The book file is expected to exist only if some contact was written, since the test
        // starts with no book.
        QCOMPARE(QFile::exists(program.path(kContacts)), !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(namesIn(bookRecords(program)), stored);
        // The editor shows the first stored contact. With nothing stored, stored.value(0) gives an
        // empty QString, so the name field is expected to be empty.
        QCOMPARE(editor->txtCliente->text(), stored.value(0));
    }

    // A file that is no known export, or cannot be read, is refused with its warning; Importa
    // then writes nothing and the window stays open.
    void refusesWhatItCannotImport_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<ShownBox>>("boxes");

        const ShownBox noFormat{BoxKind::Warning,
                                QStringLiteral("Attenzione: scegliere un file vCard (.vcf) oppure un "
                                               "file CSV esportato da Google Contatti o da Outlook.")};
        QTest::newRow("a CSV of passwords") << QByteArray("name,url,username,password\nx,y,z,w\n")
                                            << "Formato non riconosciuto" << QList<ShownBox>{noFormat};
        // The explicit length of 16 keeps the three embedded zero bytes: 8 bytes, then 4, then the
        // 4 letters of "IHDR".
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "Formato non riconosciuto"
                                   << QList<ShownBox>{noFormat};
        QTest::newRow("a quote never closed")
            << QByteArray("First Name,Last Name,E-mail Address\nAnna,\"Bianchi,a@example.it\nLuca,Verdi,l@example.it\n")
            << "Formato non riconosciuto"
            << QList<ShownBox>{{BoxKind::Warning, QStringLiteral("Attenzione: il file CSV non è valido: una virgoletta "
                                                                 "aperta alla riga 2 non è mai chiusa.")},
                               noFormat};
        // A card with only BEGIN, VERSION and END is counted as an empty entry in the format line
        // and left out, which leaves nothing to import.
        QTest::newRow("empty cards only")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n") << "vCard 3.0, 1 voce vuota esclusa"
            << QList<ShownBox>{{BoxKind::Warning,
                                QStringLiteral("Attenzione: il file scelto non contiene contatti da importare.")}};
    }
    void refusesWhatItCannotImport()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, format);
        QFETCH(QList<ShownBox>, boxes);
        TestProgram program;
        // Every row is saved under a .vcf name, so the format shown must come from the content.
        // The CSV rows are still read as CSV, as the unclosed-quote warning shows.
        program.writeFile(QStringLiteral("scelto.vcf"), file);

        TfrmClienti *editor = openEditor(program);
        onImport(editor, program.path(QStringLiteral("scelto.vcf")), [&](TfrmImportaContatti &screen) {
            QCOMPARE(screen.lblFormato->text(), format);
            QCOMPARE(screen.grdAnteprima->model()->rowCount(), 0);
            pointerClick(screen.btnImporta);
            QVERIFY(screen.isVisible());
        });
        QCOMPARE(program.boxes(), boxes);
        QVERIFY(!QFile::exists(program.path(kContacts)));
        // No contact was loaded into the editor, so its position label stays empty.
        QVERIFY(editor->lblPosizione->text().isEmpty());
    }
};

QTEST_MAIN(TestImportaContatti)
#include "tst_ImportaContatti.moc"
