// Nothing moves under the pointer: on every screen, the mouse going down on a command, or a
// click into a field, leaves every command where it was, so that the release lands on the
// command the user pressed.
#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ControlloPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "archives/schermate/ExpPassword.h"
#include "archives/schermate/GeneraPassword.h"
#include "archives/schermate/Importa.h"
#include "archives/schermate/Segnalati.h"
#include "archives/schermate/StampaCredenziali.h"
#include "archives/schermate/TrovaPassword.h"
#include "attachments/schermate/AllegaCartella.h"
#include "attachments/schermate/Calendario.h"
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/ExpClienti.h"
#include "contacts/schermate/Ricontatta.h"
#include "contacts/schermate/TrovaClienti.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Copie.h"
#include "shell/schermate/Impostazioni.h"
#include "shell/schermate/Info.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Splash.h"
#include "support/TestSupport.h"
#include "ui/Artwork.h"
#include "ui/Guida.h"
#include "validators/schermate/Carta.h"
#include "validators/schermate/CodFisc.h"
#include "validators/schermate/Iban.h"
#include "validators/schermate/PartitaIva.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

namespace {
using Opener = std::function<QWidget *(Schermate &, std::unique_ptr<QWidget> &)>;

// Builds an opener that makes a new Screen for each test row, parented to the main menu, and hands
// it to `owned`. The caller's unique_ptr then destroys it when the row ends.
template <class Screen> Opener perUse()
{
    return [](Schermate &set, std::unique_ptr<QWidget> &owned) {
        owned = std::make_unique<Screen>(set.frmAvvio.get());
        return owned.get();
    };
}
// Builds an opener for a screen the program set keeps as a member. The opener reaches it through
// the pointer-to-member and leaves `owned` empty, so the set stays its only holder.
template <class Screen> Opener longLived(SchermataDifferita<Screen> Schermate::*member)
{
    return [member](Schermate &set, std::unique_ptr<QWidget> &) -> QWidget * { return (set.*member).get(); };
}

// Checks visibility against the widget's own window, not the screen, so hidden ancestors exclude
// it. Disabled widgets are left out too, since a press on them does nothing.
bool isShowing(QWidget *w) { return w->isVisibleTo(w->window()) && w->isEnabled(); }

// The calendar's own month and year buttons are Qt's, and open menus on the press.
bool isOurs(QWidget *w)
{
    // Walks every ancestor up to the top. Any QCalendarWidget above the widget excludes it,
    // whatever lies between.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QCalendarWidget *>(p))
            return false;
    return true;
}

// What a user presses: buttons, check boxes and picture commands, as they show now.
QList<QWidget *> commands(QWidget *screen)
{
    QList<QWidget *> out;
    // findChildren searches the whole tree, so commands nested in frames and panels are included.
    // Picture commands are matched separately because they are not QAbstractButtons.
    for (QWidget *w : screen->findChildren<QWidget *>())
        if ((qobject_cast<QAbstractButton *>(w) || qobject_cast<ComandoImmagine *>(w)) && isShowing(w) && isOurs(w))
            out.append(w);
    return out;
}

// Collects line edits, multi-line edits and combo boxes. A line edit whose parent is a combo box
// is skipped, so an editable list is clicked once, through the combo itself.
QList<QWidget *> fields(QWidget *screen)
{
    QList<QWidget *> out;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w))
            if (isShowing(w) && isOurs(w))
                out.append(w);
    return out;
}

