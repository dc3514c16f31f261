// The searches and summaries, opened from their editors as a user opens them, driven through
// their widgets: criteria, count line, find in the list, and the double click that hands the
// record of the clicked line to its editor.
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/Segnalati.h"
#include "archives/schermate/TrovaPassword.h"
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/Ricontatta.h"
#include "contacts/schermate/TrovaClienti.h"
#include "text/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstring>

using PCampo = TSchedaPassword::Campo;
using CCampo = TSchedaContatto::Campo;

namespace {
// Name of the archive file that each test writes into its own program folder; passwordEditor opens
// it through the session, and two tests put a folder at this path so that it cannot be read as a
// file.
const QString kArchive = QStringLiteral("Archivio.vlt");
const QString kContacts = QStringLiteral("Contatti.pro");
// Exact text of the plain box that findInAnEmptyList expects when a find is run on a list with no
// lines.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// Compared character for character, including the "\n\r\n\r" between the two sentences, with the
// single box that aSearchOnAFileThatCannotBeRead expects.
const QString kAccessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Builds one password record and returns exactly TSchedaPassword::Size bytes of it. Files are
// written as these blocks placed end to end, so the record at position N starts at (N-1)*Size. The
// user is always "utente" and the note is empty unless given. The default expiry of 31/12/2099
// keeps a record out of the expired summary for any today the tests set.
QByteArray passwordRecord(const QString &title, const QString &holder,
                          const QString &expiry = QStringLiteral("31/12/2099"), const QString &note = {})
{
    TSchedaPassword r;
    r.setText(PCampo::Titolo, title);
    r.setText(PCampo::Utente, QStringLiteral("utente"));
    r.setText(PCampo::Intestatario, holder);
    r.setText(PCampo::Scadenza, expiry);
    r.setText(PCampo::Note, note);
    return QByteArray(r.data(), TSchedaPassword::Size);
}

QByteArray contactRecord(const QString &name, const QString &town, bool flag, const QString &note = {})
{
    TSchedaContatto r;
    r.setText(CCampo::Cliente, name);
    r.setText(CCampo::ComuneRes, town);
    r.setText(CCampo::CodFisc, QStringLiteral("CF") + name.left(4).toUpper());
    r.setText(CCampo::Recapito, QStringLiteral("0212345"));
    r.setText(CCampo::Email, name.left(4).toLower() + QStringLiteral("@posta.it"));
    r.setText(CCampo::Note, note);
    r.setText(CCampo::Questioni, QStringLiteral("richiamare"));
    r.setRicontatta(flag);
    return QByteArray(r.data(), TSchedaContatto::Size);
}

void click(QWidget *target)
{
    // A null target fails the check and returns from this helper before pointerClick is reached,
    // so the test is marked failed but the following steps still run.
    QVERIFY(target);
    pointerClick(target);
}

void doubleClickLine(ResultListScreen *screen, int row)
{
    // Double-clicks a line given by its row in the view's model, so a row is the sorted line on
    // screen and not the record's place in the file.
    QListView *list = screen->lstRecords;
    // Near the line's start: the line is wider than the list.
    const QPoint at(list->visualRect(list->model()->index(row, 0)).left() + 20,
                    list->visualRect(list->model()->index(row, 0)).center().y());
    // A single click comes before the double click, the same order a user's double click begins
    // with.
    pointerClick(list->viewport(), at);
    pointerDoubleClick(list->viewport(), at);
}

// Opens the archive through the session under the name "Archivio" and then moves from the start
// screen to the password editor. A test that wants the archive listed has to write or block
// kArchive before calling this.
TfrmArchivioPassword *passwordEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    // Opens kArchive from the program folder whether or not a file is there;
    // theHolderComesFromTheContactsBook writes only the contacts file.
    program.set().session.openArchive(program.path(kArchive), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// Unlike passwordEditor, nothing is opened through the session here. The contact screens are
// expected to find kContacts in the program folder by that name.
TfrmClienti *contactEditor(TestProgram &program)
{
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

}

// QTest runs each private slot as a separate test, and runs a slot once per row when it has a
// matching _data slot. Every test builds its own TestProgram, so no files, screens or boxes carry
// over from one test to the next.
class TestListeRisultati : public QObject
{
    Q_OBJECT
private slots:
    // Two criteria together list only the records where both occur, case of plain letters aside.
    void aSearchWithTwoCriteria()
    {
        TestProgram program;
        // Only "Banca Uno" and "BANCA due" match both criteria. "Posta" fails on the title, and
        // "Banca tre" fails on the holder, so the expected count is 2.
        program.writeFile(kArchive, passwordRecord(QStringLiteral("Banca Uno"), QStringLiteral("Mario Rossi"))
                                        + passwordRecord(QStringLiteral("Posta"), QStringLiteral("Mario Rossi"))
                                        + passwordRecord(QStringLiteral("BANCA due"), QStringLiteral("mario rossi"))
                                        + passwordRecord(QStringLiteral("Banca tre"), QStringLiteral("Anna Bianchi")));
        // Snapshot of the file, compared at the end to show that a search writes nothing back.
        const QByteArray before = program.readFile(kArchive);
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            // Before the search the criteria panel is shown and the result panel is hidden. After
            // btnCerca the two swap.
            QVERIFY(search->panAvvio->isVisible());
            QVERIFY(!search->panContainer->isVisible());
            search->criterion(TSchedaPassword::Intestatario)->setText(QStringLiteral("ROSSI"));
            search->criterion(TSchedaPassword::Titolo)->setText(QStringLiteral("banca"));
            click(search->btnCerca);
            QVERIFY(!search->panAvvio->isVisible());
            QVERIFY(search->panContainer->isVisible());
            // Both criteria are non-blank, so both count as used.
            QCOMPARE(search->criteriaUsed(), 2);
            QCOMPARE(search->lines().size(), 2);
            QVERIFY(search->lines().at(0).startsWith(QStringLiteral("BANCA due ")));  // "DUE" before "UNO"
            QVERIFY(search->lines().at(1).startsWith(QStringLiteral("Banca Uno ")));
            // With two records the count line uses the plural "schede". The contacts data below
            // expects "scheda" for one.
            QCOMPARE(search->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
            // After a search the focus goes to the find edit, ready for a find in the list.
            QCOMPARE(search->focusWidget(), search->txtTrova);
        });
        QCOMPARE(program.readFile(kArchive), before);
    }

    // No criterion lists every record; a criterion of blanks counts as none.
    void noCriterionListsEverything()
    {
        TestProgram program;
        QByteArray book;
        // The names run from "Contatto 00" to "Contatto 11". arg(i, 2, 10, '0') pads each number
        // to two digits in base 10.
        for (int i = 0; i < 12; ++i)
            book += contactRecord(QStringLiteral("Contatto %1").arg(i, 2, 10, QChar('0')), QStringLiteral("Roma"),
                                  false);
        program.writeFile(kContacts, book);
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmTrovaClienti>(editor, "cmdTrova", [&](TfrmTrovaClienti *search) {
            // Three spaces in the zone criterion: a count of 0 used criteria together with all 12
            // records listed shows that blanks are treated as empty.
            search->criterion(TSchedaContatto::Zona)->setText(QStringLiteral("   "));
            click(search->btnCerca);
            QCOMPARE(search->criteriaUsed(), 0);
            QCOMPARE(search->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 12 schede."));
        });
    }

    // The find in the list, through the find edit and its button.
    void findInTheList()
    {
        TestProgram program;
        // Once sorted, the lines are Alfa posta, Beta, Delta, Gamma POSTA. "posta" matches rows 0
        // and 3 regardless of case.
        program.writeFile(kArchive, passwordRecord(QStringLiteral("Alfa posta"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Beta"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Gamma POSTA"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Delta"), QStringLiteral("x")));
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            click(search->btnCerca);
            // Alfa posta, Beta, Delta, Gamma POSTA
            search->selectLine(2);
            QTest::keyClicks(search->txtTrova, QStringLiteral("posta"));
            click(search->btnTrova);
            QCOMPARE(search->selectedLine(), 0);  // a new word starts from the top
            click(search->btnTrova);
            QCOMPARE(search->selectedLine(), 3);  // the same word goes on
            click(search->btnTrova);
            QCOMPARE(search->selectedLine(), 0);  // and wraps around
            search->txtTrova->clear();
            click(search->btnTrova);
            QCOMPARE(search->selectedLine(), 0);  // an empty word leaves the selection
            QTest::keyClick(search->txtTrova, Qt::Key_Return);
            QCOMPARE(search->focusWidget(), search->btnTrova);  // Enter moves on, it does not press
        });
        // A find that matches shows no box, and neither does a find with an empty word.
        QVERIFY(program.boxes().isEmpty());
    }

    void findInAnEmptyList()
    {
        TestProgram program;
        // The only record expires in 2099, so with today set to 15/03/2025 the expired summary
        // opens with no lines.
        program.writeFile(kArchive,
                          passwordRecord(QStringLiteral("Futuro"), QStringLiteral("x"), QStringLiteral("31/12/2099")));
        // Today is set before the editor and the summary open, so the summary compares expiry
        // dates against 15/03/2025.
        setToday(QDate(2025, 3, 15));
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmSegnalati>(editor, "cmdScadenze", [&](TfrmSegnalati *summary) {
            QVERIFY(summary->lines().isEmpty());
            QTest::keyClicks(summary->txtTrova, QStringLiteral("futuro"));
            click(summary->btnTrova);
        });
        // The box is checked after the screen has closed, and it must be the only one shown.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kEmptyList}}));
    }

    // Expired passwords only, by whole days; a record whose expiry is no date is passed over
    // and the records after it are still examined.
    void theExpiredSummary()
    {
        TestProgram program;
        // Against 15/03/2025: Ieri (one day before) and Antica (2020) have expired. Oggi, on the
        // same day, has not, so the comparison is by whole days and today is not yet expired.
        // Vuota has no date and is skipped, and Domani after it is still examined and left out.
        program.writeFile(
            kArchive,
            passwordRecord(QStringLiteral("Ieri"), QStringLiteral("x"), QStringLiteral("14/03/2025"))
                + passwordRecord(QStringLiteral("Oggi"), QStringLiteral("x"), QStringLiteral("15/03/2025"))
                + passwordRecord(QStringLiteral("Vuota"), QStringLiteral("x"), QString())
                + passwordRecord(QStringLiteral("Domani"), QStringLiteral("x"), QStringLiteral("16/03/2025"))
                + passwordRecord(QStringLiteral("Antica"), QStringLiteral("x"), QStringLiteral("01/01/2020")));
        setToday(QDate(2025, 3, 15));
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmSegnalati>(editor, "cmdScadenze", [&](TfrmSegnalati *summary) {
            QCOMPARE(summary->lines().size(), 2);
            // The lines are sorted by title, so "Antica" comes before "Ieri" even though Ieri is
            // first in the file.
            QVERIFY(summary->lines().at(0).startsWith(QStringLiteral("Antica ")));
            QVERIFY(summary->lines().at(1).startsWith(QStringLiteral("Ieri ")));
            // When the summary opens, the first line is already selected and the focus is in the
            // find edit.
            QCOMPARE(summary->selectedLine(), 0);
            QCOMPARE(summary->focusWidget(), summary->txtTrova);
            doubleClickLine(summary, 1);
        });
        // After the double click the editor shows the picked record. The position label is
        // 1-based, so Ieri, first in the file, shows "1".
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Ieri"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
    }

    // Two records with the same line: each line opens its own record.
    void identicalLinesOpenTheirOwnRecords_data()
    {
        // Each row names the line to double-click, the note that only that record carries, and the
        // record's 1-based place in the file. The two "Banca" records sit at positions 1 and 3,
        // with "Altro" at 2 between them.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("position");
        QTest::newRow("first line") << 0 << "prima"
                                    << "1";
        QTest::newRow("second line") << 1 << "seconda"
                                     << "3";
    }
    void identicalLinesOpenTheirOwnRecords()
    {
        QFETCH(int, row);
        QFETCH(QString, note);
        QFETCH(QString, position);
        TestProgram program;
        program.writeFile(kArchive, passwordRecord(QStringLiteral("Banca"), QStringLiteral("Mario"),
                                                   QStringLiteral("31/12/2099"), QStringLiteral("prima"))
                                        + passwordRecord(QStringLiteral("Altro"), QStringLiteral("Mario"))
                                        + passwordRecord(QStringLiteral("Banca"), QStringLiteral("Mario"),
                                                         QStringLiteral("31/12/2099"), QStringLiteral("seconda")));
        TfrmArchivioPassword *editor = passwordEditor(program);
        // Leaves unsaved text in the editor; the answer queued on the next line is for the
        // question this raises.
        editor->txtTitolo->setText(QStringLiteral("non salvato"));
        MessageRecorder::queueAnswer(RispostaDomanda::No);  // what was typed gives way to the pick
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            search->criterion(TSchedaPassword::Titolo)->setText(QStringLiteral("banca"));
            click(search->btnCerca);
            // Title, holder and expiry are the same and the note does not appear in the line, so
            // the two lines are equal. Only the row can tell the records apart, and the expected
            // notes show that each row keeps its own record.
            QCOMPARE(search->lines().at(0), search->lines().at(1));
            doubleClickLine(search, row);
        });
        QCOMPARE(editor->txtNote->toPlainText(), note);
        QCOMPARE(editor->lblPosizione->text(), position);
    }

    // Opened from the password editor, a contact fills the holder's four fields and nothing else.
    void theHolderComesFromTheContactsBook()
    {
        TestProgram program;
        // Only Verdi Anna lives in Roma, so the ROMA criterion leaves a single line.
        program.writeFile(kContacts, contactRecord(QStringLiteral("Rossi Mario"), QStringLiteral("Milano"), false)
                                         + contactRecord(QStringLiteral("Verdi Anna"), QStringLiteral("Roma"), true));
        TfrmArchivioPassword *editor = passwordEditor(program);
        editor->txtTitolo->setText(QStringLiteral("Banca"));
        // The editor is moved to position 4 by hand, with its label set to match. The checks at
        // the end show that taking a holder changes neither the position nor the title.
        editor->recordCursor().moveTo(4);
        editor->lblPosizione->setText(QStringLiteral("4"));
        TfrmClienti *contacts = program.set().frmClienti;
        // A marker in the contacts editor. It stays unchanged because a contact picked from the
        // password editor goes only to the password editor.
        contacts->txtCliente->setText(QStringLiteral("intatto"));
        onScreen<TfrmTrovaClienti>(editor, "btnContatto", [&](TfrmTrovaClienti *search) {
            search->criterion(TSchedaContatto::ComuneRes)->setText(QStringLiteral("ROMA"));
            click(search->btnCerca);
            QCOMPARE(search->lines().size(), 1);
            doubleClickLine(search, 0);
        });
        QCOMPARE(editor->txtIntestatario->text(), QStringLiteral("Verdi Anna"));
        QCOMPARE(editor->txtCodFisc->text(), QStringLiteral("CFVERD"));
        QCOMPARE(editor->txtTel->text(), QStringLiteral("0212345"));
        QCOMPARE(editor->txtEmail->text(), QStringLiteral("verd@posta.it"));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Banca"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));
        QCOMPARE(contacts->txtCliente->text(), QStringLiteral("intatto"));
    }

    // The summary lists flagged contacts only; one opened, unticked and saved leaves it.
    void theRecontactSummary()
    {
        TestProgram program;
        // This record is built with the flag set, and then the three bytes at the flag's offset
        // are overwritten with other bytes. With Rossi and Verdi flagged and Bianchi not, a count
        // of 2 shows that the summary does not list this record.
        QByteArray odd = contactRecord(QStringLiteral("Strano"), QStringLiteral("Roma"), true);
        odd.replace(TSchedaContatto::offset(CCampo::Ricontatta), 3, QByteArray("\x02SI", 3));
        program.writeFile(kContacts, contactRecord(QStringLiteral("Rossi"), QStringLiteral("Roma"), true)
                                         + contactRecord(QStringLiteral("Bianchi"), QStringLiteral("Roma"), false) + odd
                                         + contactRecord(QStringLiteral("Verdi"), QStringLiteral("Roma"), true));
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmRicontatta>(editor, "cmdRicontatta", [&](TfrmRicontatta *summary) {
            QCOMPARE(summary->lines().size(), 2);
            QVERIFY(summary->lines().at(0).startsWith(QStringLiteral("Rossi ")));
            // The line ends with two spaces followed by the Questioni text that contactRecord
            // always writes.
            QVERIFY(summary->lines().at(0).endsWith(QStringLiteral("  richiamare")));
            doubleClickLine(summary, 1);
        });
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("Verdi"));
        // The file order is Rossi, Bianchi, the altered record, Verdi, so Verdi is at position 4.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));
        QVERIFY(editor->chkRicontatta->isChecked());
        // Unticking the flag and saving writes the change to the file. Reopening the summary then
        // lists only Rossi, and the altered record stays out.
        click(editor->chkRicontatta);
        click(editor->cmdSalva);
        onScreen<TfrmRicontatta>(editor, "cmdRicontatta", [&](TfrmRicontatta *summary) {
            QCOMPARE(summary->lines().size(), 1);
            QVERIFY(summary->lines().at(0).startsWith(QStringLiteral("Rossi ")));
        });
    }

