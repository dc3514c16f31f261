// Every screen by keyboard and by screen reader: Tab reaches the fields and then every command
// in reading order, Space and Enter press the command that has the focus, the editors' and the
// main menu's keys press their commands, and every control a user reaches has a name.
#include "archives/SchedaPassword.h"
#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ControlloPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "archives/schermate/ExpPassword.h"
#include "archives/schermate/GeneraPassword.h"
#include "archives/schermate/Importa.h"
#include "archives/schermate/StampaCredenziali.h"
#include "archives/schermate/TrovaPassword.h"
#include "attachments/schermate/AllegaCartella.h"
#include "attachments/schermate/Calendario.h"
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/ExpClienti.h"
#include "contacts/schermate/ImportaContatti.h"
#include "contacts/schermate/Ricontatta.h"
#include "contacts/schermate/TrovaClienti.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Copie.h"
#include "shell/schermate/Impostazioni.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Protezione.h"
#include "shell/schermate/Recupero.h"
#include "shell/schermate/CodiceRecupero.h"
#include "support/TestSupport.h"
#include "validators/schermate/Carta.h"
#include "validators/schermate/CodFisc.h"
#include "validators/schermate/Iban.h"
#include "validators/schermate/PartitaIva.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include <functional>
#include <map>

namespace {
using Opener = std::function<QWidget *(TestProgram &)>;

// Makes the screen parented to the main menu and shows it here. WA_DeleteOnClose frees it when it
// closes, so the test holds no owner for it.
template <class Screen> Opener perUse()
{
    return [](TestProgram &program) -> QWidget * {
        auto *screen = new Screen(program.set().frmAvvio);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        return screen;
    };
}

// Reaches a screen the program set keeps, through moveBetween starting from the login screen.
QWidget *longLived(TestProgram &program, QWidget *screen)
{
    moveBetween(program.set().frmPassword, screen);
    return screen;
}

// Opens the archive in the session before the editor is reached, so the editor has a file to work
// on. saveByKeys later reads back this same file.
QWidget *passwordEditor(TestProgram &program)
{
    program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
    return longLived(program, program.set().frmArchivioPassword);
}

// Built once per process and shared by the data functions. std::map keeps the names sorted, so
// rows built from it come in alphabetical order.
const std::map<QString, Opener> &openers()
{
    static const std::map<QString, Opener> all = {
        {"login",
         [](TestProgram &p) -> QWidget * {
             p.set().frmPassword->show();
             return p.set().frmPassword;
         }},
        {"main menu", [](TestProgram &p) { return longLived(p, p.set().frmAvvio); }},
        {"catalogue", [](TestProgram &p) { return longLived(p, p.set().frmApriArchivio); }},
        {"new archive", [](TestProgram &p) { return longLived(p, p.set().frmCreaArchivio); }},
        {"change password", [](TestProgram &p) { return longLived(p, p.set().frmCambiaPassword); }},
        {"password editor", passwordEditor},
        {"contacts editor", [](TestProgram &p) { return longLived(p, p.set().frmClienti); }},
        {"generator", perUse<TfrmGeneraPassword>()},
        {"import", perUse<TfrmImporta>()},
        {"contacts import", perUse<TfrmImportaContatti>()},
        {"copies", perUse<TfrmCopie>()},
        {"protection", perUse<TfrmProtezione>()},
        {"recovery", perUse<TfrmRecupero>()},
        {"recovery code", perUse<TfrmCodiceRecupero>()},
        {"password check", perUse<TfrmControlloPassword>()},
        {"password search", perUse<TfrmTrovaPassword>()},
        {"contact search", perUse<TfrmTrovaClienti>()},
        {"call back", perUse<TfrmRicontatta>()},
        {"settings", perUse<TfrmImpostazioni>()},
        {"print card", perUse<TfrmStampaCredenziali>()},
        {"attachments", perUse<TfrmAllegaCartella>()},
        {"calendar", perUse<TfrmCalendario>()},
        {"password export", perUse<TfrmExpPassword>()},
        {"contacts export", perUse<TfrmExpClienti>()},
        {"tax code", perUse<TfrmCodFisc>()},
        {"VAT number", perUse<TfrmPartitaIva>()},
        {"IBAN", perUse<TfrmIban>()},
        {"card number", perUse<TfrmCarta>()},
    };
    return all;
}

QWidget *open(const QString &name, TestProgram &program)
{
    // map::at throws on a name that isn't listed, so a misspelled row stops at once.
    QWidget *screen = openers().at(name)(program);
    screen->activateWindow();
    // Key clicks and QApplication::focusWidget depend on the active window. If activation fails,
    // this returns nullptr and the caller's QVERIFY fails.
    if (!QTest::qWaitForWindowActive(screen))
        return nullptr;
    settle();
    return screen;
}

// What a screen reader hears for the widget.
QString spokenName(QWidget *widget)
{
    // With no accessibility interface the name is empty, so the widget counts as unnamed.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A control of its own that Tab reaches, or a picture command; the parts of a compound control
// (a calendar's arrows, a table's corner) are named by the control, except an editable list's
// edit, which a screen reader shows on its own. A picture a screen reader passes over (the twin
// of a command named beside it) is not reached.
bool reachable(QWidget *widget)
{
    // A shown widget that accessibility marks invisible is one deliberately silenced. A hidden
    // widget reports invisible anyway, which is why isVisible() is checked too.
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        accessible && accessible->state().invisible && widget->isVisible())
        return false;
    // Accepted before the focus-policy test, so an editable list's edit is checked whatever its
    // policy.
    if (qobject_cast<QLineEdit *>(widget) && qobject_cast<QComboBox *>(widget->parentWidget()))
        return true;
    // Picture commands count as reachable whatever their focus policy.
    if (!(widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<ComandoImmagine *>(widget))
        return false;
    // Stops at the window boundary. An ancestor that Tab reaches marks this widget as part of a
    // compound control, which names it.
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (up->focusPolicy() & Qt::TabFocus)
            return false;
    return true;
}

// Cuts every command of the window from its handler, so that pressing it only tells that it
// was pressed.
void disconnectCommands(QWidget *screen)
{
    // Removes every receiver of clicked. A QSignalSpy attached afterwards still counts the signal,
    // but no screen opens and nothing is saved.
    for (auto *command : screen->findChildren<ComandoImmagine *>())
        QObject::disconnect(command, &ComandoImmagine::clicked, nullptr, nullptr);
}

// The names of the widgets Tab visits from the focus widget on, until it comes back.
QStringList tabCycle(QWidget *screen)
{
    // Records the start, then one name per Tab. The start appears only once, at the front. The
    // 200-step cap ends a cycle that never returns.
    QStringList visited;
    QWidget *start = QApplication::focusWidget();
    for (int step = 0; step < 200; ++step) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Stops when the focus comes back to the start or moves to another window.
        if (QApplication::focusWidget() == start || QApplication::focusWidget()->window() != screen)
            break;
    }
    return visited;
}
}

