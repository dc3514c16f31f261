// A user's whole road through the archive screens: create, open, fill, save, browse,
// duplicate, and the bytes that reach the archive file.
#include "ArchiviFixture.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "attachments/schermate/Calendario.h"
#include "shell/schermate/Avvio.h"
#include "ui/Guida.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Field offsets of a password record, as other readers of the archive expect them.
enum Offset {
    // Consecutive offsets differ by one field's capacity plus its zero byte. Titolo's 250
    // characters and their zero end at 251, where URL starts, and Utente's 50 plus one take 874 to
    // 925, where Creazione starts.
    Titolo = 0,
    URL = 251,
    Proprietario = 502,
    Descrizione = 623,
    Utente = 874,
    Creazione = 925,
    Password = 936,
    Scadenza = 1057,
    Domanda = 1068,
    Risposta = 1319,
    Utilizzate = 1570,
    Note = 6571,
    Intestatario = 11572,
    CodFisc = 11693,
    Email = 11710,
    Tel = 11761,
    // RecordSize reaches past Tel's field, and expectedRecord leaves every byte after Tel's text
    // zero in both expected records.
    RecordSize = 13318
};

// Builds the bytes a saved record should hold. It starts from RecordSize zeros and lays each text
// over its offset; replace with an equal length keeps the size fixed, and the zero after each text
// comes from the fill. Each text must fit its field, or it would run into the next offset.
QByteArray expectedRecord(const QList<std::pair<int, QByteArray>> &fields)
{
    QByteArray record(RecordSize, '\0');
    for (const auto &[offset, text] : fields)
        record.replace(offset, text.size(), text);
    return record;
}

void click(QWidget *widget) { pointerClick(widget); }

// Focus is set first, so the keys reach the field even where no Enter has moved focus there.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    typeText(field, text);
}
}