    // Outstanding issues longer than the window: the line scrolls sideways to its very end.
    void aLongLineScrollsToItsEnd()
    {
        TestProgram program;
        QByteArray record = contactRecord(QStringLiteral("Rossi"), QStringLiteral("Roma"), true);
        // recordFrom reads the bytes back into a record so that one field can be replaced. The new
        // Questioni is 246 'x' plus "FINE", which makes 250 characters.
        TSchedaContatto r = recordFrom<TSchedaContatto>(record);
        r.setText(CCampo::Questioni, QString(246, u'x') + QStringLiteral("FINE"));
        program.writeFile(kContacts, QByteArray(r.data(), TSchedaContatto::Size));
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmRicontatta>(editor, "cmdRicontatta", [&](TfrmRicontatta *summary) {
            QListView *list = summary->lstRecords;
            const QModelIndex line = list->model()->index(0, 0);
            QVERIFY(line.data().toString().endsWith(QStringLiteral("FINE")));
            // Measures the line with the font the model reports for it, since that is the font the
            // view draws it in.
            const int lineWidth =
                QFontMetrics(line.data(Qt::FontRole).value<QFont>()).horizontalAdvance(line.data().toString());
            // A floor on the line's width, so the check below is made on a line far wider than the
            // list.
            QVERIFY(lineWidth > 1600);
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
            // At the scroll bar's maximum the line's left edge has moved left of the viewport. Its
            // left edge plus its width must end within the viewport, which means "FINE" can be
            // reached.
            QVERIFY(list->visualRect(line).left() + lineWidth <= list->viewport()->width());
        });
    }

