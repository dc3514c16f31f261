// The record life both editors share, run against each of them: the same commands on the same
// file shapes must give the same results in the password editor and in the contacts book.
#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"
#include "ui/Guida.h"
#include "ui/ResultList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {
// The texts the editors' boxes must show, compared exactly with what MessageRecorder records,
// including the "\n\r\n\r" breaks within them.
const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAccessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
// The question asked before a changed record is left by any command, by the close box or by a pick
// in the search.
const QString kUnsaved = QStringLiteral("La scheda è stata modificata. Salvare le modifiche?");

// A record whose every text field tells its number and field ("3Titolo", "3Cliente"), cut
// to the field's capacity.
template <class Scheda> QByteArray numbered(int number)
{
    // Every field gets its record number followed by its field name, so record 3 of the password
    // file has "3Titolo" as its title. firstFieldOf can then tell which stored record an editor
    // shows.
    Scheda record;
    for (int f = 0; f < Scheda::NumeroCampi; ++f)
        record.setText(typename Scheda::Campo(f),
                       QStringLiteral("%1%2").arg(number).arg(Scheda::name(typename Scheda::Campo(f))));
    // Odd-numbered contacts have the check box set and even ones do not: records 1 and 3 are set,
    // record 2 is not. Neighbouring records therefore also differ in the flag.
    if constexpr (std::is_same_v<Scheda, TSchedaContatto>)
        record.setRicontatta(number % 2 == 1);
    // Exactly Size raw bytes, the shape of one record in the file, so records(n) can join them end
    // to end.
    return QByteArray(record.data(), Scheda::Size);
}

// One editor as the tests drive it.
struct Editor
{
    // The editor screen itself; tests also cast it to RecordScreen to place its record cursor.
    QWidget *screen;
    // The position label: the one-based number of the record shown, empty for a record not yet
    // saved.
    QLabel *position;
    QLineEdit *first;              // the first field, which also names the record
    QList<QLineEdit *> fields;     // a few fields, in the order Enter goes through them
    QWidget *other;                // a control that takes the focus but is no field
    AttachmentTexts *attachments;  // the record's attached files and descriptions
    QString file;                  // the record file's name in the program folder
    // Bytes per stored record; tests slice the file with it, so record k starts at (k - 1) *
    // recordSize.
    qint64 recordSize;
    QByteArray (*record)(int number);
    // The box kind a failed Save shows, which differs between the two editors; the access failure
    // of a move is always an Error box.
    BoxKind saveFailure;
    // Fills the fields the editor needs before it will save, with the text "dato"; tests that
    // check the first field afterwards rely on that text.
    std::function<void()> fillRequired;
    std::function<bool(QLineEdit *)> showsFocus;              // highlight or frame shown
    std::function<QString(const QByteArray &)> firstFieldOf;  // of a stored record
    QLineEdit *email;                                         // beside the mail button
    QLineEdit *taxCode;                                       // beside the tax-code checker's button
    QString helpTitle;
    QStringList helpParagraphs;

    void click(const char *command) const { pressControl(screen, QString::fromLatin1(command)); }
    // Joins records 1 to count, so records(3) is 3 * recordSize bytes and records(0) is an empty
    // array, which writeFile stores as an empty file.
    QByteArray records(int count) const
    {
        QByteArray bytes;
        for (int n = 1; n <= count; ++n)
            bytes += record(n);
        return bytes;
    }
};

QColor backgroundOf(QLineEdit *edit)
{
    // The pixel two in from the left at half height falls on the field's background, before its
    // text.
    const QImage image = edit->grab().toImage();
    return image.pixelColor(2, image.height() / 2);
}

Editor editorFor(const QString &kind, TestProgram &program)
{
    Schermate &set = program.set();
    // Any kind but "password" gives the contacts editor. The password editor opens its archive
    // before it is shown; the contacts editor is shown from the start screen directly.
    if (kind == QLatin1String("password")) {
        TfrmArchivioPassword *e = set.frmArchivioPassword;
        // The archive path is given even when no file exists yet; tests write the file afterwards
        // or leave it missing.
        program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
        moveBetween(set.frmAvvio, e);
        return {
            e,
            e->lblPosizione,
            e->txtTitolo,
            {e->txtTitolo, e->txtURL, e->txtProprietario},
            e->txtNote,
            &e->attachments(),
            QStringLiteral("Archivio.vlt"),
            TSchedaPassword::Size,
            numbered<TSchedaPassword>,
            BoxKind::Plain,
            [e] {
                // The same five fields are filled for a Save. The title is among them, so after
                // fillRequired the first field reads "dato".
                for (QLineEdit *f : {e->txtTitolo, e->txtUtente, e->txtPassword, e->txtScadenza, e->txtIntestatario})
                    f->setText(QStringLiteral("dato"));
            },
            [](QLineEdit *f) { return backgroundOf(f) == QColor(Qt::yellow); },
            [](const QByteArray &bytes) {
                TSchedaPassword r;
                // Reads a stored record back through the record class, copying Size bytes, so the
                // array given must hold at least one whole record.
                memcpy(r.data(), bytes.constData(), TSchedaPassword::Size);
                return r.text(TSchedaPassword::Titolo);
            },
            e->txtEmail,
            e->txtCodFisc,
            QStringLiteral("Applicazione Gestione archivio password."),
            Guida::archiveParagraphs()};
    }
    TfrmClienti *e = set.frmClienti;
    moveBetween(set.frmAvvio, e);
    return {e,
            e->lblPosizione,
            e->txtCliente,
            {e->txtCliente, e->txtDataNasc, e->txtComuneNasc},
            e->chkRicontatta,
            &e->attachments(),
            QStringLiteral("Contatti.pro"),
            TSchedaContatto::Size,
            numbered<TSchedaContatto>,
            BoxKind::Error,
            [e] { e->txtCliente->setText(QStringLiteral("dato")); },
            [e](QLineEdit *f) {
                // The contacts editor shows the focus with a separate widget whose name is "eff"
                // followed by the field's name without its first three letters: txtCliente is
                // paired with effCliente, and the focus counts as shown while that widget is
                // visible.
                return e->findChild<QWidget *>(QStringLiteral("eff") + f->objectName().mid(3))->isVisible();
            },
            [](const QByteArray &bytes) {
                TSchedaContatto r;
                memcpy(r.data(), bytes.constData(), TSchedaContatto::Size);
                return r.text(TSchedaContatto::Cliente);
            },
            e->txtEmail,
            e->txtCodFisc,
            QStringLiteral("Applicazione Rubrica contatti."),
            Guida::contactsParagraphs()};
}