class TestPercorsoArchivio : public QObject
{
    Q_OBJECT
private slots:
    void createOpenFillSaveDuplicate()
    {
        TestProgram program;
        Schermate &set = program.set();
        set.frmAvvio->show();

        // Create the archive.
        moveBetween(set.frmAvvio, set.frmCreaArchivio);
        QVERIFY(Fixture::activate(set.frmCreaArchivio));
        typeInto(set.frmCreaArchivio->txtFile, QStringLiteral("Famiglia"));
        MessageRecorder::queueAnswer(false);  // not now: it is opened from the catalogue
        click(set.frmCreaArchivio->btnApplica);
        // Declining the confirmation leaves the user on the start screen. The archive reads back
        // empty, because no record is written until one is saved.
        QCOMPARE(visibleLongLivedScreen(set), set.frmAvvio);
        QCOMPARE(program.readFile(QStringLiteral("Famiglia.vlt")), QByteArray());

        // Open it from the catalogue.
        moveBetween(set.frmAvvio, set.frmApriArchivio);
        TfrmApriArchivio *catalogue = set.frmApriArchivio;
        QCOMPARE(catalogue->lstFiles->count(), 1);
        // The catalogue lists the single archive just created, and its label counts it.
        QCOMPARE(catalogue->lblCreati->text(), QStringLiteral("Sono stati creati 1 archivi di password."));
        QListWidgetItem *entry = catalogue->lstFiles->item(0);
        // Clicking the centre of the item's rectangle on the viewport selects it as a user would,
        // and btnApri opens the selected entry.
        pointerClick(catalogue->lstFiles->viewport(), catalogue->lstFiles->visualItemRect(entry).center());
        click(catalogue->btnApri);
        TfrmArchivioPassword *editor = set.frmArchivioPassword;
        QCOMPARE(visibleLongLivedScreen(set), editor);
        QCOMPARE(editor->lblNome->text(), QStringLiteral("Famiglia"));
        // Activation lets the editor take keyboard focus; the next check expects it on txtTitolo.
        QVERIFY(Fixture::activate(editor));

        // Fill a record the way a user does, Enter moving from field to field.
        QCOMPARE(QApplication::focusWidget(), editor->txtTitolo);
        // Checking focus before typing means each call also proves that the previous Enter moved
        // focus to this field.
        auto typeAndEnter = [](QWidget *field, const QString &text) {
            QCOMPARE(QApplication::focusWidget(), field);
            typeText(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };
        typeAndEnter(editor->txtTitolo, QStringLiteral(" Banca Uno "));
        editor->txtURL->selectAll();
        typeAndEnter(editor->txtURL, QStringLiteral("www.bancauno.it"));
        typeAndEnter(editor->txtProprietario, QStringLiteral("Banca Uno S.p.A."));
        typeAndEnter(editor->txtDescrizione, QStringLiteral("Conto corrente"));
        typeAndEnter(editor->txtUtente, QStringLiteral("mario.rossi"));
        // The test sets focus on the password itself instead of relying on where Enter from
        // txtUtente leads.
        typeInto(editor->txtPassword, QStringLiteral("S3gr3t@!"));
        QTest::keyClick(editor->txtPassword, Qt::Key_Return);
        // The handler is pushed before the Return on txtScadenza, so it is ready when the calendar
        // comes up. It gets the calendar as a QDialog, picks 5 March 2025 and imports it, and that
        // date is stored as 05/03/2025.
        ModalSeam::push([](QDialog *dialog) {
            auto *calendar = static_cast<TfrmCalendario *>(dialog);
            calendar->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            click(calendar->btnImportaData);
        });
        QTest::keyClick(editor->txtScadenza, Qt::Key_Return);
        typeInto(editor->txtDomanda, QStringLiteral("Nome del cane?"));
        QTest::keyClick(editor->txtDomanda, Qt::Key_Return);
        typeAndEnter(editor->txtRisposta, QStringLiteral("Fido"));
        QCOMPARE(QApplication::focusWidget(), editor->txtUtilizzate);
        // Enter in txtUtilizzate starts a new line instead of moving on, so the two entries are
        // stored as vecchia1, CRLF, vecchia2. Focus is then moved to the notes by hand.
        typeText(editor->txtUtilizzate, QStringLiteral("vecchia1"));
        QTest::keyClick(editor->txtUtilizzate, Qt::Key_Return);
        typeText(editor->txtUtilizzate, QStringLiteral("vecchia2"));
        typeInto(editor->txtNote, QStringLiteral("Caffè"));
        typeInto(editor->txtIntestatario, QStringLiteral("Mario Rossi"));
        QTest::keyClick(editor->txtIntestatario, Qt::Key_Return);
        // The leading blank and lower case here, and the blanks around the e-mail, are gone in the
        // expected record: the fiscal code is stored trimmed and upper-cased, the e-mail trimmed,
        // while the title keeps its blanks.
        typeAndEnter(editor->txtCodFisc, QStringLiteral(" rssmra80a01h501u"));
        typeAndEnter(editor->txtEmail, QStringLiteral(" mario@posta.it "));
        typeAndEnter(editor->txtTel, QStringLiteral("06 1234567"));
        // Enter on txtTel wraps focus back to the first field.
        QCOMPARE(QApplication::focusWidget(), editor->txtTitolo);
        click(editor->cmdSalva);
        // lblPosizione shows the 1-based position of the record just saved.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));

        // Browse away and back, duplicate, save the copy.
        click(editor->cmdNuovo);
        // cmdNuovo clears the form, and cmdPrimo reloads record 1 with its title blanks intact.
        QCOMPARE(editor->txtTitolo->text(), QString());
        click(editor->cmdPrimo);
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral(" Banca Uno "));
        // The duplicate keeps every field of the shown record, so only the title is retyped.
        // Saving appends it as record 2.
        click(editor->cmdDuplica);
        editor->txtTitolo->selectAll();
        typeText(editor->txtTitolo, QStringLiteral("Banca Due"));
        click(editor->cmdSalva);
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        click(editor->cmdIndietro);
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral(" Banca Uno "));
        click(editor->cmdAvanti);
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Banca Due"));
        // The copy carries the expiry chosen in the calendar.
        QCOMPARE(editor->txtScadenza->text(), QStringLiteral("05/03/2025"));

