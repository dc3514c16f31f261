/*
 * Exercises the four checker windows and the editor functions that open them. make and shown build
 * a window from a Finestra value, fill its field by setText and show and activate it; then each
 * slot checks layout, key filtering, upper-casing as the user types, or the box the Controlla
 * button raises and whether the window closes. A TestProgram is built before any window, so it
 * outlives the window, and the raised boxes and opened dialogs are read back from it. For the
 * opener tests, the callback given to ModalSeam::push receives the dialog the opener runs and acts
 * on it while it is open.
 */
#include "validators/schermate/Carta.h"
#include "validators/schermate/CodFisc.h"
#include "validators/schermate/Iban.h"
#include "validators/schermate/PartitaIva.h"

#include "support/TestSupport.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestevent.h>
#include <memory>

namespace {
// These values are stored as plain ints in the data columns and turned back into a window by make;
// any value other than the first three gives the card window.
enum Finestra { CodFisc, PartitaIva, Iban, Carta };

std::unique_ptr<FinestraControllo> make(int which)
{
    switch (which) {
    case CodFisc: return std::make_unique<TfrmCodFisc>();
    case PartitaIva: return std::make_unique<TfrmPartitaIva>();
    case Iban: return std::make_unique<TfrmIban>();
    default: return std::make_unique<TfrmCarta>();
    }
}

// The text is set with setText before showing, so it bypasses typing filters and upper-casing; a
// window that fails to activate only prints a warning here, and the later focus checks then fail.
std::unique_ptr<FinestraControllo> shown(int which, const QString &text = QString())
{
    auto w = make(which);
    w->field()->setText(text);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("checker window not active");
    return w;
}

// Messages are compared whole, including the blank line written as \r\n\r\n, so any change of
// wording or spacing in a window fails.
const QString kCfValido = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfErrato = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kCfLunghezza = QStringLiteral(
    "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
// Rows append the office name and a full stop; for an office with no name the text ends "del
// Comune di ."
const QString kPivaValida = QStringLiteral(
    "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
const QString kPivaErrata = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kPivaLunghezza = QStringLiteral(
    "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kIbanValido = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanErrato = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
const QString kIbanLunghezza = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kCartaErrata = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni relative al tipo di carta di credito.");
const QString kCartaVuota = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");

// Builds the valid-card message, quoting the number as typed and then the kind name.
QString cartaValida(const QString &number, const QString &kind)
{
    return QStringLiteral("Il numero di carta di credito ") + number
           + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + kind + u'.';
}
}

class TestFinestreControllo : public QObject
{
    Q_OBJECT
private slots:
    void windows_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("prompt");
        // Captions begin with a blank; the maximum lengths are 16, 11, 27 and 30 for the four
        // windows.
        QTest::newRow("codice fiscale") << int(CodFisc) << "TfrmCodFisc"
                                        << " Controllo codice fiscale" << QSize(478, 254) << "txtCodFisc" << 16
                                        << "Immettere il codice fiscale e premere il pulsante di controllo.";
        QTest::newRow("partita IVA") << int(PartitaIva) << "TfrmPartitaIva"
                                     << " Controllo partita IVA" << QSize(480, 254) << "txtPartitaIva" << 11
                                     << "Immettere il numero di partita IVA e premere il pulsante di controllo.";
        QTest::newRow("IBAN") << int(Iban) << "TfrmIban"
                              << " Controllo IBAN" << QSize(608, 270) << "txtIban" << 27
                              << "Immettere l'IBAN e premere il pulsante di controllo.";
        QTest::newRow("carta") << int(Carta) << "TfrmCarta"
                               << " Controllo carta di credito" << QSize(519, 254) << "txtNumero" << 30
                               << "Immettere il numero di carta di credito e premere il pulsante di controllo.";
    }
    void windows()
    {
        QFETCH(int, which);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, fieldName);
        QFETCH(int, maxLength);
        QFETCH(QString, prompt);
        TestProgram program(false);
        auto w = shown(which);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text(), prompt);
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnControlla"))->text(), QStringLiteral("Controlla"));
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->text(), QStringLiteral("Chiudi"));
        auto *field = w->findChild<QLineEdit *>(fieldName);
        QVERIFY(field);
        QCOMPARE(field, w->field());
        QCOMPARE(field->maxLength(), maxLength);
        QVERIFY(field->font().bold());
        QCOMPARE(field->font().pointSize(), 20);
        // QFontInfo reports the font actually matched by the platform, so this checks that a
        // fixed-pitch face was found, not only requested.
        QVERIFY(QFontInfo(field->font()).fixedPitch());
        QCOMPARE(w->focusWidget(), field);
        // The controls lie inside the window's client area.
        for (QWidget *child : w->findChildren<QWidget *>())
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    // Real key presses in the field: what gets in, what is swallowed, where Enter goes.
    void keys_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // Builds one event list: the typed text, then the listed special keys, then more text.
        auto keys = [](const QString &typed, std::initializer_list<Qt::Key> then = {}, const QString &after = {}) {
            QTestEventList list;
            list.addKeyClicks(typed);
            for (Qt::Key k : then)
                list.addKeyClick(k);
            list.addKeyClicks(after);
            return list;
        };
        // The two digit-only windows share these rows, each name prefixed with the window.
        for (int which : {int(PartitaIva), int(Carta)}) {
            const QByteArray w = which == Carta ? "carta: " : "partita IVA: ";
            QTest::newRow(w + "letters and signs swallowed") << which << keys("12a-3 ,B4") << "1234"
                                                             << "field";
            // Home is swallowed, so the caret stays after 3 and the 4 is appended.
            QTest::newRow(w + "Home swallowed") << which << keys("123", {Qt::Key_Home}, "4") << "1234"
                                                << "field";
            // Left puts the caret between 2 and 3; End is swallowed, so the 4 goes there: 1243.
            QTest::newRow(w + "End swallowed") << which << keys("123", {Qt::Key_Left, Qt::Key_End}, "4") << "1243"
                                               << "field";
            QTest::newRow(w + "Tab swallowed") << which << keys("12", {Qt::Key_Tab}, "3") << "123"
                                               << "field";
            // Two Lefts put the caret after 1, so 9 goes there: 1923.
            QTest::newRow(w + "Left passes") << which << keys("123", {Qt::Key_Left, Qt::Key_Left}, "9") << "1923"
                                             << "field";
            QTest::newRow(w + "Right passes")
                << which << keys("123", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}, "9") << "1293"
                << "field";
            QTest::newRow(w + "Backspace passes") << which << keys("123", {Qt::Key_Backspace}) << "12"
                                                  << "field";
            QTest::newRow(w + "Delete passes") << which << keys("123", {Qt::Key_Left, Qt::Key_Delete}) << "12"
                                               << "field";
            // Return and keypad Enter both move the focus to btnControlla without pressing it.
            QTest::newRow(w + "Enter moves on") << which << keys("12", {Qt::Key_Return}) << "12"
                                                << "btnControlla";
            QTest::newRow(w + "keypad Enter moves on") << which << keys("12", {Qt::Key_Enter}) << "12"
                                                       << "btnControlla";
        }
        // Fifteen digits typed, eleven kept by the field's maximum length.
        QTest::newRow("partita IVA: at most 11") << int(PartitaIva) << keys("123456789012345") << "12345678901"
                                                 << "field";
        QTest::newRow("carta: at most 30") << int(Carta) << keys(QString(35, u'7')) << QString(30, u'7') << "field";
        // The other two windows filter nothing, but Enter still moves on.
        QTest::newRow("codice fiscale: Home passes") << int(CodFisc) << keys("bc", {Qt::Key_Home}, "a") << "ABC"
                                                     << "field";
        // In this window Tab is not swallowed and moves on to btnControlla.
        QTest::newRow("codice fiscale: Tab leaves") << int(CodFisc) << keys("ab", {Qt::Key_Tab}) << "AB"
                                                    << "btnControlla";
        QTest::newRow("codice fiscale: Enter moves on") << int(CodFisc) << keys("ab", {Qt::Key_Return}) << "AB"
                                                        << "btnControlla";
        QTest::newRow("codice fiscale: at most 16") << int(CodFisc) << keys("rssmra85t10a562sxyz") << "RSSMRA85T10A562S"
                                                    << "field";
        QTest::newRow("IBAN: signs pass") << int(Iban) << keys("it-60") << "IT-60"
                                          << "field";
        QTest::newRow("IBAN: Enter moves on") << int(Iban) << keys("it", {Qt::Key_Enter}) << "IT"
                                              << "btnControlla";
    }
    void keys()
    {
        QFETCH(int, which);
        QFETCH(QTestEventList, events);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        TestProgram program(false);
        auto w = shown(which);
        events.simulate(w->field());
        QCOMPARE(w->field()->text(), text);
        // The focus name picks the widget expected; the cast gives both arms of ?: one pointer
        // type.
        QCOMPARE(w->focusWidget(),
                 focus == QLatin1String("field") ? static_cast<QWidget *>(w->field()) : w->btnControlla);
        // Enter never presses the button by itself.
        QVERIFY(program.boxes().isEmpty());
        // The window is still open, since nothing ran the check.
        QVERIFY(w->isVisible());
    }

    // Typed text is trimmed and upper-cased as it is typed; the caret stays where the user types.
    void typing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("text");
        auto keys = [](const QString &typed, int lefts = 0, const QString &after = {}) {
            QTestEventList list;
            list.addKeyClicks(typed);
            for (int i = 0; i < lefts; ++i)
                list.addKeyClick(Qt::Key_Left);
            list.addKeyClicks(after);
            return list;
        };
        QTest::newRow("codice fiscale upper-cased") << int(CodFisc) << keys("rssmra") << "RSSMRA";
        // "  rs s " loses every blank and is upper-cased to "RSS".
        QTest::newRow("codice fiscale blanks dropped") << int(CodFisc) << keys("  rs s ") << "RSS";
        // Left puts the caret between B and D; "cx" goes there, giving ABCXD, so rewriting the
        // text does not throw the caret to the end.
        QTest::newRow("codice fiscale caret kept") << int(CodFisc) << keys("abd", 1, "cx") << "ABCXD";
        QTest::newRow("IBAN upper-cased") << int(Iban) << keys(" it60x ") << "IT60X";
        // Left puts the caret between T and 0, so "6xy" goes there: IT6XY0.
        QTest::newRow("IBAN caret kept") << int(Iban) << keys("it0", 1, "6xy") << "IT6XY0";
    }
    void typing()
    {
        QFETCH(int, which);
        QFETCH(QTestEventList, events);
        QFETCH(QString, text);
        TestProgram program(false);
        auto w = shown(which);
        events.simulate(w->field());
        QCOMPARE(w->field()->text(), text);
    }

    // Text set before showing stays in lower case; only typed text is upper-cased, and the check
    // accepts it all the same.
    void prefilledTextIsNotRetyped()
    {
        TestProgram program(false);
        auto w = shown(CodFisc, QStringLiteral("rssmra85t10a562s"));
        QCOMPARE(w->field()->text(), QStringLiteral("rssmra85t10a562s"));
    }

    // Controlla: the box shown, and whether the window closes or waits with the focus in the field.
    void check_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        // Box kinds are carried as ints, like the window kinds.
        const int info = int(BoxKind::Information), warn = int(BoxKind::Warning);

        QTest::newRow("cf valid") << int(CodFisc) << "RSSMRA85T10A562S" << info << kCfValido << true;
        QTest::newRow("cf valid in lower case") << int(CodFisc) << "rssmra85t10a562s" << info << kCfValido << true;
        QTest::newRow("cf colon") << int(CodFisc) << "RSSMRA85T10A56:N" << info << kCfValido << true;
        QTest::newRow("cf wrong") << int(CodFisc) << "RSSMRA85T10A562T" << warn << kCfErrato << true;
        // Sixteen characters, so the length rule passes, and the '#' outside the tables makes the
        // code wrong, not short.
        QTest::newRow("cf outside the tables") << int(CodFisc) << "RSSMRA85T10A56#N" << warn << kCfErrato << true;
        // Length failures keep the window open with the focus back in the field and the text
        // untouched, as check() verifies.
        QTest::newRow("cf 15 characters") << int(CodFisc) << "RSSMRA85T10A562" << warn << kCfLunghezza << false;
        QTest::newRow("cf empty") << int(CodFisc) << "" << warn << kCfLunghezza << false;

        QTest::newRow("piva Monza") << int(PartitaIva) << "12345670967" << info << kPivaValida + "Monza (Milano 2)."
                                    << true;
        QTest::newRow("piva 120") << int(PartitaIva) << "12345671205" << info << kPivaValida + "Bologna 2." << true;
        QTest::newRow("piva 101") << int(PartitaIva) << "12345671015" << info << kPivaValida + "Bologna 2." << true;
        // Office 000, like 110 below, has no name, so the valid message ends "di .".
        QTest::newRow("piva zeros") << int(PartitaIva) << "00000000000" << info << kPivaValida + "." << true;
        QTest::newRow("piva office 110") << int(PartitaIva) << "12345671106" << info << kPivaValida + "." << true;
        QTest::newRow("piva wrong") << int(PartitaIva) << "12345670968" << warn << kPivaErrata << true;
        // setText bypasses the digit filter, so the letter gets in; with eleven characters the
        // text is judged and found wrong instead of short.
        QTest::newRow("piva pasted letter") << int(PartitaIva) << "1234567096a" << warn << kPivaErrata << true;
        QTest::newRow("piva ten digits") << int(PartitaIva) << "1234567096" << warn << kPivaLunghezza << false;
        QTest::newRow("piva empty") << int(PartitaIva) << "" << warn << kPivaLunghezza << false;

        QTest::newRow("iban valid") << int(Iban) << "IT60X0542811101000000123456" << info << kIbanValido << true;
        QTest::newRow("iban lower case") << int(Iban) << "it60x0542811101000000123456" << info << kIbanValido << true;
        // Exactly 27 characters with the prefix, so it passes the window's length rule.
        QTest::newRow("iban prefix") << int(Iban) << "IBANIT77X054281110100000012" << info << kIbanValido << true;
        QTest::newRow("iban wrong") << int(Iban) << "IT61X0542811101000000123456" << warn << kIbanErrato << true;
        // Blanks included this is 27 characters (five groups of four, one of two, five blanks), so
        // it is judged and refused.
        QTest::newRow("iban blanks inside")
            << int(Iban) << "IT60 X054 2811 1010 0000 01" << warn << kIbanErrato << true;
        QTest::newRow("iban British") << int(Iban) << "GB82WEST12345698765432" << warn << kIbanLunghezza << false;
        QTest::newRow("iban empty") << int(Iban) << "" << warn << kIbanLunghezza << false;

        QTest::newRow("card Visa") << int(Carta) << "4111111111111111" << info
                                   << cartaValida("4111111111111111", "Visa") << true;
        QTest::newRow("card MasterCard") << int(Carta) << "5555555555554444" << info
                                         << cartaValida("5555555555554444", "MasterCard") << true;
        QTest::newRow("card Discover") << int(Carta) << "6011111111111117" << info
                                       << cartaValida("6011111111111117", "Discover") << true;
        QTest::newRow("card Amex") << int(Carta) << "378282246310005" << info
                                   << cartaValida("378282246310005", "American Express") << true;
        QTest::newRow("card Diners") << int(Carta) << "36227206271667" << info
                                     << cartaValida("36227206271667", "Diner's Club / Carte Blanche") << true;
        QTest::newRow("card Carte Blanche") << int(Carta) << "30569309025904" << info
                                            << cartaValida("30569309025904", "Diner's Club / Carte Blanche") << true;
        QTest::newRow("card JCB") << int(Carta) << "3530111333300000" << info << cartaValida("3530111333300000", "JCB")
                                  << true;
        // The message quotes all 25 digits, though only the first 20 characters are checked.
        QTest::newRow("card quotes all 25 digits") << int(Carta) << "4000000000000000000212345" << info
                                                   << cartaValida("4000000000000000000212345", "Visa") << true;
        // Both numbers pass Luhn (2+2+6=10 and 5+9+6=20) but no kind matches, so they get the same
        // Errata text as a failing number.
        QTest::newRow("card 3 with no kind") << int(Carta) << "3200000000000002" << warn << kCartaErrata << true;
        QTest::newRow("card 39 with no kind") << int(Carta) << "3900000000000005" << warn << kCartaErrata << true;
        QTest::newRow("card Luhn fails") << int(Carta) << "4111111111111112" << warn << kCartaErrata << true;
        QTest::newRow("card first digit 2") << int(Carta) << "222222222222228" << warn << kCartaErrata << true;
        QTest::newRow("card first digit 9") << int(Carta) << "900000000000001" << warn << kCartaErrata << true;
        QTest::newRow("card single 0") << int(Carta) << "0" << warn << kCartaErrata << true;
        // Empty or blank-only text gets the request to type a number, and the window waits.
        QTest::newRow("card empty") << int(Carta) << "" << warn << kCartaVuota << false;
        QTest::newRow("card blanks only") << int(Carta) << "   " << warn << kCartaVuota << false;
    }
    void check()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        TestProgram program(false);
        auto w = shown(which, text);
        w->btnControlla->setFocus();
        pointerClick(w->btnControlla);
        // Exactly one box, of this kind and text.
        QCOMPARE(program.boxes(), QList<ShownBox>({{BoxKind(kind), message}}));
        QCOMPARE(w->isVisible(), !closes);
        if (!closes) {
            QCOMPARE(w->focusWidget(), w->field());
            QCOMPARE(w->field()->text(), text);
        }
    }

    // The keyboard road: type, Enter to the button, Enter again presses it.
    void enterTwiceRunsTheCheck()
    {
        TestProgram program(false);
        auto w = shown(CodFisc);
        QTest::keyClicks(w->field(), QStringLiteral("rssmra85t10a562s"));
        QTest::keyClick(w->field(), Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->btnControlla);
        // The first Return only moves the focus; no check has run yet.
        QVERIFY(program.boxes().isEmpty());
        // The second Return reaches the focused button and runs the check, which closes the window
        // on a valid code.
        QTest::keyClick(w->btnControlla, Qt::Key_Return);
        QCOMPARE(program.boxes(), QList<ShownBox>({{BoxKind::Information, kCfValido}}));
        QVERIFY(!w->isVisible());
    }

    void chiudiClosesWithoutAWord_data()
    {
        QTest::addColumn<int>("which");
        for (int which : {int(CodFisc), int(PartitaIva), int(Iban), int(Carta)})
            QTest::newRow(QByteArray::number(which)) << which;
    }
    void chiudiClosesWithoutAWord()
    {
        QFETCH(int, which);
        TestProgram program(false);
        auto w = shown(which, QStringLiteral("123"));
        // Chiudi closes with text still in the field and raises no box.
        pointerClick(w->btnChiudi);
        QVERIFY(!w->isVisible());
        QVERIFY(program.boxes().isEmpty());
    }

    // The editors' buttons: which checker opens, owned by the editor, holding the trimmed text,
    // and gone once it is closed.
    void openers_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("text");
        // The opener index picks from the array in openers(); in the "cf" rows, non-empty
        // all-digit text opens the partita IVA checker, while empty, blank or any non-digit text
        // opens the codice fiscale checker.
        QTest::newRow("cf: empty") << 0 << ""
                                   << "TfrmCodFisc"
                                   << "txtCodFisc"
                                   << "";
        QTest::newRow("cf: blanks only") << 0 << "   "
                                         << "TfrmCodFisc"
                                         << "txtCodFisc"
                                         << "";
        QTest::newRow("cf: a code") << 0 << "  rssmra85t10a562s "
                                    << "TfrmCodFisc"
                                    << "txtCodFisc"
                                    << "rssmra85t10a562s";
        QTest::newRow("cf: digits then a letter") << 0 << "1234567890A"
                                                  << "TfrmCodFisc"
                                                  << "txtCodFisc"
                                                  << "1234567890A";
        QTest::newRow("cf: digits with a blank inside") << 0 << "123 456"
                                                        << "TfrmCodFisc"
                                                        << "txtCodFisc"
                                                        << "123 456";
        // The surrounding blanks and the tab are trimmed before the choice, leaving eleven digits.
        QTest::newRow("cf: eleven digits") << 0 << " 12345670967\t"
                                           << "TfrmPartitaIva"
                                           << "txtPartitaIva"
                                           << "12345670967";
        QTest::newRow("cf: a few digits") << 0 << "0123"
                                          << "TfrmPartitaIva"
                                          << "txtPartitaIva"
                                          << "0123";
        QTest::newRow("vat") << 1 << " 00743110157 "
                             << "TfrmPartitaIva"
                             << "txtPartitaIva"
                             << "00743110157";
        QTest::newRow("iban") << 2 << " it60x0542811101000000123456 "
                              << "TfrmIban"
                              << "txtIban"
                              << "it60x0542811101000000123456";
        QTest::newRow("card") << 3 << "  4111111111111111  "
                              << "TfrmCarta"
                              << "txtNumero"
                              << "4111111111111111";
    }
    void openers()
    {
        QFETCH(int, opener);
        QFETCH(QString, fieldText);
        QFETCH(QString, className);
        QFETCH(QString, fieldName);
        QFETCH(QString, text);
        TestProgram program(false);
        QWidget owner;
        QPointer<QDialog> seen;
        QString held;
        // Runs while the opened dialog is open: it keeps a QPointer to it, checks its parent is
        // the owner and records the field's text.
        ModalSeam::push([&](QDialog *dialog) {
            seen = dialog;
            QCOMPARE(dialog->parentWidget(), &owner);
            auto *field = dialog->findChild<QLineEdit *>(fieldName);
            QVERIFY(field);
            held = field->text();
        });
        using Opener = void (*)(QWidget *, const QString &);
        // The order here matches the opener numbers used in the rows.
        const Opener openers[] = {openTaxCodeChecker, openVatChecker, openIbanChecker, openCardChecker};
        openers[opener](&owner, fieldText);
        // Exactly one dialog, of the expected class, was opened.
        QCOMPARE(program.dialogs(), QStringList{className});
        QCOMPARE(held, text);
        // The QPointer has become null, so the dialog was destroyed once closed; the owner keeps
        // no dialog child either.
        QVERIFY(seen.isNull());
        QVERIFY(owner.findChildren<QDialog *>().isEmpty());
    }

    // Sixteen digits in an editor's codice fiscale field reach the partita IVA checker whole:
    // the check reports the length instead of judging the first eleven digits (which here
    // would pass), and once shortened the field takes no more than eleven again.
    void longDigitTextReachesTheVatCheckerWhole()
    {
        TestProgram program(false);
        QWidget owner;
        ModalSeam::push([](QDialog *dialog) {
            auto *checker = static_cast<FinestraControllo *>(dialog);
            QCOMPARE(checker->field()->text(), QStringLiteral("1234567096712345"));
            pointerClick(checker->btnControlla);
            QVERIFY(dialog->isVisible());
            checker->field()->setFocus();
            // end(false) moves the caret to the end without selecting.
            checker->field()->end(false);
            // Five Backspaces shorten 1234567096712345 to 12345670967, eleven digits; the typed
            // "12" is then refused by the maximum length.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(checker->field(), Qt::Key_Backspace);
            QTest::keyClicks(checker->field(), QStringLiteral("12"));
            QCOMPARE(checker->field()->text(), QStringLiteral("12345670967"));
        });
        openTaxCodeChecker(&owner, QStringLiteral("1234567096712345"));
        QCOMPARE(program.boxes(),
                 QList<ShownBox>(
                     {{BoxKind::Warning,
                       QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.")}}));
    }

    // A code pre-filled in lower case from an editor is checked as upper case.
    void openedCheckerRunsTheCheck()
    {
        TestProgram program(false);
        QWidget owner;
        ModalSeam::push([](QDialog *dialog) {
            pointerClick(static_cast<FinestraControllo *>(dialog)->btnControlla);
            // A valid code closes the window as soon as the check has run.
            QVERIFY(!dialog->isVisible());
        });
        openTaxCodeChecker(&owner, QStringLiteral(" rssmra85t10a562s "));
        QCOMPARE(program.boxes(), QList<ShownBox>({{BoxKind::Information, kCfValido}}));
    }
};

// QTEST_MAIN builds a QApplication, needed for the windows these slots show.
QTEST_MAIN(TestFinestreControllo)
#include "tst_FinestreControllo.moc"