class TestTastiera : public QObject
{
    Q_OBJECT
private slots:
    // From the first field, Tab goes through the fields and then through every command in
    // reading order; Enter and Space on each focused command press it.
    void tabThenEnter_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("order");
        // The expected order starts at `first` and ends just before the focus returns to it.
        QTest::newRow("main menu") << "main menu"
                                   << "imgInfo"
                                   << QStringList{"imgInfo",      "imgImporta",  "imgCopie", "imgImpostazioni",
                                                  "imgGuida",     "btnContatti", "btnCrea",  "btnApri",
                                                  "imgCopyright", "imgSito",     "imgEsci"};
        QTest::newRow("catalogue") << "catalogue"
                                   << "lstFiles"
                                   << QStringList{"lstFiles", "imgGuida", "btnElimina", "btnAnnulla", "btnApri"};
        QTest::newRow("new archive") << "new archive"
                                     << "txtFile" << QStringList{"txtFile", "imgGuida", "btnAnnulla", "btnApplica"};
        // Tab leaves the preview for the commands below it; the arrows move inside it.
        QTest::newRow("contacts import") << "contacts import"
                                         << "btnSfoglia"
                                         << QStringList{"btnSfoglia", "grdAnteprima", "btnImporta", "btnChiudi",
                                                        "txtFile"};
    }
    void tabThenEnter()
    {
        QFETCH(QString, screen);
        QFETCH(QString, first);
        QFETCH(QStringList, order);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        // Handlers are cut before any key press, so Enter on a command can't open other windows
        // during the check.
        disconnectCommands(window);
        auto *start = window->findChild<QWidget *>(first);
        QVERIFY(start);
        start->setFocus();
        QCOMPARE(tabCycle(window), order);
        for (const QString &name : order) {
            // Entries that aren't picture commands, such as fields and lists, return null here and
            // are skipped.
            auto *command = window->findChild<ComandoImmagine *>(name);
            if (!command)
                continue;
            command->setFocus();
            QSignalSpy pressed(command, &ComandoImmagine::clicked);
            // Return, keypad Enter and Space should give one click each. KeypadModifier is what
            // marks the second Enter as the keypad key.
            QTest::keyClick(command, Qt::Key_Return);
            QTest::keyClick(command, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(command, Qt::Key_Space);
            // Three clicks: one for each key.
            QCOMPARE(pressed.count(), 3);
        }
    }

    // In every window Tab, and Shift+Tab the other way, goes round every control and comes back
    // to where it started: no control holds the keyboard (a table, a list, a date field), and
    // the focus never rests on a control out of sight or without a name a screen reader says.
    void tabRoundsComeBack_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("backwards");
        // Two rows per screen: one going forwards, one going backwards.
        for (const auto &entry : openers()) {
            QTest::addRow("%s, Tab", qPrintable(entry.first)) << entry.first << false;
            QTest::addRow("%s, Shift+Tab", qPrintable(entry.first)) << entry.first << true;
        }
    }
    void tabRoundsComeBack()
    {
        QFETCH(QString, screen);
        QFETCH(bool, backwards);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        disconnectCommands(window);
        QWidget *start = QApplication::focusWidget();
        // When opening leaves no focus in the window, one Tab is sent to give it the focus. The
        // start is taken from wherever that lands.
        if (!start || start->window() != window) {
            QTest::keyClick(window, Qt::Key_Tab);
            start = QApplication::focusWidget();
        }
        QVERIFY2(start && start->window() == window, "nothing in the window takes the focus");
        QStringList visited;
        // Each step checks that the focus is still in this window, on a shown control, with a
        // non-empty spoken name, before moving on.
        for (int step = 0; step < 200; ++step) {
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && now->window() == window, qPrintable(visited.join(u' ')));
            QVERIFY2(now->isVisible(), qPrintable(now->objectName()));
            QVERIFY2(!spokenName(now).trimmed().isEmpty(),
                     qPrintable(
                         QStringLiteral("%1 (%2) has no name").arg(now->objectName(), now->metaObject()->className())));
            visited << now->objectName();
            QTest::keyClick(now, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            // The test passes only when the focus returns to the start. A cycle that never returns
            // within 200 steps reaches QFAIL with the names visited.
            if (QApplication::focusWidget() == start)
                return;
        }
        QFAIL(qPrintable(QStringLiteral("the focus never came back: ") + visited.join(u' ')));
    }

    // A screen reader meets each command of the main menu once: the pictures beside a group's
    // caption are silent to it, though the mouse still presses them.
    void mainMenuCommandsReadOnce()
    {
        TestProgram program;
        QWidget *window = open(QStringLiteral("main menu"), program);
        QVERIFY(window);
        QStringList heard;
        for (auto *command : window->findChildren<ComandoImmagine *>()) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(command);
            QVERIFY(read);
            // Only commands that accessibility doesn't silence and that show in the window are
            // counted as heard.
            if (!read->state().invisible && command->isVisibleTo(window))
                heard << read->text(QAccessible::Name);
        }
        heard.sort();
        // Sorting puts duplicates next to each other, where adjacent_find finds them. For example,
        // "Apri, Rubrica contatti, Rubrica contatti" fails at the second pair.
        QVERIFY2(std::adjacent_find(heard.begin(), heard.end()) == heard.end(), qPrintable(heard.join(u", ")));
        // The contacts command must still be heard once, through the command that isn't silenced.
        QVERIFY(heard.contains(QStringLiteral("Rubrica contatti")));
        auto *picture = window->findChild<ComandoImmagine *>(QStringLiteral("imgContatti"));
        disconnectCommands(window);
        QSignalSpy pressed(picture, &ComandoImmagine::clicked);
        // The silenced picture must still answer the mouse with exactly one click.
        pointerClick(picture);
        QCOMPARE(pressed.count(), 1);
    }

    // In the editors Tab goes through the fields in their order, each followed by the small
    // buttons beside it, then through the commands.
    void editorsTabFieldsThenCommands_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("cycle");
        QTest::newRow("password editor")
            << "password editor"
            << "txtTitolo txtURL btnSito txtProprietario txtDescrizione txtUtente btnCopiaUtente txtCreazione "
               "btnDataCreazione txtPassword btnPassword btnCopiaPassword btnGenera txtScadenza btnDataScadenza "
               "txtDomanda txtRisposta btnRisposta txtUtilizzate txtNote txtIntestatario btnContatto txtCodFisc "
               "btnCodFisc txtEmail btnEmail txtTel "
               "cmdNuovo cmdDuplica cmdSalva cmdTrova cmdFile cmdStampa cmdPrimo cmdIndietro cmdAvanti cmdUltimo "
               "cmdEsporta cmdScadenze cmdControllo cmdGuida cmdEsci";
        // The contacts' toolbar is read whole, row by row, before the navigator.
        QTest::newRow("contacts editor")
            << "contacts editor"
            << "txtCliente txtDataNasc txtComuneNasc txtProvNasc txtSesso txtRecapito txtIndirizzoRes txtProvRes "
               "txtComuneRes txtCapRes txtEstremi txtTelCasa txtTelUff txtTelCel txtFax txtEmail btnEmail "
               "txtCodFisc btnCodFisc txtCarta btnCarta txtScadeCarta txtPartitaIva btnPartitaIva txtIban btnIban "
               "txtDocumento txtOccupazione txtCivile txtTitoli txtProdotti txtZona txtQuestioni chkRicontatta "
               "txtNote "
               "cmdNuovo cmdDuplica cmdFile cmdSalva cmdTrova cmdAnteprima cmdStampa cmdPDF cmdRicontatta "
               "cmdEsporta cmdImporta cmdGuida cmdEsci cmdPrimo cmdIndietro cmdAvanti cmdUltimo";
    }
    void editorsTabFieldsThenCommands()
    {
        QFETCH(QString, screen);
        QFETCH(QString, cycle);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        // The first name in the expected cycle is where the focus starts.
        const QString first = cycle.section(u' ', 0, 0);
        window->findChild<QWidget *>(first)->setFocus();
        // Joined with spaces so it can be compared with the single expected string.
        QCOMPARE(tabCycle(window).join(u' '), cycle);
    }

    // Each key presses its command, with the focus in a field, and the command's tip names it.
    void editorKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("command");
        // Set bothEditors false for keys whose button exists only in the password editor.
        const struct
        {
            const char *command;
            QKeyCombination keys;
            bool bothEditors;
        } keys[] = {
            {"cmdSalva", Qt::CTRL | Qt::Key_S, true},
            {"cmdNuovo", Qt::CTRL | Qt::Key_N, true},
            {"cmdDuplica", Qt::CTRL | Qt::Key_D, true},
            {"cmdTrova", Qt::CTRL | Qt::Key_F, true},
            {"cmdStampa", Qt::CTRL | Qt::Key_P, true},
            {"cmdPrimo", Qt::ALT | Qt::Key_Home, true},
            {"cmdIndietro", Qt::ALT | Qt::Key_PageUp, true},
            {"cmdAvanti", Qt::ALT | Qt::Key_PageDown, true},
            {"cmdUltimo", Qt::ALT | Qt::Key_End, true},
            {"cmdIndietro", QKeyCombination(Qt::Key_PageUp), true},
            {"cmdAvanti", QKeyCombination(Qt::Key_PageDown), true},
            {"cmdEsci", QKeyCombination(Qt::Key_Escape), true},
            {"cmdGuida", QKeyCombination(Qt::Key_F1), true},
            {"btnCopiaUtente", Qt::CTRL | Qt::Key_B, false},
            {"btnCopiaPassword", Qt::CTRL | Qt::SHIFT | Qt::Key_C, false},
            {"btnCopiaUtente", Qt::CTRL | Qt::SHIFT | Qt::Key_U, false},
            {"btnGenera", Qt::CTRL | Qt::Key_G, false},
            {"btnPassword", Qt::CTRL | Qt::Key_H, false},
        };
        // Each key gives a password-editor row, plus a contacts-editor row when both editors have
        // the command. Rows are named by the portable key text, so Alt+PgUp and a plain PgUp make
        // separate rows.
        for (const auto &k : keys) {
            const QKeySequence sequence(k.keys);
            QTest::addRow("password editor, %s", qPrintable(sequence.toString()))
                << "password editor"
                << "txtUtente" << sequence << k.command;
            if (k.bothEditors)
                QTest::addRow("contacts editor, %s", qPrintable(sequence.toString()))
                    << "contacts editor"
                    << "txtCliente" << sequence << k.command;
        }
    }
    void editorKeys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, command);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        disconnectCommands(window);
        auto *target = window->findChild<ComandoImmagine *>(command);
        QVERIFY(target);
        // The tooltip must contain the key text as the platform shows it (NativeText), not the
        // portable form used in the row name.
        QVERIFY2(target->toolTip().contains(keys.toString(QKeySequence::NativeText)), qPrintable(target->toolTip()));
        QSignalSpy pressed(target, &ComandoImmagine::clicked);
        auto *edit = window->findChild<QLineEdit *>(field);
        edit->setFocus();
        // The key is sent to a field with the focus, so the shortcut must work while the user
        // types. keys[0] is the sequence's single combination.
        QTest::keyClick(edit, keys[0].key(), keys[0].keyboardModifiers());
        QCOMPARE(pressed.count(), 1);
    }

    // In a multi-line field PgUp and PgDn move through its text, not through the records.
    void pageKeysInMemo_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("memo");
        QTest::newRow("password editor") << "password editor"
                                         << "txtNote";
    }
    void pageKeysInMemo()
    {
        QFETCH(QString, screen);
        QFETCH(QString, memo);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        disconnectCommands(window);
        QSignalSpy back(window->findChild<ComandoImmagine *>(QStringLiteral("cmdIndietro")), &ComandoImmagine::clicked);
        QSignalSpy on(window->findChild<ComandoImmagine *>(QStringLiteral("cmdAvanti")), &ComandoImmagine::clicked);
        auto *text = window->findChild<QPlainTextEdit *>(memo);
        // Puts 200 numbered lines in the memo, so one page down moves the cursor past the first
        // line at any window size.
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString::number(i);
        text->setPlainText(lines.join(u'\n'));
        text->setFocus();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClick(text, Qt::Key_PageDown);
        // Records the line PgDn moved to, so PgUp can be shown to move back above it.
        const int down = text->textCursor().blockNumber();
        QVERIFY(down > 0);
        QTest::keyClick(text, Qt::Key_PageUp);
        QVERIFY(text->textCursor().blockNumber() < down);
        // Neither navigation command may have been pressed by the plain page keys.
        QCOMPARE(back.count() + on.count(), 0);
        // With Alt, PgDn goes to the record navigator even from inside the memo.
        QTest::keyClick(text, Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(on.count(), 1);
    }

    // Ctrl+S does what Salva does: the record reaches the file, with its message.
    void saveByKeys()
    {
        TestProgram program;
        auto *editor = static_cast<TfrmArchivioPassword *>(open(QStringLiteral("password editor"), program));
        QVERIFY(editor);
        // Fills five of the editor's fields before the save.
        for (QLineEdit *f :
             {editor->txtTitolo, editor->txtUtente, editor->txtPassword, editor->txtScadenza, editor->txtIntestatario})
            f->setText(QStringLiteral("dato"));
        editor->txtTitolo->setFocus();
        QTest::keyClick(editor->txtTitolo, Qt::Key_S, Qt::ControlModifier);
        // After one save, the file holds exactly one record's bytes.
        QCOMPARE(program.readFile(QStringLiteral("Archivio.vlt")).size(), TSchedaPassword::Size);
        // Exactly one message box is shown: the confirmation that the record was inserted.
        QCOMPARE(program.boxes().size(), 1);
        QCOMPARE(program.boxes().first().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
    }

    // Alt and a letter press each main menu command; the tip shows it.
    void mainMenuMnemonics_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("letter");
        // Other commands for the same action, whose tooltips must show the same keys.
        QTest::addColumn<QStringList>("alike");
        QTest::newRow("contacts") << "btnContatti" << int(Qt::Key_R) << QStringList{"imgContatti", "appContatti"};
        QTest::newRow("new archive") << "btnCrea" << int(Qt::Key_C) << QStringList{"imgCrea", "appCrea"};
        QTest::newRow("open archive") << "btnApri" << int(Qt::Key_A) << QStringList{"imgApri", "appApri"};
        QTest::newRow("information") << "imgInfo" << int(Qt::Key_I) << QStringList{};
        QTest::newRow("import") << "imgImporta" << int(Qt::Key_M) << QStringList{};
        QTest::newRow("copies") << "imgCopie" << int(Qt::Key_S) << QStringList{};
        QTest::newRow("settings") << "imgImpostazioni" << int(Qt::Key_P) << QStringList{};
        QTest::newRow("help") << "imgGuida" << int(Qt::Key_G) << QStringList{};
        QTest::newRow("help by F1") << "imgGuida" << int(Qt::Key_F1) << QStringList{};
        QTest::newRow("copyright") << "imgCopyright" << int(Qt::Key_O) << QStringList{};
        QTest::newRow("site") << "imgSito" << int(Qt::Key_W) << QStringList{};
        QTest::newRow("exit") << "imgEsci" << int(Qt::Key_E) << QStringList{};
    }
    void mainMenuMnemonics()
    {
        QFETCH(QString, command);
        QFETCH(int, letter);
        QFETCH(QStringList, alike);
        TestProgram program;
        QWidget *menu = open(QStringLiteral("main menu"), program);
        QVERIFY(menu);
        disconnectCommands(menu);
        // F1 is pressed alone; every letter goes with Alt. For example, Key_R gives Alt+R.
        const Qt::KeyboardModifiers modifiers = letter == Qt::Key_F1 ? Qt::NoModifier : Qt::AltModifier;
        const QString keys =
            QKeySequence(QKeyCombination(modifiers, Qt::Key(letter))).toString(QKeySequence::NativeText);
        auto *target = menu->findChild<ComandoImmagine *>(command);
        QSignalSpy pressed(target, &ComandoImmagine::clicked);
        // The key goes to the menu window itself, not to a particular child.
        QTest::keyClick(menu, Qt::Key(letter), modifiers);
        QCOMPARE(pressed.count(), 1);
        QVERIFY2(target->toolTip().contains(keys), qPrintable(target->toolTip()));
        for (const QString &other : alike)
            QVERIFY(menu->findChild<ComandoImmagine *>(other)->toolTip().contains(keys));
    }

    // F1 opens the help wherever a screen has its "?".
    void helpKey_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("help");
        QTest::newRow("catalogue") << "catalogue"
                                   << "imgGuida";
        QTest::newRow("new archive") << "new archive"
                                     << "imgGuida";
        QTest::newRow("password export") << "password export"
                                         << "cmdGuida";
        QTest::newRow("contacts export") << "contacts export"
                                         << "cmdGuida";
    }
    void helpKey()
    {
        QFETCH(QString, screen);
        QFETCH(QString, help);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        disconnectCommands(window);
        auto *command = window->findChild<ComandoImmagine *>(help);
        QSignalSpy pressed(command, &ComandoImmagine::clicked);
        // The key goes to the focused widget when there is one, or else to the window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
        QCOMPARE(pressed.count(), 1);
        // The tooltip must end with "(F1)".
        QVERIFY2(command->toolTip().endsWith(QStringLiteral("(F1)")), qPrintable(command->toolTip()));
    }

    // Every visible control that takes the focus or acts has a name a screen reader says, and
    // the pictures that only decorate say nothing.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("screen");
        for (const auto &entry : openers())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }
    void accessibleNames()
    {
        QFETCH(QString, screen);
        TestProgram program;
        QWidget *window = open(screen, program);
        QVERIFY(window);
        QStringList unnamed;
        // w->window() == window keeps out widgets that belong to other top-level windows parented
        // under this one.
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->window() == window && w->isVisible() && reachable(w) && spokenName(w).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        // Plain labels that show a pixmap with no accessible name count as decoration and must be
        // marked invisible to screen readers. Picture commands are excluded, since they act.
        for (QLabel *picture : window->findChildren<QLabel *>())
            if (!qobject_cast<ComandoImmagine *>(picture) && !picture->pixmap().isNull()
                && picture->accessibleName().isEmpty()) {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
                QVERIFY2(accessible->state().invisible, qPrintable(picture->objectName()));
            }
    }

    // A picture command is a button to a screen reader, named by its caption, and its press
    // action clicks it.
    void commandIsAButton()
    {
        TestProgram program;
        QWidget *window = open(QStringLiteral("password editor"), program);
        QVERIFY(window);
        disconnectCommands(window);
        auto *save = window->findChild<ComandoImmagine *>(QStringLiteral("cmdSalva"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(save);
        // A screen reader must see a button named by its caption that can take the focus.
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Salva"));
        QVERIFY(accessible->state().focusable);
        QSignalSpy pressed(save, &ComandoImmagine::clicked);
        // The accessible press action must emit one click, just like a mouse press.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pressed.count(), 1);
        // Small buttons and fields carry a spoken name that differs from their object name.
        QCOMPARE(spokenName(window->findChild<QWidget *>(QStringLiteral("btnCopiaPassword"))),
                 QStringLiteral("Copia la password negli appunti"));
        QCOMPARE(spokenName(window->findChild<QWidget *>(QStringLiteral("txtTitolo"))),
                 QStringLiteral("Titolo sito Web"));
    }
};

QTEST_MAIN(TestTastiera)
#include "tst_Tastiera.moc"
