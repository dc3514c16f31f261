/*
 * Tests the password-archive editor screen from end to end through a TestProgram. Each test writes
 * an archive file or leaves none, opens the editor with openEditor, and presses its buttons with
 * pressControl. It then checks the shown texts, the recorded message boxes, the focus and the
 * bytes of the archive. The archive is a flat file of fixed-size records, each
 * TSchedaPassword::Size bytes long, so recordAt and recordFrom pick out and decode a record by its
 * 1-based number. Answers to the editor's questions are queued on MessageRecorder before the
 * command that asks them.
 */
#include "ArchiviFixture.h"
#include "shell/Sessione.h"

#include "archives/schermate/ArchivioPassword.h"
#include "shell/schermate/Avvio.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using Fixture::accessFailure;
using Fixture::noRecords;
using Campo = TSchedaPassword::Campo;

namespace {
// The box texts below are compared character for character, including kDuplicated's "\n\r\n\r"
// breaks, so any change of wording in the editor must be copied here.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
// A bare file name, which program.path turns into a path inside the test program's own folder.
const QString kArchive = QStringLiteral("Archivio.vlt");

// The editor shown on the archive kArchive, as the catalogue leaves it.
TfrmArchivioPassword *openEditor(TestProgram &program, const QString &path = QString())
{
    // The editor is a long-lived screen owned by the program's set, so the same object is returned
    // on every call within one TestProgram.
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    // An empty path selects kArchive. The file need not exist, because several tests check that it
    // is created later, or never created at all.
    program.set().session.openArchive(path.isEmpty() ? program.path(kArchive) : path, QStringLiteral("Archivio"));
    // Moves from the main menu to the editor, so the editor's show-time behaviour runs as it does
    // in use.
    moveBetween(program.set().frmAvvio, editor);
    // Every test therefore starts on a new, unnumbered record, with an empty lblPosizione.
    pressControl(editor, QStringLiteral("cmdNuovo"));  // it opens on the first record, if any
    return editor;
}

// A QLineEdit gives its text. Any other control must be a QPlainTextEdit, because it is cast
// without a check.
QString shownText(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    // every character as typed, lines by '\n'
    return static_cast<QPlainTextEdit *>(control)->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                                                   QChar('\n'));
}

// The 22 texts of the record the editor holds, in the order of its fields: the 16 controls,
// then the attached files and their descriptions.
QStringList recordTexts(TfrmArchivioPassword *e)
{
    QStringList texts;
    // This order must match the Campo enumeration, because the tests index the returned list by
    // field number.
    for (QWidget *control :
         QList<QWidget *>{e->txtTitolo, e->txtURL, e->txtProprietario, e->txtDescrizione, e->txtUtente, e->txtCreazione,
                          e->txtPassword, e->txtScadenza, e->txtDomanda, e->txtRisposta, e->txtUtilizzate, e->txtNote,
                          e->txtIntestatario, e->txtCodFisc, e->txtEmail, e->txtTel})
        texts << shownText(control);
    // The attachments come from the editor's own store, not from any visible control.
    const AttachmentTexts &attached = e->attachments();
    // The three file names and then the three descriptions take positions 16 to 21, after the 16
    // controls.
    return texts << attached.files[0] << attached.files[1] << attached.files[2] << attached.descriptions[0]
                 << attached.descriptions[1] << attached.descriptions[2];
}

// Fills just the five fields that the save checks, so a save goes through unless a test blanks one
// of them. All other fields keep what they held.
void fillRequired(TfrmArchivioPassword *e)
{
    e->txtTitolo->setText(QStringLiteral("Banca"));
    e->txtUtente->setText(QStringLiteral("mario"));
    e->txtPassword->setText(QStringLiteral("segreta"));
    e->txtScadenza->setText(QStringLiteral("31/12/2030"));
    e->txtIntestatario->setText(QStringLiteral("Mario Rossi"));
}