    // A file that cannot be read: the search says so and keeps its criteria in front.
    void aSearchOnAFileThatCannotBeRead()
    {
        TestProgram program;
        // Creating a folder at the archive's path, with a subfolder inside, makes kArchive a
        // directory, so it cannot be read as a file.
        QVERIFY(QDir(program.folder()).mkpath(kArchive + QStringLiteral("/dentro")));
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            click(search->btnCerca);
            // On the failure the criteria stay in front, the result panel stays hidden, and the
            // wait label is hidden again. The only box is kAccessFailure.
            QVERIFY(search->panAvvio->isVisible());
            QVERIFY(!search->panContainer->isVisible());
            QVERIFY(!search->lblAttendere->isVisible());
        });
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, kAccessFailure}}));
    }

    // The file lost the picked record between the search and the double click: the screen
    // closes, hands nothing over and writes nothing.
    void aPickFromAShortenedFileClosesSilently()
    {
        TestProgram program;
        program.writeFile(kContacts, contactRecord(QStringLiteral("Rossi"), QStringLiteral("Roma"), true)
                                         + contactRecord(QStringLiteral("Verdi"), QStringLiteral("Roma"), true));
        TfrmClienti *editor = contactEditor(program);
        editor->txtCliente->setText(QStringLiteral("non salvato"));
        // -1 is not a QDialog result code, so the comparison below shows that result() was
        // actually read.
        int result = -1;
        onScreen<TfrmTrovaClienti>(editor, "cmdTrova", [&](TfrmTrovaClienti *search) {
            click(search->btnCerca);
            QVERIFY(QFile::resize(program.path(kContacts), TSchedaContatto::Size));
            doubleClickLine(search, 1);
            result = search->result();
            QVERIFY(!search->isVisible());
        });
        // The screen closes as Accepted even though nothing is handed over, and no box is shown.
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("non salvato"));
        // Still one record long, so the screen did not write the missing record back.
        QCOMPARE(program.readFile(kContacts).size(), TSchedaContatto::Size);
        QVERIFY(program.boxes().isEmpty());
    }

    // The contacts file vanished between the search and the double click: nothing comes back.
    void aPickFromAVanishedFileClosesSilently()
    {
        TestProgram program;
        program.writeFile(kContacts, contactRecord(QStringLiteral("Rossi"), QStringLiteral("Roma"), true));
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmRicontatta>(editor, "cmdRicontatta", [&](TfrmRicontatta *summary) {
            // The file is removed while the summary still shows Rossi. The double click then finds
            // no file, the screen closes, the editor stays empty and the file is not created
            // again.
            QVERIFY(QFile::remove(program.path(kContacts)));
            doubleClickLine(summary, 0);
            QVERIFY(!summary->isVisible());
        });
        QCOMPARE(editor->txtCliente->text(), QString());
        QVERIFY(!QFile::exists(program.path(kContacts)));
        QVERIFY(program.boxes().isEmpty());
    }

    // A summary of a file that cannot be read opens empty, without a word.
    void aSummaryOfAFileThatCannotBeRead()
    {
        TestProgram program;
        // A folder at the contacts path, as in aSearchOnAFileThatCannotBeRead. Unlike the search,
        // the summary shows no box.
        QVERIFY(QDir(program.folder()).mkpath(kContacts + QStringLiteral("/dentro")));
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmRicontatta>(editor, "cmdRicontatta",
                                 [&](TfrmRicontatta *summary) { QVERIFY(summary->lines().isEmpty()); });
        QVERIFY(program.boxes().isEmpty());
    }

    // The quick search answers on each key press, accents and case aside, with the first line
    // selected and the focus left in the field; erasing goes back; Enter opens the selected line.
    void theQuickSearchNarrowsKeyByKey()
    {
        TestProgram program;
        // Typing "casale" letter by letter gives {5,5,4,3,2,2}. "c" and "ca" match all five
        // titles, and "cas" drops "Ca". "casa" keeps Casa, Casale and CASÀLE, since À counts as a.
        // "casal" and "casale" keep the last two.
        program.writeFile(kArchive, passwordRecord(QStringLiteral("Ca"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Cas"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Casa"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("Casale"), QStringLiteral("x"))
                                        + passwordRecord(QStringLiteral("CASÀLE"), QStringLiteral("x")));
        TfrmArchivioPassword *editor = passwordEditor(program);
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            // The window is activated and QTRY_VERIFY waits for it to become active, so the focus
            // checks refer to a focused window.
            search->activateWindow();
            QTRY_VERIFY(search->isActiveWindow());
            QCOMPARE(QApplication::focusWidget(), search->txtRicercaRapida);
            const QString word = QStringLiteral("casale");
            const QList<int> counts = {5, 5, 4, 3, 2, 2};
            for (qsizetype i = 0; i < word.size(); ++i) {
                typeText(search->txtRicercaRapida, word.mid(i, 1));
                QCOMPARE(search->lines().size(), counts.at(i));
                QVERIFY(search->panContainer->isVisible());
                QVERIFY(!search->panAvvio->isVisible());
                QCOMPARE(search->selectedLine(), 0);
                QCOMPARE(search->lblTrovate->text(),
                         QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(counts.at(i)));
                QCOMPARE(QApplication::focusWidget(), search->txtRicercaRapida);
            }
            // Three backspaces turn "casale" back into "cas", which lists four lines again.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(search->txtRicercaRapida, Qt::Key_Backspace);
            QCOMPARE(search->lines().size(), 4);  // "cas" again
            QVERIFY(search->lines().at(0).startsWith(QStringLiteral("Cas ")));
            // Ctrl+A selects all and Delete empties the field. An empty quick search brings back
            // the criteria panel.
            QTest::keyClick(search->txtRicercaRapida, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(search->txtRicercaRapida, Qt::Key_Delete);
            QVERIFY(search->panAvvio->isVisible());  // nothing typed: the criteria again
            QVERIFY(!search->panContainer->isVisible());
            typeText(search->txtRicercaRapida, QStringLiteral("cas"));
            // Enter opens the first line for "cas", which is "Cas". "Cas" is second in the file,
            // so the position shown is "2".
            QTest::keyClick(search->txtRicercaRapida, Qt::Key_Return);
            QVERIFY(!search->isVisible());
        });
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Cas"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        QVERIFY(program.boxes().isEmpty());
    }

    // In the contacts book each word may lie in any field; Down goes into the list and Enter
    // there opens the selected contact. Nothing found: Enter opens nothing.
    void theQuickSearchInTheContactsBook_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("position");
        // "mario roma" needs both words: Rossi Mario lives in Milano, so only Verdi Mario (Roma,
        // position 3) matches.
        QTest::newRow("two fields") << "mario roma" << QStringList{"Verdi Mario"}
                                    << "Il presente riepilogo contiene 1 scheda."
                                    << "3";
        // "FORLI" matches the stored "Forlì", so case and accent are ignored on both sides.
        QTest::newRow("accent stored") << "FORLI" << QStringList{"Bianchi Luca"}
                                       << "Il presente riepilogo contiene 1 scheda."
                                       << "4";
        // Lines are sorted by name, so Rossi Anna, at file position 2, comes first and is the one
        // Enter opens.
        QTest::newRow("in order of names")
            << "rossi" << QStringList{"Rossi Anna", "Rossi Mario"} << "Il presente riepilogo contiene 2 schede."
            << "2";
        // The tax code "CFVERD" comes from contactRecord, so a match here shows that the quick
        // search also looks in fields that are not shown.
        QTest::newRow("tax code") << "cfverd" << QStringList{"Verdi Mario"}
                                  << "Il presente riepilogo contiene 1 scheda."
                                  << "3";
        // With no match, Enter opens nothing, so the editor keeps an empty name and an empty
        // position label.
        QTest::newRow("none") << QStringLiteral("nessuno") << QStringList{}
                              << "Il presente riepilogo contiene 0 schede." << QString();
    }
    void theQuickSearchInTheContactsBook()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        QFETCH(QString, position);
        TestProgram program;
        program.writeFile(kContacts,
                          contactRecord(QStringLiteral("Rossi Mario"), QStringLiteral("Milano"), false)
                              + contactRecord(QStringLiteral("Rossi Anna"), QStringLiteral("Roma"), false)
                              + contactRecord(QStringLiteral("Verdi Mario"), QStringLiteral("Roma"), false)
                              + contactRecord(QStringLiteral("Bianchi Luca"), QStringLiteral("Forlì"), false));
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmTrovaClienti>(editor, "cmdTrova", [&](TfrmTrovaClienti *search) {
            search->activateWindow();
            QTRY_VERIFY(search->isActiveWindow());
            typeText(search->txtRicercaRapida, typed);
            QStringList listed;
            for (const QString &line : search->lines())
                listed << line.left(26).trimmed();
            QCOMPARE(listed, names);
            QCOMPARE(search->lblTrovate->text(), count);
            QTest::keyClick(search->txtRicercaRapida, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), search->lstRecords);
            QTest::keyClick(search->lstRecords, Qt::Key_Return);
            // The screen closes only when there was a line to open. Otherwise the test rejects it,
            // so nothing is handed to the editor.
            QCOMPARE(search->isVisible(), names.isEmpty());
            if (search->isVisible())
                search->reject();
        });
        // value(0) gives an empty string when no names are expected, which matches the untouched
        // editor.
        QCOMPARE(editor->txtCliente->text(), names.value(0));
        QCOMPARE(editor->lblPosizione->text(), position);
    }

    // Criteria: frames and the Enter cycle, the last criterion back to the first.
    void criteriaKeys()
    {
        // No file is written, since moving between the criteria needs no records.
        TestProgram program;
        TfrmClienti *editor = contactEditor(program);
        onScreen<TfrmTrovaClienti>(editor, "cmdTrova", [&](TfrmTrovaClienti *search) {
            search->activateWindow();
            QTRY_VERIFY(search->isActiveWindow());
            // The quick search has the focus first; Tab goes on to the first criterion.
            QCOMPARE(QApplication::focusWidget(), search->txtRicercaRapida);
            // The eff frame of the focused field is the one shown. Tab moves both the focus and
            // the visible frame from the quick search to the first criterion.
            QVERIFY(search->effRicercaRapida->isVisible());
            QTest::keyClick(search->txtRicercaRapida, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), search->criterion(TSchedaContatto::Cliente));
            QVERIFY(search->criterionFrame(TSchedaContatto::Cliente)->isVisible());
            QVERIFY(!search->effRicercaRapida->isVisible());
            using C = TSchedaContatto;
            QList<QLineEdit *> order;
            // The order Enter follows through the ten criteria. It is not the order of the fields
            // in the record.
            for (const C::Campo field : {C::Cliente, C::ComuneRes, C::PartitaIva, C::CodFisc, C::Documento,
                                         C::Occupazione, C::Prodotti, C::Zona, C::Questioni, C::Note})
                order << search->criterion(field);
            for (qsizetype i = 0; i < order.size(); ++i) {
                QTest::keyClick(order.at(i), Qt::Key_Return);
                // The modulo wraps the last criterion, Note, back to Cliente on the final pass.
                QLineEdit *next = order.at((i + 1) % order.size());
                QCOMPARE(QApplication::focusWidget(), next);
                // The frame's name is "eff" plus the edit's object name without its first three
                // characters. Only the newly focused field's frame is visible.
                QVERIFY(search->findChild<QWidget *>(QStringLiteral("eff") + next->objectName().mid(3))->isVisible());
                QVERIFY(!search->findChild<QWidget *>(QStringLiteral("eff") + order.at(i)->objectName().mid(3))
                             ->isVisible());
            }
        });
    }
};

// QTEST_MAIN creates the application and runs every test slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListeRisultati)
#include "tst_ListeRisultati.moc"
