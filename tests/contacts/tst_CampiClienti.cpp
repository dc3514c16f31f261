/*
 * Tests the field behaviour of the contacts editor: how much each field takes, which focus frame
 * shows, where Enter and Tab go, how typed or left text is reshaped, the province lists, the
 * checker buttons, the layout at the restored size and the hint strip. Helpers find controls by
 * object name and read the text of a plain edit or of an editable combo box's edit. Most tests are
 * data-driven: a `_data` slot lists field names with expected values and the test slot builds a
 * fresh TestProgram, opens the editor from the start screen and activates it. kEnterOrder is
 * shared by the Enter and Tab tests, so both follow one order of fields.
 */
#include "archives/ArchiviFixture.h"

#include "contacts/schermate/Clienti.h"
#include "shell/schermate/Avvio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {
// The hint strip's text before any control has been hovered; hintStrip checks it on a fresh
// program before the editor opens.
const QString kReady = QStringLiteral("Pronto per archiviare una nuova scheda...");

TfrmClienti *openEditor(TestProgram &program)
{
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// Returns null when no child has that object name.
QWidget *control(QWidget *window, const QString &name) { return window->findChild<QWidget *>(name); }

// The edit holding a field's text: the field itself or a province list's edit.
QLineEdit *textOf(QWidget *field)
{
    // Province fields are editable combo boxes, whose text lives in their line edit; for any other
    // widget that is not a QLineEdit the result is null.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

// Gives an empty name when no widget has the focus, so a comparison fails with a readable value.
QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The names of the focus frames on show.
QStringList framesShown(QWidget *editor)
{
    QStringList shown;
    // Focus frames are the children whose object name starts with "eff"; the field tests expect
    // exactly one to be visible at a time.
    for (QWidget *frame : editor->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^eff"))))
        if (frame->isVisible())
            shown << frame->objectName();
    return shown;
}

// A point of the shape where no child lies, nor one unit further on: the mouse there is over
// the shape itself.
QPoint barePoint(QWidget *shape)
{
    // The scan keeps off the outer edge and checks a point and its diagonal neighbour, because
    // hintStrip moves the mouse on by one unit in each direction and both positions must lie on
    // the bare shape.
    for (int y = 1; y < shape->height() - 2; ++y)
        for (int x = 1; x < shape->width() - 2; ++x)
            if (!shape->childAt(x, y) && !shape->childAt(x + 1, y + 1))
                return {x, y};
    // (-1, -1) when the shape is fully covered; hintStrip fails on a negative x.
    return {-1, -1};
}

// The fields in the order Enter visits them.
const QStringList kEnterOrder = {
    "txtCliente",      "txtDataNasc",   "txtComuneNasc", "txtProvNasc",  "txtSesso",       "txtRecapito",
    "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",  "txtCapRes",    "txtEstremi",     "txtTelCasa",
    "txtTelUff",       "txtTelCel",     "txtFax",        "txtEmail",     "txtCodFisc",     "txtCarta",
    "txtScadeCarta",   "txtPartitaIva", "txtIban",       "txtDocumento", "txtOccupazione", "txtCivile",
    "txtTitoli",       "txtProdotti",   "txtZona",       "txtQuestioni", "txtNote",
};
}

class TestCampiClienti : public QObject
{
    Q_OBJECT
private slots:
    // Each field: how much it takes, its frame shown only while it has the focus, where Enter goes.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("capacity");
        // Names are given without the "txt" prefix, which the test adds; capacity is the most
        // characters the field keeps.
        const struct
        {
            const char *name;
            int capacity;
        } fields[] = {
            {"Cliente", 50},   {"DataNasc", 30},     {"ComuneNasc", 50},  {"ProvNasc", 2},    {"Sesso", 1},
            {"Recapito", 50},  {"IndirizzoRes", 50}, {"ProvRes", 2},      {"ComuneRes", 50},  {"CapRes", 5},
            {"Estremi", 250},  {"TelCasa", 30},      {"TelUff", 30},      {"TelCel", 30},     {"Fax", 30},
            {"Email", 50},     {"CodFisc", 16},      {"Carta", 30},       {"ScadeCarta", 30}, {"PartitaIva", 11},
            {"Iban", 27},      {"Documento", 120},   {"Occupazione", 50}, {"Civile", 50},     {"Titoli", 120},
            {"Prodotti", 120}, {"Zona", 50},         {"Questioni", 250},  {"Note", 250},
        };
        for (const auto &f : fields)
            QTest::newRow(f.name) << QString::fromLatin1(f.name) << f.capacity;
    }
    void fieldRules()
    {
        QFETCH(QString, name);
        QFETCH(int, capacity);
        const QString fieldName = QStringLiteral("txt") + name;
        // The next field wraps around: txtNote is at index 28, and (28 + 1) % 29 = 0 gives
        // txtCliente.
        const QString &next = kEnterOrder.at((kEnterOrder.indexOf(fieldName) + 1) % kEnterOrder.size());
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QWidget *field = control(editor, fieldName);
        QVERIFY(field);
        // The focus starts on another field so that focusing the field under test is a real
        // change; txtNote cannot move away from itself, so it uses txtCliente.
        QWidget *away = fieldName == QLatin1String("txtNote") ? editor->txtCliente : editor->txtNote;
        away->setFocus();
        // A frame's name is "eff" followed by the field's name minus its "txt" prefix, for example
        // effNote.
        QCOMPARE(framesShown(editor), QStringList{QStringLiteral("eff") + away->objectName().mid(3)});

        field->setFocus();
        QCOMPARE(focusName(), fieldName);
        QCOMPARE(framesShown(editor), QStringList{QStringLiteral("eff") + name});
        // One character beyond capacity is typed: for Sesso, capacity 1, "11" is typed and only
        // "1" kept.
        QTest::keyClicks(field, QString(capacity + 1, QChar('1')));
        QCOMPARE(textOf(field)->text(), QString(capacity, QChar('1')));

        // Enter moves the focus to the next field in kEnterOrder and the frame follows it.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(focusName(), next);
        QCOMPARE(framesShown(editor), QStringList{QStringLiteral("eff") + next.mid(3)});
    }

    // Tab follows Enter's order, each check or mail button right after its field and the check
    // box between the last two fields; from the last field it goes on to the commands.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The Tab order is built from the Enter order: the check box goes just before txtNote,
        // each of the five buttons just after its field, and cmdNuovo after txtNote.
        QStringList order = kEnterOrder;
        order.insert(order.indexOf("txtNote"), QStringLiteral("chkRicontatta"));
        for (const char *field : {"Email", "CodFisc", "Carta", "PartitaIva", "Iban"})
            order.insert(order.indexOf(QStringLiteral("txt") + QLatin1String(field)) + 1,
                         QStringLiteral("btn") + QLatin1String(field));
        order << QStringLiteral("cmdNuovo");
        // Each row is one step: txtEmail to btnEmail, then btnEmail to txtCodFisc, and so on to
        // txtNote to cmdNuovo.
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            QTest::newRow(qPrintable(order.at(i))) << order.at(i) << order.at(i + 1);
    }
    void tabOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        control(editor, from)->setFocus();
        QCOMPARE(focusName(), from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), to);
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Province codes are upper-cased and a trailing blank is dropped while typing.
        for (const char *province : {"txtProvNasc", "txtProvRes"}) {
            QTest::addRow("%s capitals", province) << province << "rm"
                                                   << "RM";
            QTest::addRow("%s trailing blank", province) << province << "mi "
                                                         << "MI";
        }
        // Sesso keeps one capital letter; a second typed letter is dropped because the field takes
        // only one.
        QTest::newRow("sex capital") << "txtSesso"
                                     << "m"
                                     << "M";
        QTest::newRow("sex one character") << "txtSesso"
                                           << "mf"
                                           << "M";
        QTest::newRow("postcode capitals") << "txtCapRes"
                                           << "abc12"
                                           << "ABC12";
        QTest::newRow("iban capitals") << "txtIban"
                                       << "it60x0542811101000000123456"
                                       << "IT60X0542811101000000123456";
        QTest::newRow("iban trailing blank") << "txtIban"
                                             << "it60 "
                                             << "IT60";
        // The tax code upper-cases ASCII letters but keeps an accented letter as typed.
        QTest::newRow("tax code, accents kept") << "txtCodFisc" << QString::fromUtf8("àbc") << QString::fromUtf8("àBC");
        QTest::newRow("tax code trailing blank") << "txtCodFisc"
                                                 << "rss "
                                                 << "RSS";
        // The fax field and the e-mail field keep the letters' case but drop a trailing blank.
        QTest::newRow("pec keeps case") << "txtFax"
                                        << "Pec@Posta.it "
                                        << "Pec@Posta.it";
        QTest::newRow("e-mail keeps case") << "txtEmail"
                                           << "Mario.Rossi@Posta.it "
                                           << "Mario.Rossi@Posta.it";
        // All other text fields keep what was typed exactly, including leading, doubled and
        // trailing blanks.
        for (const char *plain :
             {"txtCliente", "txtDataNasc", "txtComuneNasc", "txtRecapito", "txtIndirizzoRes", "txtComuneRes",
              "txtEstremi", "txtTelCasa", "txtTelUff", "txtTelCel", "txtScadeCarta", "txtDocumento", "txtOccupazione",
              "txtCivile", "txtTitoli", "txtProdotti", "txtZona", "txtQuestioni", "txtNote"})
            QTest::addRow("%s as typed", plain) << plain << " de Santis  m. "
                                                << " de Santis  m. ";
    }
    void typingRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QWidget *field = control(editor, name);
        field->setFocus();
        typeText(field, typed);
        QCOMPARE(textOf(field)->text(), shown);
    }

    // The card number and the partita IVA take digits and the editing keys only.
    void digitFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // For example, backspace with the cursor after "12" deletes the 2, leaving "134" with the
        // cursor after the 1: "1|34".
        QTest::addColumn<QString>("left");  // from "12|34"; | is the cursor
        const struct
        {
            const char *tag;
            int key;
            const char *text;
            const char *left;
        } keys[] = {
            {"letter", Qt::Key_A, "a", "12|34"},    {"capital", Qt::Key_A, "A", "12|34"},
            {"minus", Qt::Key_Minus, "-", "12|34"}, {"blank", Qt::Key_Space, " ", "12|34"},
            {"digit", Qt::Key_5, "5", "125|34"},    {"backspace", Qt::Key_Backspace, "", "1|34"},
            {"delete", Qt::Key_Delete, "", "12|4"}, {"left", Qt::Key_Left, "", "1|234"},
            {"right", Qt::Key_Right, "", "123|4"},
        };
        // Both digit fields get the same 9 key rows, 18 in all.
        for (const char *field : {"txtCarta", "txtPartitaIva"})
            for (const auto &k : keys)
                QTest::addRow("%s %s", field, k.tag) << field << k.key << k.text << k.left;
    }
    void digitFields()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, left);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        auto *field = static_cast<QLineEdit *>(control(editor, name));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("1234"));
        field->setCursorPosition(2);
        // The key is sent with its own text, so letters, the minus sign and the blank are refused
        // as characters while the editing keys keep their usual effect.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::NoModifier);
        QString now = field->text();
        // Marking the cursor with | checks the text and the cursor position in one comparison.
        now.insert(field->cursorPosition(), u'|');
        QCOMPARE(now, left);
    }

    void leavingRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        // On leaving, a province code is trimmed and upper-cased: " m" becomes "M".
        for (const char *province : {"txtProvNasc", "txtProvRes"}) {
            QTest::addRow("%s blank and letter", province) << province << " m"
                                                           << "M";
            QTest::addRow("%s lower-case code", province) << province << "mi"
                                                          << "MI";
        }
        // The e-mail address is trimmed on both sides when left, while the name keeps its blanks.
        QTest::newRow("e-mail") << "txtEmail"
                                << "  Mario@Posta.it "
                                << "Mario@Posta.it";
        QTest::newRow("name") << "txtCliente"
                              << " de Santis "
                              << " de Santis ";
    }
    void leavingRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, left);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        QWidget *field = control(editor, name);
        field->setFocus();
        // setText skips the typing rules, so the field holds the raw text; the check below
        // confirms it before the focus moves.
        textOf(field)->setText(text);
        QVERIFY2(textOf(field)->text() == text, qPrintable("holds \"" + textOf(field)->text() + '"'));
        // Moving the focus to txtNote is what applies the leaving rules.
        editor->txtNote->setFocus();
        QCOMPARE(textOf(field)->text(), left);
    }

    void provinceLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("birth") << "txtProvNasc";
        QTest::newRow("residence") << "txtProvRes";
    }
    void provinceLists()
    {
        QFETCH(QString, name);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        auto *combo = static_cast<QComboBox *>(control(editor, name));
        QStringList codes;
        for (int i = 0; i < combo->count(); ++i)
            codes << combo->itemText(i);
        // 112 codes in strictly ascending order, so no code appears twice.
        QCOMPARE(codes.size(), 112);
        QCOMPARE(codes.first(3), (QStringList{"AG", "AL", "AN"}));
        QCOMPARE(codes.last(3), (QStringList{"VR", "VT", "VV"}));
        for (qsizetype i = 1; i < codes.size(); ++i)
            QVERIFY2(codes.at(i - 1) < codes.at(i), qPrintable(codes.at(i - 1) + " " + codes.at(i)));

        // Picked from the open list with the mouse.
        combo->setFocus();
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The codes were read in model order, so a code's index in the list is also its model row.
        const QModelIndex torino = combo->model()->index(int(codes.indexOf("TO")), 0);
        list->scrollTo(torino);
        pointerClick(list->viewport(), list->visualRect(torino).center());
        // The popup closes asynchronously after the click, so the check waits for it.
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->lineEdit()->text(), QStringLiteral("TO"));
        QCOMPARE(combo->currentIndex(), codes.indexOf("TO"));

        // Coming back to the field forgets the pick but not the code.
        editor->txtCliente->setFocus();
        combo->setFocus();
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->lineEdit()->text(), QStringLiteral("TO"));
    }

    // Each checker button of the contact's own opens its checker with the field's trimmed text;
    // the editor keeps its own.
    void checkerButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("checker");
        // prefill is the trimmed text the checker's field should start with.
        QTest::addColumn<QString>("input");  // the checker's field
        QTest::addColumn<QString>("prefill");
        QTest::newRow("partita IVA") << "btnPartitaIva"
                                     << "txtPartitaIva"
                                     << " 1234567 "
                                     << "TfrmPartitaIva"
                                     << "txtPartitaIva"
                                     << "1234567";
        QTest::newRow("iban") << "btnIban"
                              << "txtIban"
                              << " IT60X05428 "
                              << "TfrmIban"
                              << "txtIban"
                              << "IT60X05428";
        QTest::newRow("card") << "btnCarta"
                              << "txtCarta"
                              << " 4111111111111111  "
                              << "TfrmCarta"
                              << "txtNumero"
                              << "4111111111111111";
    }
    void checkerButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, checker);
        QFETCH(QString, input);
        QFETCH(QString, prefill);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        auto *edit = static_cast<QLineEdit *>(control(editor, field));
        edit->setText(text);
        // Stays at this value if the checker has no field of that name, so the comparison fails
        // with a readable value.
        QString prefilled = QStringLiteral("<no field>");
        QWidget *owner = nullptr;
        // The handler records the dialog's parent and the checker's starting text, then types
        // other digits to show the editor's field does not take them back.
        ModalSeam::push([&](QDialog *dialog) {
            owner = dialog->parentWidget();
            if (auto *checkerField = dialog->findChild<QLineEdit *>(input)) {
                prefilled = checkerField->text();
                checkerField->setText(QStringLiteral("99999999999"));
            }
        });
        pressControl(editor, button);
        QCOMPARE(program.dialogs(), QStringList{checker});
        QCOMPARE(prefilled, prefill);
        // The checker must be a child of the editor.
        QCOMPARE(owner, editor);
        // The editor's own field keeps its untrimmed text.
        QCOMPARE(edit->text(), text);
    }

    // At the window's restored size, within the least size the window system keeps, the longest
    // numbers and addresses a user types are whole in sight; the hint strip is slate blue.
    void restoredWindow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("IBAN") << "txtIban"
                              << "IT60X0542811101000000123456";
        for (const char *phone : {"txtRecapito", "txtTelCasa", "txtTelUff", "txtTelCel"})
            QTest::newRow(phone) << phone << "004906987654321";  // 15 digits
        QTest::newRow("txtEmail") << "txtEmail"
                                  << "amministrazione.commerciale@gmail.com.mx";  // 40 characters
    }
    void restoredWindow()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        TestProgram program;
        TfrmClienti *editor = openEditor(program);
        editor->setWindowState(Qt::WindowNoState);
        // 1016 by 713 is the restored size under test; the size is waited for, since the window
        // system may apply it later.
        editor->resize(1016, 713);
        QTRY_COMPARE(editor->size(), QSize(1016, 713));
        // The editor's minimum size hint has to fit inside the restored size.
        const QSize least = editor->minimumSizeHint();  // what the window system would keep
        QVERIFY2(least.width() <= 1016 && least.height() <= 713,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        auto *edit = editor->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(text);
        QCOMPARE(edit->text(), text);
        edit->setCursorPosition(0);
        // Two units at each side are taken off the contents rectangle for the edit's own margins.
        const QRect room = edit->contentsRect().adjusted(2, 0, -2, 0);  // the edit's own margins
        const int width = QFontMetrics(edit->font()).horizontalAdvance(text);
        QVERIFY2(width <= room.width(), qPrintable(QStringLiteral("%1 > %2").arg(width).arg(room.width())));
        // The strip is RGB 0x6A, 0x5A, 0xCD.
        QCOMPARE(hintStripColour(editor), QColor(0x6A, 0x5A, 0xCD));
    }

    void hintStrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const struct
        {
            const char *name;
            const char *hint;
        } hints[] = {
            {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
            {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
            {"cmdFile", "Allega file alla scheda corrente."},
            {"cmdSalva", "Salva la scheda corrente in archivio."},
            {"cmdTrova", "Trova una scheda in archivio."},
            {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
            {"cmdStampa", "Stampa la scheda corrente."},
            {"cmdPDF", "Esporta la scheda in formato PDF."},
            {"cmdRicontatta", "Visualizza il riepilogo delle persone da ricontattare."},
            {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
            {"cmdImporta", "Importa contatti da un file vCard o CSV (Google, Outlook)."},
            {"cmdGuida", "Visualizza la guida in linea."},
            {"cmdEsci", "Esci dalla schermata di lavoro corrente."},
            {"cmdPrimo", "Visualizza la prima scheda in archivio."},
            {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
            {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
            {"btnCodFisc", "Controlla il codice fiscale."},
            {"btnPartitaIva", "Controlla il numero di partita IVA."},
            {"btnIban", "Controlla l'IBAN."},
            {"btnCarta", "Controlla il numero di carta di credito."},
            {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
            {"chkRicontatta", "Annota che il contatto è da ricontattare per questioni in sospeso."},
        };
        for (const auto &h : hints)
            QTest::newRow(h.name) << h.name << QString::fromUtf8(h.hint);
        // Hovering the window itself or a background shape must clear the strip; an empty shown
        // text marks these rows.
        for (const char *shape :
             {"form", "panContainer", "shpContainer", "shpSezione01", "shpSezione02", "shpSezione03", "shpSezione04",
              "shpSezione05", "shpInfo", "shpFrecce", "panControlli", "lblPosizione", "imgDecoro"})
            QTest::addRow("background %s", shape) << shape << "";
    }
    void hintStrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        TestProgram program;
        QCOMPARE(program.set().frmClienti->panInfo->text(), kReady);
        TfrmClienti *editor = openEditor(program);
        QVERIFY(Fixture::activate(editor));
        // "form" stands for the editor window itself.
        QWidget *target = name == QLatin1String("form") ? editor : control(editor, name);
        QVERIFY(target);
        // Controls are hovered at their centre; a background shape is hovered where no child lies,
        // so the mouse is over the shape itself.
        const QPoint point = shown.isEmpty() ? barePoint(target) : target->rect().center();
        QVERIFY2(point.x() >= 0, "no bare point on the shape");
        QTest::mouseMove(target, point);
        QCOMPARE(editor->panInfo->text(), shown);
        // Moving on within the same control.
        editor->panInfo->setText(QStringLiteral("prima"));
        QTest::mouseMove(target, point + QPoint(1, 1));
        QCOMPARE(editor->panInfo->text(), shown);
    }
};

QTEST_MAIN(TestCampiClienti)
#include "tst_CampiClienti.moc"