// Record numbers start at 1, so record 3 spans bytes 2*Size up to 3*Size-1. QByteArray::mid
// returns a shorter or empty array when the number is past the end.
QByteArray recordAt(const QByteArray &file, int number)
{
    return file.mid((number - 1) * TSchedaPassword::Size, TSchedaPassword::Size);
}

// The bytes must hold at least a whole record, as recordAt gives for any record that exists. The
// copy fills the new record's raw storage directly.
TSchedaPassword recordFrom(const QByteArray &bytes)
{
    TSchedaPassword record;
    memcpy(record.data(), bytes.constData(), TSchedaPassword::Size);
    return record;
}
}

// Each slot builds its own TestProgram, so no archive, box list or focus carries over from one
// test to the next.
class TestArchivioPassword : public QObject
{
    Q_OBJECT
private slots:
    // before sets both the cursor and the label, and an empty before means a new record. A title
    // of "non salvato" means the typed text was kept because no record replaced it.
    void navigation_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("before");  // lblPosizione before the command
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");  // lblPosizione after it
        QTest::addColumn<QString>("title");  // txtTitolo after it
        QTest::addColumn<bool>("emptyMessage");
        const QString kept = QStringLiteral("non salvato");
        // With no records, every move shows the no-records notice and leaves the label empty.
        for (const char *command : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"})
            QTest::addRow("empty archive, %s", command) << 0 << "" << command << "" << kept << true;
        // A stale number (3 here) on an empty archive still ends with an empty label.
        QTest::newRow("empty archive, next forgets a stale number") << 0 << "3"
                                                                    << "cmdAvanti"
                                                                    << "" << kept << true;
        QTest::newRow("first") << 3 << "2"
                               << "cmdPrimo"
                               << "1"
                               << "Titolo 1" << false;
        QTest::newRow("last") << 3 << "1"
                              << "cmdUltimo"
                              << "3"
                              << "Titolo 3" << false;
        // From a new record, which has an empty label, both next and previous land on record 1.
        QTest::newRow("next from a new record") << 3 << ""
                                                << "cmdAvanti"
                                                << "1"
                                                << "Titolo 1" << false;
        QTest::newRow("previous from a new record") << 3 << ""
                                                    << "cmdIndietro"
                                                    << "1"
                                                    << "Titolo 1" << false;
        QTest::newRow("next") << 3 << "1"
                              << "cmdAvanti"
                              << "2"
                              << "Titolo 2" << false;
        QTest::newRow("previous") << 3 << "3"
                                  << "cmdIndietro"
                                  << "2"
                                  << "Titolo 2" << false;
        // At either end the move is ignored. No record replaces the typing, so no save question is
        // asked.
        QTest::newRow("next at the end does nothing") << 3 << "3"
                                                      << "cmdAvanti"
                                                      << "3" << kept << false;
        QTest::newRow("previous at the start does nothing") << 3 << "1"
                                                            << "cmdIndietro"
                                                            << "1" << kept << false;
    }
    void navigation()
    {
        QFETCH(int, records);
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QString, after);
        QFETCH(QString, title);
        QFETCH(bool, emptyMessage);
        TestProgram program;
        Fixture::writeArchive(program, kArchive, records);
        const QByteArray file = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        // The typed title marks the record as modified, which makes any move that loads a record
        // ask about saving.
        editor->txtTitolo->setText(QStringLiteral("non salvato"));
        // QString::toLongLong gives 0 for "", so an empty before places the cursor on 0, which is
        // how a new record is set up here.
        editor->recordCursor().moveTo(before.toLongLong());
        editor->lblPosizione->setText(before);
        MessageRecorder::queueAnswer(RispostaDomanda::No);  // the typing is not kept where a record replaces it
        pressControl(editor, command);