// Records each widget's rectangle in its window's coordinates, so a shift of any enclosing layout
// shows as a change. For example, a button at (10,5) inside a frame at (100,200) gives
// QRect(110,205,w,h).
QHash<QWidget *, QRect> places(const QList<QWidget *> &widgets)
{
    QHash<QWidget *, QRect> out;
    for (QWidget *w : widgets)
        out.insert(w, QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
    return out;
}

// The commands that are no longer where they were, by name.
QStringList moved(const QHash<QWidget *, QRect> &before)
{
    QStringList out;
    // Measures the same widgets again. QRect equality also compares size, so a command that grows
    // or shrinks in place counts as moved.
    const QHash<QWidget *, QRect> now = places(before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (now.value(it.key()) != it.value())
            out.append(it.key()->objectName());
    return out;
}
}

class TestPuntatoreFermo : public QObject
{
    Q_OBJECT
private slots:
    // One row per screen: the long-lived ones come from the program set, the others are made
    // fresh.
    void nothingMovesUnderThePointer_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("login") << longLived(&Schermate::frmPassword);
        QTest::newRow("change password") << longLived(&Schermate::frmCambiaPassword);
        QTest::newRow("main menu") << longLived(&Schermate::frmAvvio);
        QTest::newRow("archive creation") << longLived(&Schermate::frmCreaArchivio);
        QTest::newRow("catalogue") << longLived(&Schermate::frmApriArchivio);
        QTest::newRow("password editor") << longLived(&Schermate::frmArchivioPassword);
        QTest::newRow("contact editor") << longLived(&Schermate::frmClienti);
        QTest::newRow("password search") << perUse<TfrmTrovaPassword>();
        QTest::newRow("expired summary") << perUse<TfrmSegnalati>();
        QTest::newRow("password check") << perUse<TfrmControlloPassword>();
        QTest::newRow("contact search") << perUse<TfrmTrovaClienti>();
        QTest::newRow("recontact summary") << perUse<TfrmRicontatta>();
        QTest::newRow("attachments") << perUse<TfrmAllegaCartella>();
        QTest::newRow("calendar") << perUse<TfrmCalendario>();
        QTest::newRow("credential card") << perUse<TfrmStampaCredenziali>();
        QTest::newRow("password export") << perUse<TfrmExpPassword>();
        QTest::newRow("contact export") << perUse<TfrmExpClienti>();
        QTest::newRow("tax code") << perUse<TfrmCodFisc>();
        QTest::newRow("VAT number") << perUse<TfrmPartitaIva>();
        QTest::newRow("IBAN") << perUse<TfrmIban>();
        QTest::newRow("card") << perUse<TfrmCarta>();
        QTest::newRow("help") << perUse<TfrmGuida>();
        QTest::newRow("information") << perUse<TfrmInfo>();
        QTest::newRow("notice") << perUse<TfrmSplash>();
        QTest::newRow("settings") << perUse<TfrmImpostazioni>();
        QTest::newRow("copies") << perUse<TfrmCopie>();
        QTest::newRow("password generator") << perUse<TfrmGeneraPassword>();
        QTest::newRow("import") << perUse<TfrmImporta>();
    }
    void nothingMovesUnderThePointer()
    {
        QFETCH(Opener, open);
        // Uses a fresh program for each row, so an earlier screen's presses can't carry over.
        TestProgram program;
        std::unique_ptr<QWidget> owned;
        QWidget *screen = open(program.set(), owned);
        screen->show();
        settle();
        // A window handle exists only once the screen has been shown. Mouse events go to the
        // QWindow, so they reach whichever widget lies under the point, as a real pointer would.
        QWindow *window = screen->windowHandle();
        QVERIFY(window);
        const QList<QWidget *> all = commands(screen);
        // Requires at least one command, so an opener that shows an empty window can't pass
        // without checking anything.
        QVERIFY(!all.isEmpty());

        for (QWidget *command : all) {
            // Skips a command that an earlier press has hidden.
            if (!command->isVisible())
                continue;
            // Lists and measures the commands anew before each press, because an earlier press may
            // have changed which ones show.
            const QHash<QWidget *, QRect> before = places(commands(screen));
            // The point is taken in screen coordinates and sent to the screen's window, which
            // relies on the screen being a top-level window.
            const QPoint at = command->mapTo(screen, command->rect().center());
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            settle();
            // Positions are compared while the button is still held down, which is when a move
            // would make the release miss.
            const QStringList shifted = moved(before);
            // Let go away from the command, so that nothing is run.
            QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
            // Checked only after the release, so a failure doesn't leave the button held for the
            // next row.
            QVERIFY2(shifted.isEmpty(),
                     qPrintable(QStringLiteral("pressing %1 moves %2").arg(command->objectName(), shifted.join(u' '))));
        }
        for (QWidget *field : fields(screen)) {
            const QHash<QWidget *, QRect> before = places(commands(screen));
            // Clicks 4 px in from the left edge, halfway down, which lands in the text area rather
            // than a combo box's arrow. For example, a 24 px high field is clicked at (4,12).
            pointerClick(field, QPoint(4, field->height() / 2));
            // Compared after the full click, so layout changes triggered when the field takes the
            // focus are caught.
            const QStringList shifted = moved(before);
            QVERIFY2(shifted.isEmpty(),
                     qPrintable(QStringLiteral("entering %1 moves %2").arg(field->objectName(), shifted.join(u' '))));
        }
    }
};

QTEST_MAIN(TestPuntatoreFermo)
#include "tst_PuntatoreFermo.moc"
