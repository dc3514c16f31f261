/*
 * Tests the behaviour of single controls in the password-archive editor. It covers each edit's
 * capacity, focus colour and Enter order, the scheme the address gains on leaving, the site
 * button, typing filters, date fields that open the calendar, password masking, and the hint
 * strip. Each test builds its own TestProgram and opens the editor without pressing New.
 * background() reads an edit's colour from a grabbed image. So colour and focus tests first make
 * the window active with Fixture::activate.
 */
#include "ArchiviFixture.h"
#include "shell/Sessione.h"

#include "archives/schermate/ArchivioPassword.h"
#include "attachments/schermate/Calendario.h"
#include "shell/schermate/Avvio.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
const QString kArchive = QStringLiteral("Archivio.vlt");
// Exact colours, compared against the sampled pixel. A changed stylesheet colour must be copied
// here.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kAliceBlue(0xF0, 0xF8, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Unlike the other test file, New is not pressed, so the editor stays as showing it leaves it.
TfrmArchivioPassword *openEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(kArchive), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// Looks the child up by objectName and gives null when no QLineEdit has that name.
QLineEdit *edit(TfrmArchivioPassword *editor, const QString &name) { return editor->findChild<QLineEdit *>(name); }

// Takes a pixel two columns in from the left edge at half the height, reading the fill that the
// edit is painted with.
QColor background(QLineEdit *edit)
{
    const QImage image = edit->grab().toImage();
    return image.pixelColor(2, image.height() / 2);
}
}