// Returns whether the window became active in time; [[nodiscard]] makes callers check it, as tests
// of the focus need a window that really has it.
[[nodiscard]] bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Adds only the kind column; each _data function then adds its own rows and any further columns.
void addEditors() { QTest::addColumn<QString>("kind"); }

// Where the editor names its file: the band over the archive's fields, or the contacts book's
// window title.
QString namedAs(QWidget *screen)
{
    // The password editor has a lblNome band; the contacts book has none, so its window title is
    // read instead.
    auto *band = screen->findChild<QLabel *>(QStringLiteral("lblNome"));
    return band ? band->text() : screen->windowTitle();
}

// Leaves the record shown as a user does: a command, the window's close box, or a pick of the
// third line of the search that lists every record.
void leave(const Editor &editor, const QString &how)
{
    if (how == QLatin1String("close box")) {
        // close() goes through the same close event as the window's close box, so the editor's
        // question on close is reached.
        editor.screen->close();
    } else if (how == QLatin1String("pick")) {
        // The handler runs while the search screen is shown. It searches, then clicks and
        // double-clicks the third line (index 2) twenty pixels in from its left edge; with three
        // records that line is record 3.
        ModalSeam::push([](QDialog *dialog) {
            auto *search = qobject_cast<ResultListScreen *>(dialog);
            QVERIFY(search);
            pointerClick(search->btnCerca);
            QListView *list = search->lstRecords;
            const QRect line = list->visualRect(list->model()->index(2, 0));
            const QPoint at(line.left() + 20, line.center().y());
            pointerClick(list->viewport(), at);
            pointerDoubleClick(list->viewport(), at);
        });
        editor.click("cmdTrova");
    } else {
        // Any other value is taken as the object name of a command on the editor.
        editor.click(how.toLatin1().constData());
    }
}
}