        QCOMPARE(editor->lblPosizione->text(), after);
        QCOMPARE(editor->txtTitolo->text(), title);
        QList<ShownBox> expected;
        // The question appears only when a record really replaced the typed title. The no-records
        // case shows only its notice, and the moves ignored at the ends show nothing.
        if (emptyMessage)
            expected = {{BoxKind::Information, noRecords}};
        else if (title != QStringLiteral("non salvato"))
            expected = {{BoxKind::Question, QStringLiteral("La scheda è stata modificata. Salvare le modifiche?")}};
        QCOMPARE(program.boxes(), expected);
        QCOMPARE(program.readFile(kArchive), file);  // browsing never writes
    }

    // Every field comes back exactly as stored (blanks, accents, memo lines) and saving the
    // record unchanged writes the same bytes.
    void aRecordShowsAndSavesBackUnchanged()
    {
        TestProgram program;
        // Record 1's numbered texts fill every field. The lines below then overwrite some fields
        // with edge-case texts.
        TSchedaPassword stored = Fixture::numberedRecord(1);
        stored.setText(Campo::Titolo, QStringLiteral("  Banca è più sicura  "));
        // Memo text with CRLF line breaks, one empty line and a non-breaking space, to check that
        // none of them is lost or changed.
        stored.setText(Campo::Utilizzate, QStringLiteral("vecchia1\r\nvecchia2\r\n\r\nvecchia\u00A03"));
        stored.setText(Campo::Note, QStringLiteral("€ nota\r\n"));
        // Fifty characters, which is txtTel's whole capacity, so a full-length field survives the
        // round trip.
        stored.setText(Campo::Tel, QString(50, QChar('9')));
        // The test record sits second, behind a different record, so showing it needs cmdUltimo
        // and the label then reads 2.
        program.writeFile(kArchive, Fixture::bytesOf(Fixture::numberedRecord(7)) + Fixture::bytesOf(stored));
        TfrmArchivioPassword *editor = openEditor(program);
        pressControl(editor, QStringLiteral("cmdUltimo"));

        const QStringList shown = recordTexts(editor);
        for (int field = 0; field < TSchedaPassword::NumeroCampi; ++field) {
            QString expected = stored.text(Campo(field));
            // Only the two memo fields show CRLF as LF. Every other field must show the stored
            // text exactly.
            if (field == Campo::Utilizzate || field == Campo::Note)
                expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QCOMPARE(shown.at(field), expected);
        }
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        // The record already has a number, so the save reports an update and rewrites identical
        // bytes.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Information, kUpdated}}));
        QCOMPARE(program.readFile(kArchive), Fixture::bytesOf(Fixture::numberedRecord(7)) + Fixture::bytesOf(stored));
    }

    void saveAppendsThenRewritesInPlace()
    {
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 7);
        const QByteArray seven = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        fillRequired(editor);
        // A trailing blank, to check that the title is stored as typed and not trimmed.
        editor->txtTitolo->setText(QStringLiteral("Banca "));
        // A new record's first save appends it as number 8 after the seven existing records.
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("8"));
        QByteArray file = program.readFile(kArchive);
        QCOMPARE(file.size(), 8 * TSchedaPassword::Size);
        QCOMPARE(recordFrom(recordAt(file, 8)).text(Campo::Titolo), QStringLiteral("Banca "));  // stored as typed

        // The second save now finds a numbered record, so it rewrites record 8 in place. The file
        // stays 8 records long and the first seven are byte-identical.
        editor->txtTitolo->setText(QStringLiteral("Banca nuova"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("8"));
        file = program.readFile(kArchive);
        QCOMPARE(file.size(), 8 * TSchedaPassword::Size);
        QCOMPARE(file.left(seven.size()), seven);
        QCOMPARE(recordFrom(recordAt(file, 8)).text(Campo::Titolo), QStringLiteral("Banca nuova"));
        // One box for each save: the first save appends and the second save updates.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Information, kAppended}, {BoxKind::Information, kUpdated}}));
    }

    // After Save the focus goes back where it was (the Save pressed, the field Ctrl+S was typed
    // in), never to the out-of-sight button a screen reader cannot name; keys reaching that
    // button must not trim the title.
    void keysAfterSaveLeaveTheTitleAsTyped()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        // Focus checks need an active window. Without one, focusWidget would not follow the
        // editor.
        QVERIFY(Fixture::activate(editor));
        fillRequired(editor);
        editor->txtTitolo->setText(QStringLiteral(" Banca "));
        pressControl(editor, QStringLiteral("cmdSalva"));
        // A press on Save leaves the focus on the Save button itself.
        QCOMPARE(QApplication::focusWidget(), editor->findChild<QWidget *>(QStringLiteral("cmdSalva")));
        editor->txtNote->setFocus();
        // Ctrl+S typed in the memo saves a second time, and the focus stays in the memo.
        QTest::keyClick(editor->txtNote, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program.boxes().size(), 2);
        QCOMPARE(QApplication::focusWidget(), editor->txtNote);
        // Space, Return and Enter sent straight to btnFocus must not change the title, blanks
        // included.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(editor->btnFocus, key);
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral(" Banca "));
    }

    void saveRewritesTheShownRecordOnly()
    {
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 3);
        const QByteArray before = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        // First and then next, so the shown record is number 2.
        pressControl(editor, QStringLiteral("cmdPrimo"));
        pressControl(editor, QStringLiteral("cmdAvanti"));
        editor->txtNote->setPlainText(QStringLiteral("riga 1\nriga 2"));
        pressControl(editor, QStringLiteral("cmdSalva"));

        const QByteArray after = program.readFile(kArchive);
        QCOMPARE(after.size(), before.size());
        // Records 1 and 3 must be untouched, so the save writes only the shown record's slot.
        QCOMPARE(recordAt(after, 1), recordAt(before, 1));
        QCOMPARE(recordAt(after, 3), recordAt(before, 3));
        QCOMPARE(recordFrom(recordAt(after, 2)).text(Campo::Note), QStringLiteral("riga 1\r\nriga 2"));
        // Within record 2, every byte ahead of the Note field's offset must also be unchanged.
        QCOMPARE(recordAt(after, 2).left(TSchedaPassword::offset(Campo::Note)),
                 recordAt(before, 2).left(TSchedaPassword::offset(Campo::Note)));
    }

    // One row for each required field, listed in the order the save checks them, with the warning
    // expected for it.
    void requiredFieldsAreCheckedInOrder_data()
    {
        QTest::addColumn<QString>("blank");  // the field left blank; earlier ones are filled
        QTest::addColumn<QString>("message");
        QTest::newRow("title of blanks")
            << "txtTitolo"
            << "Attenzione: per salvare la scheda è necessario indicare il titolo del sito Web.";
        QTest::newRow("user") << "txtUtente"
                              << "Attenzione: per salvare la scheda è necessario indicare il Nome Utente.";
        QTest::newRow("password") << "txtPassword"
                                  << "Attenzione: per salvare la scheda è necessario indicare la password.";
        QTest::newRow("expiry")
            << "txtScadenza"
            << "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della password.";
        QTest::newRow("holder")
            << "txtIntestatario"
            << "Attenzione: per salvare la scheda è necessario indicare l'intestatario dell'account.";
    }
    void requiredFieldsAreCheckedInOrder()
    {
        QFETCH(QString, blank);
        QFETCH(QString, message);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        // This list must follow the same order as the editor's checks. Every field from the blank
        // one onwards is overwritten.
        const QStringList order = {"txtTitolo", "txtUtente", "txtPassword", "txtScadenza", "txtIntestatario"};
        fillRequired(editor);
        // The blank field and every later one are blank: only the first is reported.
        for (qsizetype i = order.indexOf(blank); i < order.size(); ++i)
            editor->findChild<QLineEdit *>(order[i])->setText(QStringLiteral("  \t"));
        // "  \t" holds only whitespace, so the check counts a field as blank after trimming, not
        // only when it is empty.
        pressControl(editor, QStringLiteral("cmdSalva"));

        // Only the first blank field is reported, with a single warning.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, message}}));
        // The warning sends the focus to the field it names.
        QCOMPARE(QApplication::focusWidget(), editor->findChild<QLineEdit *>(blank));
        QVERIFY(!QFile::exists(program.path(kArchive)));  // the archive was not even opened
        // A refused save gives the new record no number.
        QCOMPARE(editor->lblPosizione->text(), QString());
    }

    void saveTakesTheAddressAsLeftByItsField()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        fillRequired(editor);
        // The URL still has the focus when Save is pressed. The stored address must include the
        // scheme that the field adds on leaving.
        editor->txtURL->setFocus();
        editor->txtURL->setText(QStringLiteral("www.banca.it"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->txtURL->text(), QStringLiteral("https://www.banca.it"));
        QCOMPARE(recordFrom(program.readFile(kArchive)).text(Campo::URL), QStringLiteral("https://www.banca.it"));
    }

    void duplicateKeepsAllButTheAttachments()
    {
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 4);
        const QByteArray before = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        pressControl(editor, QStringLiteral("cmdUltimo"));
        // Duplicates record 4, the last one.
        pressControl(editor, QStringLiteral("cmdDuplica"));

        // The duplicate exists only on screen at first: no number, the focus on the title, and the
        // file unchanged.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Information, kDuplicated}}));
        QCOMPARE(editor->lblPosizione->text(), QString());
        QCOMPARE(QApplication::focusWidget(), editor->txtTitolo);
        QCOMPARE(program.readFile(kArchive), before);
        // Saving the duplicate appends it as record 5 and leaves records 1 to 4 byte-identical.
        pressControl(editor, QStringLiteral("cmdSalva"));

        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("5"));
        const QByteArray after = program.readFile(kArchive);
        QCOMPARE(after.left(before.size()), before);
        TSchedaPassword expected = Fixture::numberedRecord(4);
        // The expected copy is record 4 with its three files and three descriptions blanked. Every
        // other field must match.
        for (Campo field : {Campo::File01, Campo::File02, Campo::File03, Campo::Desc01, Campo::Desc02, Campo::Desc03})
            expected.setText(field, QString());
        const TSchedaPassword copy = recordFrom(recordAt(after, 5));
        for (int field = 0; field < TSchedaPassword::NumeroCampi; ++field)
            QCOMPARE(copy.text(Campo(field)), expected.text(Campo(field)));
    }

    void duplicateNeedsASavedRecord()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        fillRequired(editor);
        // An attachment on an unsaved record, to show that the refused duplicate leaves
        // attachments as they were.
        editor->attachments().files[0] = QStringLiteral("allegato.pdf");
        pressControl(editor, QStringLiteral("cmdDuplica"));
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, kDuplicateUnsaved}}));
        QCOMPARE(editor->attachments().files[0], QStringLiteral("allegato.pdf"));
        // The refusal happens before the archive is touched, so the file is never created.
        QVERIFY(!QFile::exists(program.path(kArchive)));
    }

    void newAndShowingClearTheRecord()
    {
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 2);
        TfrmArchivioPassword *editor = openEditor(program);
        // Runs twice: the first pass clears with New, the second by hiding and showing the editor
        // again.
        for (const bool byNew : {true, false}) {
            pressControl(editor, QStringLiteral("cmdUltimo"));
            QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
            if (byNew) {
                pressControl(editor, QStringLiteral("cmdNuovo"));
            } else {
                editor->hide();
                editor->show();
            }
            // Shown again, the editor stands on the first record.
            const QStringList shown = recordTexts(editor);
            const TSchedaPassword first = Fixture::numberedRecord(1);
            for (int field = 0; field < TSchedaPassword::NumeroCampi; ++field)
                QCOMPARE(shown.at(field), !byNew                ? first.text(Campo(field))
                                          : field == Campo::URL ? QStringLiteral("https://")
                                                                : QString());
            QCOMPARE(editor->lblPosizione->text(), byNew ? QString() : QStringLiteral("1"));
        }
    }

    void aVanishedArchiveBecomesAnEmptyOne()
    {
        TestProgram program;
        // No archive file exists when the editor opens.
        TfrmArchivioPassword *editor = openEditor(program);
        // A move on a missing archive creates it as an empty file and reports that it has no
        // records.
        pressControl(editor, QStringLiteral("cmdAvanti"));
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Information, noRecords}}));
        QVERIFY(QFile::exists(program.path(kArchive)));
        QCOMPARE(program.readFile(kArchive), QByteArray());

        // The file is removed again, and the save must recreate it holding exactly one record,
        // numbered 1.
        QVERIFY(QFile::remove(program.path(kArchive)));
        fillRequired(editor);
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(program.readFile(kArchive).size(), TSchedaPassword::Size);
    }

    void anArchiveThatCannotBeOpenedIsReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("box");
        // Moves report the failure with an error box, while Save reports it with a plain box.
        QTest::newRow("first") << "cmdPrimo" << int(BoxKind::Error);
        QTest::newRow("previous") << "cmdIndietro" << int(BoxKind::Error);
        QTest::newRow("next") << "cmdAvanti" << int(BoxKind::Error);
        QTest::newRow("last") << "cmdUltimo" << int(BoxKind::Error);
        QTest::newRow("save") << "cmdSalva" << int(BoxKind::Plain);
    }
    void anArchiveThatCannotBeOpenedIsReported()
    {
        QFETCH(QString, command);
        QFETCH(int, box);
        TestProgram program;
        // A directory with a subdirectory stands where the archive file should be, so the archive
        // cannot be opened as a file.
        QVERIFY(QDir(program.folder()).mkpath(kArchive + QStringLiteral("/dentro")));
        TfrmArchivioPassword *editor = openEditor(program);
        fillRequired(editor);
        // Cursor and label both set to 2, so the check can show that a failed command leaves them
        // alone.
        editor->recordCursor().moveTo(2);
        editor->lblPosizione->setText(QStringLiteral("2"));
        pressControl(editor, command);

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind(box), accessFailure}}));
        // Position, typed title and directory are all left as they were.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Banca"));
        QVERIFY(QFileInfo(program.path(kArchive + QStringLiteral("/dentro"))).isDir());
    }

    // The archive shrank outside the program: saving record 5 of 2 cannot write, and nothing
    // already in the file changes.
    void savingPastTheEndOfAShrunkArchiveLosesNothing()
    {
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 2);
        const QByteArray before = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        fillRequired(editor);
        // Record 5 of a 2-record archive: a save there cannot write it.
        editor->recordCursor().moveTo(5);
        editor->lblPosizione->setText(QStringLiteral("5"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Plain, accessFailure}}));
        // The two existing records are byte-identical after the failed save.
        QCOMPARE(program.readFile(kArchive), before);
    }

    void exitReturnsToTheMainMenu()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        // The typing marks the record as modified, so leaving the screen asks about saving. The
        // queued No declines.
        editor->txtTitolo->setText(QStringLiteral("non salvato"));
        MessageRecorder::queueAnswer(RispostaDomanda::No);
        pressControl(editor, QStringLiteral("cmdEsci"));
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Question, QStringLiteral("La scheda è stata modificata. Salvare le modifiche?")}}));
        // Declining means nothing is written, not even an empty archive.
        QVERIFY(!QFile::exists(program.path(kArchive)));
    }
};

QTEST_MAIN(TestArchivioPassword)
#include "tst_ArchivioPassword.moc"