class TestCampiArchivioPassword : public QObject
{
    Q_OBJECT
private slots:
    // Each edit: its capacity, its resting colour (yellow while focused), where Enter sends the focus.
    void editRules_data()
    {
        // An empty next marks the two date fields, where Enter opens the calendar instead, as
        // dateFieldKeys shows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QColor>("resting");
        QTest::addColumn<QString>("next");
        // The AliceBlue and white groups are each edit's resting colour. Telephone's Enter wraps
        // round to the title.
        QTest::newRow("title") << "txtTitolo" << 250 << kAliceBlue << "txtURL";
        QTest::newRow("url") << "txtURL" << 250 << kAliceBlue << "txtProprietario";
        QTest::newRow("owner") << "txtProprietario" << 120 << kAliceBlue << "txtDescrizione";
        QTest::newRow("description") << "txtDescrizione" << 250 << kAliceBlue << "txtUtente";
        QTest::newRow("user") << "txtUtente" << 50 << kWhite << "txtCreazione";
        QTest::newRow("created") << "txtCreazione" << 10 << kWhite << "";
        QTest::newRow("password") << "txtPassword" << 120 << kWhite << "txtScadenza";
        QTest::newRow("expiry") << "txtScadenza" << 10 << kWhite << "";
        QTest::newRow("question") << "txtDomanda" << 250 << kWhite << "txtRisposta";
        QTest::newRow("answer") << "txtRisposta" << 250 << kWhite << "txtUtilizzate";
        QTest::newRow("holder") << "txtIntestatario" << 120 << kAliceBlue << "txtCodFisc";
        QTest::newRow("tax code") << "txtCodFisc" << 16 << kAliceBlue << "txtEmail";
        QTest::newRow("e-mail") << "txtEmail" << 50 << kAliceBlue << "txtTel";
        QTest::newRow("telephone") << "txtTel" << 50 << kAliceBlue << "txtTitolo";
    }
    void editRules()
    {
        QFETCH(QString, name);
        QFETCH(int, capacity);
        QFETCH(QColor, resting);
        QFETCH(QString, next);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QLineEdit *field = edit(editor, name);
        // The focus goes elsewhere first, so the first sample shows the field at rest.
        editor->txtNote->setFocus();
        QCOMPARE(background(field), resting);
        field->setFocus();
        QCOMPARE(background(field), kYellow);
        // One character more than the capacity. QLineEdit cuts setText at maxLength, so a title
        // given 251 characters keeps 250.
        field->setText(QString(capacity + 1, QChar('x')));
        QCOMPARE(field->text().size(), capacity);
        // Date fields are left by moving the focus directly, because Enter would open the
        // calendar.
        if (next.isEmpty()) {
            editor->txtNote->setFocus();
        } else {
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        // Once left, the field goes back to its resting colour.
        QCOMPARE(background(field), resting);
    }

    void addressGainsItsSchemeOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("empty") << ""
                               << "https://";
        QTest::newRow("no scheme") << "www.banca.it"
                                   << "https://www.banca.it";
        QTest::newRow("no scheme, blanks around") << "  www.banca.it "
                                                  << "https://www.banca.it";
        QTest::newRow("https") << "https://banca.it"
                               << "https://banca.it";
        QTest::newRow("http") << "http://banca.it"
                              << "http://banca.it";
        QTest::newRow("http with trailing blank") << "http://banca.it "
                                                  << "http://banca.it ";
        QTest::newRow("any text starting http") << "httpbanca"
                                                << "httpbanca";
        QTest::newRow("capitals") << "HTTP://BANCA.IT"
                                  << "https://HTTP://BANCA.IT";
        QTest::newRow("blank before http") << " http://a.it"
                                           << "https://http://a.it";
        QTest::newRow("shorter than http") << "htt"
                                           << "https://htt";
    }
    void addressGainsItsSchemeOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        editor->txtURL->setFocus();
        // No change happens while the field still has the focus.
        editor->txtURL->setText(typed);
        QCOMPARE(editor->txtURL->text(), typed);
        // Moving the focus to the next edit counts as leaving.
        editor->txtProprietario->setFocus();
        QCOMPARE(editor->txtURL->text(), left);
    }

    // Another window coming to the front does not take the field from the user.
    void switchingWindowsIsNotLeavingTheField()
    {
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        editor->txtURL->setFocus();
        editor->txtURL->setText(QStringLiteral("www.banca.it"));
        // Another top-level window becoming active takes the focus away from the window, but not
        // from the field within it.
        QWidget other;
        QVERIFY(Fixture::activate(&other));
        QCOMPARE(editor->txtURL->text(), QStringLiteral("www.banca.it"));
        // The field keeps its yellow because, within the editor, it still holds the focus.
        QCOMPARE(background(editor->txtURL), kYellow);
        QVERIFY(Fixture::activate(editor));
        // A real move to another field within the editor completes the address.
        editor->txtTitolo->setFocus();
        QCOMPARE(editor->txtURL->text(), QStringLiteral("https://www.banca.it"));
    }

    void siteButton_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");  // empty: nothing opened, the warning instead
        QTest::addColumn<QString>("left");
        QTest::newRow("no scheme") << "www.banca.it"
                                   << "https://www.banca.it"
                                   << "https://www.banca.it";
        QTest::newRow("trailing blank") << "https://banca.it  "
                                        << "https://banca.it"
                                        << "https://banca.it  ";
        QTest::newRow("empty") << ""
                               << ""
                               << "https://";
        QTest::newRow("blanks") << "   "
                                << ""
                                << "https://";
        QTest::newRow("bare scheme") << "https://"
                                     << ""
                                     << "https://";
    }
    void siteButton()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(QString, left);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        // The focus is on the title, so the address below is set without the URL field ever being
        // left.
        editor->txtTitolo->setFocus();
        editor->txtURL->setText(typed);
        pressControl(editor, QStringLiteral("btnSito"));
        QCOMPARE(editor->txtURL->text(), left);
        if (opened.isEmpty()) {
            // program.opened lists every request to open an address, so an empty list proves
            // nothing was launched.
            QVERIFY(program.opened().isEmpty());
            QCOMPARE(program.boxes(),
                     (QList<ShownBox>{{BoxKind::Warning,
                                       "Attenzione: per collegarsi al sito è necessario indicare il suo Indirizzo."}}));
            // The warning sends the focus to the address field.
            QCOMPARE(QApplication::focusWidget(), editor->txtURL);
        } else {
            QCOMPARE(program.opened(), QStringList{opened});
            QVERIFY(program.boxes().isEmpty());
        }
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("blankInside");  // "ab" after typing a blank between a and b
        // A blank typed at either end disappears at once, so typed blanks never stay.
        QTest::newRow("tax code") << "txtCodFisc"
                                  << "  rssmra80a01h501u "
                                  << "RSSMRA80A01H501U"
                                  << "A B";
        QTest::newRow("tax code, only ASCII letters change") << "txtCodFisc"
                                                             << "àb c"
                                                             << "àBC"
                                                             << "A B";
        // The e-mail is trimmed at both ends but keeps its case.
        QTest::newRow("e-mail") << "txtEmail"
                                << " Mario.Rossi@Posta.it "
                                << "Mario.Rossi@Posta.it"
                                << "a b";
        // The other edits keep what the user types.
        for (const char *plain : {"txtTitolo", "txtProprietario", "txtDescrizione", "txtUtente", "txtPassword",
                                  "txtDomanda", "txtRisposta", "txtIntestatario", "txtTel"})
            QTest::addRow("%s as typed", plain) << plain << " de Santis  m. "
                                                << " de Santis  m. "
                                                << "a b";
    }
    void typingRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, blankInside);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QLineEdit *field = edit(editor, name);
        // typeText sends key events one at a time, so the filters run as they would for real
        // typing.
        typeText(field, typed);
        QCOMPARE(field->text(), shown);

        // Puts the cursor between "a" and "b" to type a blank inside the text.
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        typeText(field, QStringLiteral(" "));
        QCOMPARE(field->text(), blankInside);
        // After the inserted blank, the cursor stands just past it, at 2.
        QCOMPARE(field->cursorPosition(), 2);
        // Texts put there by the program (a contact's data) are not typing.
        field->setText(QStringLiteral(" abc "));
        QCOMPARE(field->text(), QStringLiteral(" abc "));
    }

    void dateFieldKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tag");  // calendar opened with it; empty: no calendar
        QTest::addColumn<QString>("left");
        const QString date = QStringLiteral("01/01/2020");
        // Each date field paired with the tag its calendar is opened with. Only whether a tag is
        // empty is checked here.
        const struct
        {
            const char *name;
            const char *tag;
        } fields[] = {{"txtCreazione", "data_creazione"}, {"txtScadenza", "data_scadenza"}};
        for (const auto &f : fields) {
            // Backspace and Delete clear the date without the calendar. Enter, a letter or a digit
            // opens the calendar and leaves the date as it was. Shift alone does nothing.
            QTest::addRow("%s backspace", f.name) << f.name << int(Qt::Key_Backspace) << ""
                                                  << "";
            QTest::addRow("%s delete", f.name) << f.name << int(Qt::Key_Delete) << ""
                                               << "";
            QTest::addRow("%s enter", f.name) << f.name << int(Qt::Key_Return) << f.tag << date;
            QTest::addRow("%s letter", f.name) << f.name << int(Qt::Key_A) << f.tag << date;
            QTest::addRow("%s digit", f.name) << f.name << int(Qt::Key_5) << f.tag << date;
            QTest::addRow("%s shift alone", f.name) << f.name << int(Qt::Key_Shift) << "" << date;
        }
    }
    // Tab leaves a date field for its calendar button, without the calendar: the keyboard is
    // never caught in it.
    void dateFieldTab_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("txtCreazione") << "txtCreazione"
                                      << "btnDataCreazione";
        QTest::newRow("txtScadenza") << "txtScadenza"
                                     << "btnDataScadenza";
    }
    // Tab must leave the date untouched and open no dialog. The focus must end on the field's own
    // calendar button.
    void dateFieldTab()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QLineEdit *field = edit(editor, name);
        field->setFocus();
        field->setText(QStringLiteral("01/01/2020"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(program.dialogs(), QStringList{});
        QCOMPARE(field->text(), QStringLiteral("01/01/2020"));
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    void dateFieldKeys()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, tag);
        QFETCH(QString, left);
        TestProgram program;
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QLineEdit *field = edit(editor, name);
        field->setFocus();
        field->setText(QStringLiteral("01/01/2020"));
        // The test sends a single key press and release, with no modifier.
        QTest::keyClick(field, Qt::Key(key));

        // program.dialogs records the class name of each dialog opened.
        QCOMPARE(program.dialogs(), tag.isEmpty() ? QStringList{} : QStringList{"TfrmCalendario"});
        QCOMPARE(field->text(), left);
        // Whether or not the calendar opened, the focus ends back on the date field.
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void maskingSurvivesNavigation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("password") << "btnPassword"
                                  << "txtPassword";
        QTest::newRow("secret answer") << "btnRisposta"
                                       << "txtRisposta";
    }
    void maskingSurvivesNavigation()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        TestProgram program;
        Fixture::writeArchive(program, kArchive, 2);
        TfrmArchivioPassword *editor = openEditor(program);
        QLineEdit *field = edit(editor, name);
        // Both fields start masked.
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        pressControl(editor, button);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        // Browsing, New, and hiding and showing the editor all leave the unmasked state as it is.
        pressControl(editor, QStringLiteral("cmdPrimo"));
        pressControl(editor, QStringLiteral("cmdAvanti"));
        pressControl(editor, QStringLiteral("cmdNuovo"));
        editor->hide();
        editor->show();
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        // The same button masks the field again.
        pressControl(editor, button);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
    }

    void hintStrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("corner");  // the mouse at a bare corner instead of the centre
        QTest::addColumn<QString>("shown");
        const struct
        {
            const char *name;
            const char *hint;
        } hints[] = {
            {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
            {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
            {"cmdSalva", "Salva la scheda in archivio."},
            {"cmdTrova", "Trova una scheda in archivio."},
            {"cmdFile", "Allega file alla scheda."},
            {"cmdStampa", "Stampa la scheda."},
            {"cmdPrimo", "Visualizza la prima scheda in archivio."},
            {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
            {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
            {"cmdEsporta", "Esporta l'archivio in un file di Microsoft Excel."},
            {"cmdScadenze", "Visualizza il riepilogo delle password scadute."},
            {"cmdGuida", "Visualizza la pagina della guida in linea sensibile al contesto."},
            {"cmdEsci", "Esci da questa schermata di lavoro."},
            {"btnSito", "Visita il sito Web."},
            {"btnPassword", "Mostra / Nascondi password."},
            {"btnRisposta", "Mostra / Nascondi risposta segreta."},
            {"btnContatto", "Importa i dati dalla rubrica contatti."},
            {"btnCodFisc", "Controlla il codice fiscale."},
            {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
            {"txtCreazione",
             "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."},
            {"txtScadenza",
             "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."},
        };
        // Each control or label shows its own hint when the mouse is at its centre.
        for (const auto &h : hints)
            QTest::newRow(h.name) << h.name << false << QString::fromUtf8(h.hint);
        // Background shapes, and the form itself, clear the strip when the mouse is at their
        // corner (2,2).
        for (const char *shape :
             {"form", "shpComandi03", "bkgTitolo", "lblNome", "shpCampi", "panCredenziali", "panNote", "shpInfo"})
            QTest::addRow("background %s", shape) << shape << true << "";
        // Over these controls, which have no hint, the strip keeps whatever it held. "prima"
        // stands for that earlier text.
        for (const char *control : {"txtTitolo", "txtNote", "lblCampo01", "lblPosizione"})
            QTest::addRow("unchanged over %s", control) << control << false << "prima";
    }
    void hintStrip()
    {
        QFETCH(QString, name);
        QFETCH(bool, corner);
        QFETCH(QString, shown);
        TestProgram program;
        // Before the editor is ever shown, the strip holds its ready text.
        QCOMPARE(program.set().frmArchivioPassword->panInfo->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));
        TfrmArchivioPassword *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        // "form" names the editor itself, not a child.
        QWidget *target = name == QLatin1String("form") ? editor : editor->findChild<QWidget *>(name);
        QVERIFY(target);
        const QPoint point = corner ? QPoint(2, 2) : target->rect().center();
        QTest::mouseMove(target, point);
        if (shown != QLatin1String("prima"))  // entering a control with no hint may cross a background
            QCOMPARE(editor->panInfo->text(), shown);
        // Moving on within the same control.
        editor->panInfo->setText(QStringLiteral("prima"));
        // The strip is overwritten with "prima" before a second move within the same control. Hint
        // rows show the hint again, background rows clear the strip again, and the other rows keep
        // "prima".
        QTest::mouseMove(target, point + QPoint(1, 1));
        QCOMPARE(editor->panInfo->text(), shown);
    }
};

QTEST_MAIN(TestCampiArchivioPassword)
#include "tst_CampiArchivioPassword.moc"