// Each test builds its own TestProgram, so seams, recorded boxes and screens start fresh in every
// row.
class TestEditoriSchede : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data()
    {
        QTest::addColumn<QString>("kind");
        // -1 leaves the file missing; a value below -1 writes that many records followed by a
        // trailing fragment.
        QTest::addColumn<int>("records");     // -1: no file at all
        QTest::addColumn<QString>("before");  // lblPosizione before the command
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");  // lblPosizione after it
        // 0 means the command shows no record and the typed text stays in the first field.
        QTest::addColumn<int>("shown");      // the record shown after it; 0: the screen kept
        QTest::addColumn<bool>("emptyMessage");
        for (const char *kind : {"password", "contatti"}) {
            for (const char *command : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
                // With an empty or missing file, each of the four moves only tells that there are
                // no records; the position stays empty.
                QTest::addRow("%s, empty file, %s", kind, command) << kind << 0 << "" << command << "" << 0 << true;
                QTest::addRow("%s, no file, %s", kind, command) << kind << -1 << "" << command << "" << 0 << true;
            }
            QTest::addRow("%s, first", kind) << kind << 3 << "2"
                                             << "cmdPrimo"
                                             << "1" << 1 << false;
            QTest::addRow("%s, last", kind) << kind << 3 << "1"
                                            << "cmdUltimo"
                                            << "3" << 3 << false;
            QTest::addRow("%s, next", kind) << kind << 3 << "1"
                                            << "cmdAvanti"
                                            << "2" << 2 << false;
            QTest::addRow("%s, previous", kind) << kind << 3 << "3"
                                                << "cmdIndietro"
                                                << "2" << 2 << false;
            // From a new record (empty position), both Next and Previous go to record 1.
            QTest::addRow("%s, next from a new record", kind) << kind << 3 << ""
                                                              << "cmdAvanti"
                                                              << "1" << 1 << false;
            QTest::addRow("%s, previous from a new record", kind) << kind << 3 << ""
                                                                  << "cmdIndietro"
                                                                  << "1" << 1 << false;
            // A move past either end goes nowhere: the position stays and, with shown 0, no record
            // replaces the typing, so nothing is asked.
            QTest::addRow("%s, next at the end", kind) << kind << 3 << "3"
                                                       << "cmdAvanti"
                                                       << "3" << 0 << false;
            QTest::addRow("%s, previous at the start", kind) << kind << 3 << "1"
                                                             << "cmdIndietro"
                                                             << "1" << 0 << false;
            // Five records plus 100 bytes: Last reaches 5, as the fragment is not counted as a
            // sixth record.
            QTest::addRow("%s, a fragment is no record", kind) << kind << -5 << ""
                                                               << "cmdUltimo"
                                                               << "5" << 5 << false;
        }
    }
    void navigation()
    {
        QFETCH(QString, kind);
        QFETCH(int, records);
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QString, after);
        QFETCH(int, shown);
        QFETCH(bool, emptyMessage);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // Zero records still writes a file, empty; -1 writes nothing, so the missing-file case is
        // tested.
        if (records >= 0)
            program.writeFile(editor.file, editor.records(records));
        else if (records < -1)  // that many records and a trailing fragment
            program.writeFile(editor.file, editor.records(-records) + QByteArray(100, 'x'));
        // Snapshot of the file as written (an empty array when missing), for the final check that
        // browsing changed no byte.
        const QByteArray file = program.readFile(editor.file);
        // The typed text makes the record count as changed, so a move that shows a record asks
        // first; the queued No lets it go on without saving.
        editor.first->setText(QStringLiteral("non salvato"));
        // An empty before converts to 0, a new record; the cursor and the label are placed
        // directly, as if that record were shown.
        static_cast<RecordScreen *>(editor.screen)->recordCursor().moveTo(before.toLongLong());
        editor.position->setText(before);
        MessageRecorder::queueAnswer(RispostaDomanda::No);  // the typing is not kept where a record replaces it
        editor.click(qPrintable(command));

        QCOMPARE(editor.position->text(), after);
        // When a record is shown, the first field must be its stored text: shown 2 in the password
        // editor gives "2Titolo".
        QCOMPARE(editor.first->text(),
                 shown ? editor.firstFieldOf(editor.record(shown)) : QStringLiteral("non salvato"));
        // Expected boxes: only the no-records note for an empty or missing file, only the question
        // when a record replaces the typing, and none when the move goes nowhere.
        QList<ShownBox> expected;
        if (emptyMessage)
            expected = {{BoxKind::Information, kNoRecords}};
        else if (shown)
            expected = {{BoxKind::Question, kUnsaved}};
        QCOMPARE(program.boxes(), expected);
        QVERIFY(QFile::exists(program.path(editor.file)));  // a missing file comes back empty
        QCOMPARE(program.readFile(editor.file), file);      // browsing never writes
    }

    void saveAppendsThenRewritesInPlace_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void saveAppendsThenRewritesInPlace()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // Seven records first, so the new record's Save appends as record 8 and leaves the first
        // seven untouched.
        program.writeFile(editor.file, editor.records(7));
        const QByteArray seven = program.readFile(editor.file);
        editor.fillRequired();
        editor.first->setText(QStringLiteral("Più nuovo"));
        editor.click("cmdSalva");
        QCOMPARE(editor.position->text(), QStringLiteral("8"));
        // The second Save of the same record must rewrite record 8 rather than append a ninth, as
        // the size check below shows.
        editor.first->setText(QStringLiteral("Più nuovo ancora"));
        editor.click("cmdSalva");

        QCOMPARE(editor.position->text(), QStringLiteral("8"));
        const QByteArray after = program.readFile(editor.file);
        QCOMPARE(after.size(), 8 * editor.recordSize);
        QCOMPARE(after.left(seven.size()), seven);
        // The bytes from 7 * recordSize onward are record 8, and they hold the latest text.
        QCOMPARE(editor.firstFieldOf(after.mid(7 * editor.recordSize)), QStringLiteral("Più nuovo ancora"));
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Information, kAppended}, {BoxKind::Information, kUpdated}}));

        // Any record can be rewritten in place; its neighbours stay as they were.
        editor.click("cmdPrimo");
        // First then Next shows record 2, which starts at recordSize in the file.
        editor.click("cmdAvanti");
        editor.first->setText(QStringLiteral("Secondo"));
        editor.click("cmdSalva");
        const QByteArray last = program.readFile(editor.file);
        QCOMPARE(last.size(), after.size());
        QCOMPARE(editor.firstFieldOf(last.mid(editor.recordSize)), QStringLiteral("Secondo"));
        // Records 1 and 3 to 8 are compared byte by byte with the file before, so only record 2
        // changed.
        QCOMPARE(last.left(editor.recordSize), after.left(editor.recordSize));
        QCOMPARE(last.mid(2 * editor.recordSize), after.mid(2 * editor.recordSize));
    }

    // With "Conferma dopo il salvataggio" off in the settings file, a Save, of a new record or
    // of a changed one, is told in the hint strip instead of a box; a failed Save is still a box.
    void saveConfirmation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("settings");  // Impostazioni.ini; empty: none
        QTest::addColumn<bool>("inABox");
        for (const char *kind : {"password", "contatti"}) {
            QTest::addRow("%s, no settings file", kind) << kind << QByteArray() << true;
            // The settings file uses an INI section with CRLF line ends; without the file,
            // Conferma counts as on.
            QTest::addRow("%s, confirmed", kind) << kind << QByteArray("[Salvataggio]\r\nConferma=1\r\n") << true;
            QTest::addRow("%s, in the strip", kind) << kind << QByteArray("[Salvataggio]\r\nConferma=0\r\n") << false;
        }
    }
    void saveConfirmation()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, settings);
        QFETCH(bool, inABox);
        TestProgram program;
        if (!settings.isEmpty())
            program.writeFile(QStringLiteral("Impostazioni.ini"), settings);
        Editor editor = editorFor(kind, program);
        auto *strip = editor.screen->findChild<QLabel *>(QStringLiteral("panInfo"));
        editor.fillRequired();
        // Two Saves of one record: the first appends, to a file that did not exist, as record 1;
        // the second updates it, so the position reads 1 both times.
        for (const auto &[text, told] :
             {std::pair{QStringLiteral("Nuova"), kAppended}, {QStringLiteral("Cambiata"), kUpdated}}) {
            editor.first->setText(text);
            editor.click("cmdSalva");
            QCOMPARE(editor.position->text(), QStringLiteral("1"));
            // In box mode the strip must not carry the message; in strip mode no box is recorded
            // at all.
            const QList<ShownBox> boxes = inABox ? QList<ShownBox>{{BoxKind::Information, told}} : QList<ShownBox>();
            QCOMPARE(program.boxes(), boxes);
            if (inABox)
                QVERIFY(strip->text() != told);
            else
                QCOMPARE(strip->text(), told);
            // Cleared so that the second pass compares only its own boxes.
            program.boxes().clear();
        }

        // A folder in the file's place: the Save fails, and says so in its box.
        QVERIFY(QFile::remove(program.path(editor.file)));
        // A folder, with a subfolder inside so it is not empty, takes the file's place after the
        // file is removed.
        QVERIFY(QDir(program.folder()).mkpath(editor.file + QStringLiteral("/dentro")));
        editor.first->setText(QStringLiteral("Non salvata"));
        editor.click("cmdSalva");
        // The failure box kind is the editor's own: Plain for the password editor, Error for the
        // contacts book.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{editor.saveFailure, kAccessFailure}}));
    }

    void duplicateKeepsAllButTheAttachments_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void duplicateKeepsAllButTheAttachments()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // The window must be active for the focus check that follows Duplicate.
        QVERIFY(activate(editor.screen));
        program.writeFile(editor.file, editor.records(4));
        const QByteArray before = program.readFile(editor.file);
        editor.click("cmdUltimo");
        // The focus is put on the last listed field, so moving to the first field is something
        // Duplicate must do.
        editor.fields.last()->setFocus();
        editor.click("cmdDuplica");

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Information, kDuplicated}}));
        // The copy is a new record (empty position), its three attachment slots emptied, and the
        // file untouched until Save.
        QCOMPARE(editor.position->text(), QString());
        QCOMPARE(QApplication::focusWidget(), editor.first);
        for (int slot = 0; slot < 3; ++slot) {
            QCOMPARE(editor.attachments->files[slot], QString());
            QCOMPARE(editor.attachments->descriptions[slot], QString());
        }
        QCOMPARE(program.readFile(editor.file), before);
        editor.click("cmdSalva");

        // The copy is saved as a fifth record after the four, which stay as they were.
        QCOMPARE(editor.position->text(), QStringLiteral("5"));
        const QByteArray after = program.readFile(editor.file);
        QCOMPARE(after.left(before.size()), before);
        // The copy equals record 4 but for the attachments, which are the last six fields.
        const QByteArray copy = after.mid(before.size());
        const QByteArray original = editor.record(4);
        QCOMPARE(editor.firstFieldOf(copy), editor.firstFieldOf(original));
        // Everything before File01 must equal record 4 byte for byte; only the attachment fields
        // from there on may differ.
        const int attachmentsAt = kind == QLatin1String("password") ? TSchedaPassword::offset(TSchedaPassword::File01)
                                                                    : TSchedaContatto::offset(TSchedaContatto::File01);
        QCOMPARE(copy.left(attachmentsAt), original.left(attachmentsAt));
    }

    void duplicateNeedsASavedRecord_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void duplicateNeedsASavedRecord()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // An unsaved record with an attachment: Duplicate refuses with a warning, keeps the
        // attachment, and creates no file.
        editor.attachments->files[0] = QStringLiteral("allegato.pdf");
        editor.click("cmdDuplica");
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, kDuplicateUnsaved}}));
        QCOMPARE(editor.attachments->files[0], QStringLiteral("allegato.pdf"));
        QVERIFY(!QFile::exists(program.path(editor.file)));
    }

    // A folder where the file should be: it can be neither opened nor created.
    void aFileThatCannotBeOpenedIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("save");
        for (const char *kind : {"password", "contatti"})
            for (const char *command : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva"})
                QTest::addRow("%s, %s", kind, command) << kind << command << (QByteArray(command) == "cmdSalva");
    }
    void aFileThatCannotBeOpenedIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(bool, save);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // A folder stands where the file should be before any command runs; the record cursor and
        // label are then set to 2.
        QVERIFY(QDir(program.folder()).mkpath(editor.file + QStringLiteral("/dentro")));
        editor.fillRequired();
        static_cast<RecordScreen *>(editor.screen)->recordCursor().moveTo(2);
        editor.position->setText(QStringLiteral("2"));
        editor.click(qPrintable(command));

        // Save reports the failure with the editor's own box kind, while every move reports it as
        // an Error.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{save ? editor.saveFailure : BoxKind::Error, kAccessFailure}}));
        // After the failure the position, the typed first field and the folder all stay as they
        // were.
        QCOMPARE(editor.position->text(), QStringLiteral("2"));
        QCOMPARE(editor.first->text(), QStringLiteral("dato"));
        QVERIFY(QFileInfo(program.path(editor.file + QStringLiteral("/dentro"))).isDir());
    }

    // The file shrank outside the program: saving record 5 of 2 cannot write, and nothing
    // already in the file changes.
    void savingPastTheEndOfAShrunkFileLosesNothing_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void savingPastTheEndOfAShrunkFileLosesNothing()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // Two records stored, but the cursor is set to 5: the Save must fail with the access box
        // and leave the file byte-identical.
        program.writeFile(editor.file, editor.records(2));
        const QByteArray before = program.readFile(editor.file);
        editor.fillRequired();
        static_cast<RecordScreen *>(editor.screen)->recordCursor().moveTo(5);
        editor.position->setText(QStringLiteral("5"));
        editor.click("cmdSalva");
        QCOMPARE(program.boxes(), (QList<ShownBox>{{editor.saveFailure, kAccessFailure}}));
        QCOMPARE(program.readFile(editor.file), before);
    }

    // Only the field with the focus shows it, also when the focus moved while another window
    // was in front, or when the editor was left and opened again.
    void oneFieldShowsTheFocus_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void oneFieldShowsTheFocus()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        QVERIFY(activate(editor.screen));
        // The second and third listed fields, not the first, so the check after reopening, which
        // expects the first field, tells the cases apart.
        QLineEdit *a = editor.fields.at(1), *b = editor.fields.at(2);
        a->setFocus();
        QVERIFY(editor.showsFocus(a));

        // A plain widget is enough as another active window in front of the editor.
        QWidget other;
        QVERIFY(activate(&other));
        QVERIFY(editor.showsFocus(a));  // a window in front does not take the field from the user
        // The focus moves within the editor while it is inactive; once active again, only b may
        // show it.
        b->setFocus();
        QVERIFY(activate(editor.screen));
        QCOMPARE(QApplication::focusWidget(), b);
        for (QLineEdit *field : editor.fields)
            QCOMPARE(editor.showsFocus(field), field == b);

        // The same when the focus went to a control that is no field (as Save does).
        QVERIFY(activate(&other));
        // The focus goes to a control that is no field, so no field may show it afterwards.
        editor.other->setFocus();
        QVERIFY(activate(editor.screen));
        QCOMPARE(QApplication::focusWidget(), editor.other);
        for (QLineEdit *field : editor.fields)
            QVERIFY(!editor.showsFocus(field));

        // Exit returns to the start screen; opening the editor again must put the focus on the
        // first field and show it only there.
        editor.click("cmdEsci");
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        moveBetween(program.set().frmAvvio, editor.screen);
        QVERIFY(activate(editor.screen));
        QCOMPARE(QApplication::focusWidget(), editor.first);
        for (QLineEdit *field : editor.fields)
            QCOMPARE(editor.showsFocus(field), field == editor.first);
    }

    // A record changed since it was shown is never left without a word: every way of leaving
    // it asks, Sì saves it first, No goes on without saving, Annulla stays with the typing.
    // The name band tells that there are changes.
    void leavingAChangedRecordAsks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<RispostaDomanda>("answer");
        QTest::addColumn<QString>("after");  // lblPosizione once gone on; "-": the screen closed
        // From record 2 of 3: First and Previous lead to 1, Next and Last to 3, New and Duplicate
        // to an empty position, Exit and the close box close the screen ("-"), and the pick shows
        // record 3.
        const struct
        {
            const char *how, *after;
        } ways[] = {{"cmdPrimo", "1"},  {"cmdIndietro", "1"}, {"cmdAvanti", "3"}, {"cmdUltimo", "3"}, {"cmdNuovo", ""},
                    {"cmdDuplica", ""}, {"cmdEsci", "-"},     {"close box", "-"}, {"pick", "3"}};
        const struct
        {
            const char *name;
            RispostaDomanda answer;
        } answers[] = {{"Sì", RispostaDomanda::Si}, {"No", RispostaDomanda::No}, {"Annulla", RispostaDomanda::Annulla}};
        // 2 kinds × 9 ways × 3 answers gives 54 rows.
        for (const char *kind : {"password", "contatti"})
            for (const auto &way : ways)
                for (const auto &a : answers)
                    QTest::addRow("%s, %s, %s", kind, way.how, a.name) << kind << way.how << a.answer << way.after;
    }
    void leavingAChangedRecordAsks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(RispostaDomanda, answer);
        QFETCH(QString, after);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        program.writeFile(editor.file, editor.records(3));
        // Last then Previous shows record 2 with no question, since nothing was typed yet.
        editor.click("cmdUltimo");
        editor.click("cmdIndietro");
        QCOMPARE(editor.position->text(), QStringLiteral("2"));
        const QString name = namedAs(editor.screen);
        QVERIFY(program.boxes().isEmpty());  // nothing typed, nothing asked

        // The expected text once X is typed, such as "2TitoloX" in the password editor.
        const QString typed = editor.first->text() + QStringLiteral("X");
        editor.first->setFocus();
        typeText(editor.first, QStringLiteral("X"));
        // A single typed key is enough for the band to end in " *".
        QCOMPARE(namedAs(editor.screen), name + QStringLiteral(" *"));
        MessageRecorder::queueAnswer(answer);
        leave(editor, how);

        // value(0) gives a default ShownBox when no box was recorded, so a missing question fails
        // the comparison.
        QCOMPARE(program.boxes().value(0), (ShownBox{BoxKind::Question, kUnsaved}));
        const QByteArray stored = program.readFile(editor.file);
        // The file keeps three records whatever the answer: Sì rewrites record 2 in place.
        QCOMPARE(stored.size(), 3 * editor.recordSize);
        // Record 2 starts at recordSize: it holds the typing after Sì, and its stored text after
        // No or Annulla.
        QCOMPARE(editor.firstFieldOf(stored.mid(editor.recordSize)),
                 answer == RispostaDomanda::Si ? typed : editor.firstFieldOf(editor.record(2)));
        // Annulla: only the question was shown, and the editor stays on record 2 with the typing
        // and the starred band.
        if (answer == RispostaDomanda::Annulla) {
            QCOMPARE(program.boxes().size(), 1);
            QCOMPARE(visibleLongLivedScreen(program.set()), editor.screen);
            QCOMPARE(editor.position->text(), QStringLiteral("2"));
            QCOMPARE(editor.first->text(), typed);
            QCOMPARE(namedAs(editor.screen), name + QStringLiteral(" *"));
            return;
        }
        // For Exit and the close box the start screen is the one visible screen.
        if (after == QLatin1String("-")) {
            QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
            return;
        }
        QCOMPARE(editor.position->text(), after);
        // The copy carries what was typed, saved to record 2 or not.
        if (how == QLatin1String("cmdDuplica"))
            QCOMPARE(editor.first->text(), typed);
        // Once the editor has moved on, the band loses its star.
        QCOMPARE(namedAs(editor.screen), name);
    }

    // Only a real change asks: a record shown, browsed through or typed back as it was does not.
    void anUnchangedRecordIsLeftWithoutAQuestion_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void anUnchangedRecordIsLeftWithoutAQuestion()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        program.writeFile(editor.file, editor.records(3));
        const QString name = namedAs(editor.screen);
        editor.click("cmdPrimo");
        editor.first->setFocus();
        typeText(editor.first, QStringLiteral("X"));
        // X then Backspace gives back the stored text, so the record no longer counts as changed
        // and the band has no star.
        QTest::keyClick(editor.first, Qt::Key_Backspace);
        QCOMPARE(namedAs(editor.screen), name);
        // Five commands in a row, Exit last, must pass without any box and end on the start
        // screen.
        for (const char *command : {"cmdAvanti", "cmdUltimo", "cmdNuovo", "cmdPrimo", "cmdEsci"})
            editor.click(command);
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
    }

    // At the end of the file Next leaves nothing: it asks nothing and keeps the typing.
    void aMoveThatGoesNowhereAsksNothing_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void aMoveThatGoesNowhereAsksNothing()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        program.writeFile(editor.file, editor.records(3));
        // On the last record, the typed X and a Next that goes nowhere: nothing is asked, the
        // position stays 3 and the typing is kept.
        editor.click("cmdUltimo");
        editor.first->setFocus();
        typeText(editor.first, QStringLiteral("X"));
        editor.click("cmdAvanti");
        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(editor.position->text(), QStringLiteral("3"));
        QCOMPARE(editor.first->text(), editor.firstFieldOf(editor.record(3)) + QStringLiteral("X"));
    }

    // Enter moves on, and the indicator goes with the focus.
    void enterMovesTheFocusOn_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void enterMovesTheFocusOn()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        QVERIFY(activate(editor.screen));
        editor.fields.first()->setFocus();
        for (qsizetype i = 1; i < editor.fields.size(); ++i) {
            // Return in each listed field moves the focus to the next one, and only the new field
            // shows it.
            QTest::keyClick(editor.fields.at(i - 1), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), editor.fields.at(i));
            QVERIFY(editor.showsFocus(editor.fields.at(i)));
            QVERIFY(!editor.showsFocus(editor.fields.at(i - 1)));
        }
    }

    // The mail button writes to the address of its field, trimmed; it opens no window.
    void mailButton_data()
    {
        addEditors();
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("opened");
        for (const char *kind : {"password", "contatti"}) {
            // The text handed to the desktop is recorded in quotes; an empty address still gives
            // "mailto:".
            QTest::addRow("%s, address", kind) << kind << "mario@posta.it"
                                               << "\"mailto:mario@posta.it\"";
            QTest::addRow("%s, blanks around", kind) << kind << "  mario@posta.it "
                                                     << "\"mailto:mario@posta.it\"";
            QTest::addRow("%s, no address", kind) << kind << ""
                                                  << "\"mailto:\"";
        }
    }
    void mailButton()
    {
        QFETCH(QString, kind);
        QFETCH(QString, email);
        QFETCH(QString, opened);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        QVERIFY(activate(editor.screen));
        editor.email->setText(email);
        editor.click("btnEmail");
        QCOMPARE(program.opened(), QStringList{opened});
        // The button opens no screen of the program's own.
        QVERIFY(program.dialogs().isEmpty());
    }

    // The tax-code button opens the checker the trimmed code calls for (eleven digits are a
    // company's number), filled with it, over the editor; the editor keeps its own text.
    void taxCodeButton_data()
    {
        addEditors();
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("checker");
        QTest::addColumn<QString>("input");  // the checker's field
        QTest::addColumn<QString>("prefill");
        // After trimming, exactly eleven digits choose the VAT-number checker; "0123456789A" has
        // eleven characters but a letter, so it goes to the tax-code checker.
        for (const char *kind : {"password", "contatti"}) {
            QTest::addRow("%s, empty", kind) << kind << ""
                                             << "TfrmCodFisc"
                                             << "txtCodFisc"
                                             << "";
            QTest::addRow("%s, personal code", kind) << kind << "RSSMRA80A01H501U"
                                                     << "TfrmCodFisc"
                                                     << "txtCodFisc"
                                                     << "RSSMRA80A01H501U";
            QTest::addRow("%s, letters in blanks", kind) << kind << "  RSSMRA80 "
                                                         << "TfrmCodFisc"
                                                         << "txtCodFisc"
                                                         << "RSSMRA80";
            QTest::addRow("%s, digits and a letter", kind) << kind << "0123456789A"
                                                           << "TfrmCodFisc"
                                                           << "txtCodFisc"
                                                           << "0123456789A";
            QTest::addRow("%s, eleven digits", kind) << kind << "01234567890"
                                                     << "TfrmPartitaIva"
                                                     << "txtPartitaIva"
                                                     << "01234567890";
            QTest::addRow("%s, digits in blanks", kind) << kind << " 01234567890  "
                                                        << "TfrmPartitaIva"
                                                        << "txtPartitaIva"
                                                        << "01234567890";
        }
    }
    void taxCodeButton()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, checker);
        QFETCH(QString, input);
        QFETCH(QString, prefill);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        QVERIFY(activate(editor.screen));
        editor.taxCode->setText(code);
        // Stays "<no field>" when the checker lacks the expected field, so that case shows in the
        // failed comparison.
        QString prefilled = QStringLiteral("<no field>");
        QWidget *owner = nullptr;
        // While the checker is shown, the handler keeps its parent and the prefilled text, then
        // overwrites the field with eleven digits. The check below then proves that nothing typed
        // in the checker returns to the editor.
        ModalSeam::push([&](QDialog *dialog) {
            owner = dialog->parentWidget();
            if (auto *checkerField = dialog->findChild<QLineEdit *>(input)) {
                prefilled = checkerField->text();
                checkerField->setText(QStringLiteral("99999999999"));
            }
        });
        editor.click("btnCodFisc");
        QCOMPARE(program.dialogs(), QStringList{checker});
        QCOMPARE(prefilled, prefill);
        QCOMPARE(owner, editor.screen);
        // The editor's field keeps the code as typed, blanks included.
        QCOMPARE(editor.taxCode->text(), code);
    }

    // Each field's caption over its control, which it names for a screen reader (a check box
    // carries its caption itself).
    void captions_data()
    {
        addEditors();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("control");  // empty: the caption is the control's own
        const struct
        {
            const char *kind;
            const char *caption;
            const char *text;
            const char *control;
        } captions[] = {
            {"password", "lblCampo01", "Titolo sito Web:", "txtTitolo"},
            {"password", "lblCampo02", "URL:", "txtURL"},
            {"password", "lblCampo03", "Proprietario sito Web:", "txtProprietario"},
            {"password", "lblCampo04", "Descrizione:", "txtDescrizione"},
            {"password", "lblCampo05", "Nome Utente:", "txtUtente"},
            {"password", "lblCampo06", "Data creazione:", "txtCreazione"},
            {"password", "lblCampo07", "Password:", "txtPassword"},
            {"password", "lblCampo08", "Data scadenza:", "txtScadenza"},
            {"password", "lblCampo09", "Domanda segreta:", "txtDomanda"},
            {"password", "lblCampo10", "Risposta segreta:", "txtRisposta"},
            {"password", "lblCampo11", "Password già utilizzate:", "txtUtilizzate"},
            {"password", "lblCampo12", "Note:", "txtNote"},
            {"password", "lblCampo13", "Intestatario account:", "txtIntestatario"},
            {"password", "lblCampo14", "Codice fiscale:", "txtCodFisc"},
            {"password", "lblCampo15", "E-mail:", "txtEmail"},
            {"password", "lblCampo16", "Tel.", "txtTel"},
            {"contatti", "lblCampo01", "Cognome e nome:", "txtCliente"},
            {"contatti", "lblCampo27", "Data di nascita:", "txtDataNasc"},
            {"contatti", "lblCampo29", "Comune di nascita:", "txtComuneNasc"},
            {"contatti", "lblCampo28", "Prov.", "txtProvNasc"},
            {"contatti", "lblCampo02", "Sesso:", "txtSesso"},
            {"contatti", "lblCampo03", "Tel. preferenziale:", "txtRecapito"},
            {"contatti", "lblCampo04", "Residente in Via / Piazza e numero civico:", "txtIndirizzoRes"},
            {"contatti", "lblCampo06", "Comune di residenza:", "txtComuneRes"},
            {"contatti", "lblCampo07", "Prov.", "txtProvRes"},
            {"contatti", "lblCampo05", "CAP:", "txtCapRes"},
            {"contatti", "lblCampo08", "Modalità di pagamento:", "txtEstremi"},
            {"contatti", "lblCampo09", "Tel. casa:", "txtTelCasa"},
            {"contatti", "lblCampo10", "Tel. ufficio:", "txtTelUff"},
            {"contatti", "lblCampo11", "Tel. cellulare:", "txtTelCel"},
            {"contatti", "lblCampo12", "PEC:", "txtFax"},
            {"contatti", "lblCampo13", "E-mail:", "txtEmail"},
            {"contatti", "lblCampo14", "Codice fiscale:", "txtCodFisc"},
            {"contatti", "lblCampo15", "Carta di credito n.", "txtCarta"},
            {"contatti", "lblCampo16", "Scadenza:", "txtScadeCarta"},
            {"contatti", "lblCampo17", "Partita IVA:", "txtPartitaIva"},
            {"contatti", "lblCampo18", "IBAN:", "txtIban"},
            {"contatti", "lblCampo19", "Estremi documento:", "txtDocumento"},
            {"contatti", "lblCampo20", "Occupazione:", "txtOccupazione"},
            {"contatti", "lblCampo21", "Stato civile:", "txtCivile"},
            {"contatti", "lblCampo22", "Titoli e qualifiche:", "txtTitoli"},
            {"contatti", "lblCampo23", "Prodotti o servizi di interesse:", "txtProdotti"},
            {"contatti", "lblCampo26", "Zona:", "txtZona"},
            {"contatti", "lblCampo24", "Questioni in sospeso:", "txtQuestioni"},
            {"contatti", "lblCampo25", "Note:", "txtNote"},
            {"contatti", "chkRicontatta", "Da ricontattare", ""},
        };
        // One row per caption, named by kind and caption object name.
        for (const auto &c : captions)
            QTest::addRow("%s %s", c.kind, c.caption) << c.kind << c.caption << QString::fromUtf8(c.text) << c.control;
    }
    void captions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, control);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        // A check box carries its text itself, so no buddy is checked.
        if (control.isEmpty()) {
            auto *box = editor.screen->findChild<QAbstractButton *>(caption);
            QVERIFY(box);
            QCOMPARE(box->text(), text);
            return;
        }
        auto *label = editor.screen->findChild<QLabel *>(caption);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // The buddy ties the caption to its control, which the control's object name confirms.
        QVERIFY(label->buddy());
        QCOMPARE(label->buddy()->objectName(), control);
    }

    // The editor's help: its title and its paragraphs, each one line of text.
    void help_data()
    {
        addEditors();
        QTest::newRow("password") << "password";
        QTest::newRow("contatti") << "contatti";
    }
    void help()
    {
        QFETCH(QString, kind);
        TestProgram program;
        Editor editor = editorFor(kind, program);
        QVERIFY(activate(editor.screen));
        QString title, text;
        ModalSeam::push([&](QDialog *dialog) {
            // static_cast works without type information; the dialogs() check that follows
            // confirms the shown screen was TfrmGuida.
            auto *guida = static_cast<TfrmGuida *>(dialog);
            title = guida->lblTitolo->text();
            text = guida->txtGuida->text();
        });
        editor.click("cmdGuida");
        QCOMPARE(program.dialogs(), QStringList{"TfrmGuida"});
        QCOMPARE(title, editor.helpTitle);
        // Paragraphs are separated by a blank line of CRLF pairs; each must match the help's list,
        // hold text, and contain no other line break.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs, editor.helpParagraphs);
        for (const QString &paragraph : paragraphs) {
            QVERIFY(!paragraph.trimmed().isEmpty());
            QVERIFY2(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'), qPrintable(paragraph));
        }
    }
};

QTEST_MAIN(TestEditoriSchede)
#include "tst_EditoriSchede.moc"