        // Every message box of the run, in order and word for word: the creation notice, the
        // confirmation answered no, the save notice, the duplicate notice and the second save
        // notice.
        QCOMPARE(
            program.boxes(),
            (QList<ShownBox>{
                {BoxKind::Information,
                 "Il file di archivio relativo al nuovo archivio di password è stato creato con successo."
                 "\r\n\r\nE' ora possibile visualizzarlo nell'elenco degli archivi di password esistenti."},
                {BoxKind::Confirmation, "Aprire ora l'archivio «Famiglia»?"},
                {BoxKind::Information, "La scheda corrente è stata inserita in archivio."},
                {BoxKind::Information, "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                       "Al termine premere Salva per inserire la scheda in archivio."},
                {BoxKind::Information, "La scheda corrente è stata inserita in archivio."}}));

        // These are the fields both records share. Creazione is not listed, so the expected
        // records hold zeros there. Note holds è as the single byte E8.
        const QList<std::pair<int, QByteArray>> common = {{URL, "https://www.bancauno.it"},
                                                          {Proprietario, "Banca Uno S.p.A."},
                                                          {Descrizione, "Conto corrente"},
                                                          {Utente, "mario.rossi"},
                                                          {Password, "S3gr3t@!"},
                                                          {Scadenza, "05/03/2025"},
                                                          {Domanda, "Nome del cane?"},
                                                          {Risposta, "Fido"},
                                                          {Utilizzate, "vecchia1\r\nvecchia2"},
                                                          {Note, "Caff\xE8"},
                                                          {Intestatario, "Mario Rossi"},
                                                          {CodFisc, "RSSMRA80A01H501U"},
                                                          {Email, "mario@posta.it"},
                                                          {Tel, "06 1234567"}};
        const QByteArray first = expectedRecord(QList<std::pair<int, QByteArray>>{{Titolo, " Banca Uno "}} + common);
        const QByteArray second = expectedRecord(QList<std::pair<int, QByteArray>>{{Titolo, "Banca Due"}} + common);
        // The archive is the two records back to back, 2 × 13318 bytes, with nothing before or
        // between them.
        QCOMPARE(program.readFile(QStringLiteral("Famiglia.vlt")), first + second);

        click(editor->cmdEsci);
        QCOMPARE(visibleLongLivedScreen(set), set.frmAvvio);
    }

    // Each row pairs a screen with the name of its help control; both are plain strings resolved
    // inside the test.
    void helpOfEveryArchiveScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("command");
        QTest::newRow("creation") << "frmCreaArchivio"
                                  << "imgGuida";
        QTest::newRow("catalogue") << "frmApriArchivio"
                                   << "imgGuida";
        QTest::newRow("editor") << "frmArchivioPassword"
                                << "cmdGuida";
    }
    void helpOfEveryArchiveScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, command);
        TestProgram program;
        // QFETCH yields only names, so this hash maps each name to the live screen of this program
        // instance.
        const QHash<QString, QWidget *> screens = {{"frmCreaArchivio", program.set().frmCreaArchivio},
                                                   {"frmApriArchivio", program.set().frmApriArchivio},
                                                   {"frmArchivioPassword", program.set().frmArchivioPassword}};
        QString title, text;
        // The handler copies the help dialog's title and text by reference while the dialog is up,
        // and they are compared after pressControl returns.
        ModalSeam::push([&](QDialog *dialog) {
            auto *help = static_cast<TfrmGuida *>(dialog);
            title = help->lblTitolo->text();
            text = help->txtGuida->text();
        });
        moveBetween(program.set().frmAvvio, screens[screen]);
        pressControl(screens[screen], command);
        // Exactly one dialog was shown, and it is the help screen.
        QCOMPARE(program.dialogs(), QStringList{"TfrmGuida"});
        QCOMPARE(title, QStringLiteral("Applicazione Gestione archivio password."));
        // Without this check, an empty paragraph list would join to an empty text, and the
        // comparison could pass with no help shown at all.
        QVERIFY(!Guida::archiveParagraphs().isEmpty());
        QCOMPARE(text, Guida::archiveParagraphs().join(QStringLiteral("\r\n\r\n")));
    }
};

QTEST_MAIN(TestPercorsoArchivio)
#include "tst_PercorsoArchivio.moc"
