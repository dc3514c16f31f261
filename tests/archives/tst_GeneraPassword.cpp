// The password generator: what it makes, how strong zxcvbn finds it, and the editor's use of it.
#include "ArchiviFixture.h"

#include "archives/PasswordGenerator.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/GeneraPassword.h"
#include "text/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Checks generatePassword and estimateStrength directly, then the generator dialog as the password
// editor opens it.
class TestGeneraPassword : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a length with the class letters that the test turns into a PasswordClasses
    // value.
    void passwords_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("classes");  // U upper, L lower, D digits, S symbols, X no look-alikes
        QTest::newRow("default") << 20 << "ULDSX";
        QTest::newRow("shortest, digits only") << 8 << "D";
        QTest::newRow("longest, look-alikes allowed") << 120 << "ULDS";
        QTest::newRow("letters without look-alikes") << 40 << "ULX";
    }
    void passwords()
    {
        QFETCH(int, length);
        QFETCH(QString, classes);
        // The braces fill PasswordClasses by position, in the order upper, lower, digits, symbols,
        // no look-alikes, which matches the fields checked below.
        const PasswordClasses wanted{classes.contains(u'U'), classes.contains(u'L'), classes.contains(u'D'),
                                     classes.contains(u'S'), classes.contains(u'X')};
        // The output is random, so a single draw could pass by chance; fifty draws per row make
        // that unlikely.
        for (int round = 0; round < 50; ++round) {
            const QString password = generatePassword(length, wanted);
            QCOMPARE(password.size(), length);
            // The helper takes a plain function pointer, so only lambdas without captures can be
            // passed to it.
            const auto any = [&password](bool (*test)(QChar)) {
                return std::any_of(password.begin(), password.end(), test);
            };
            // QCOMPARE against the flag checks both directions: a wanted class must appear, and an
            // unwanted one must be absent.
            QCOMPARE(any([](QChar c) { return c.isUpper(); }), wanted.maiuscole);
            QCOMPARE(any([](QChar c) { return c.isLower(); }), wanted.minuscole);
            QCOMPARE(any([](QChar c) { return c.isDigit(); }), wanted.cifre);
            QCOMPARE(any([](QChar c) { return c.isPunct() || c.isSymbol(); }), wanted.simboli);
            // Every character must be printable ASCII, with no space and no control character.
            QVERIFY(std::all_of(password.begin(), password.end(), [](QChar c) { return c > u' ' && c < QChar(127); }));
            if (wanted.escludiSimili)
                QVERIFY2(!any([](QChar c) { return QStringLiteral("0O1lI").contains(c); }), qPrintable(password));
        }
        // If only the look-alike flag is set, no class is left to draw from, and the result is
        // empty even though 20 characters were asked for.
        QVERIFY(generatePassword(20, {false, false, false, false, true}).isEmpty());
    }

    void strength()
    {
        QCOMPARE(estimateStrength(QStringLiteral("password")).parola, QStringLiteral("debole"));
        // The second argument lists the user's own words; a password built on them must rate lower
        // than the same password with none given.
        QVERIFY(estimateStrength(QStringLiteral("mariorossi1980"), {QStringLiteral("mariorossi")}).bits
                < estimateStrength(QStringLiteral("mariorossi1980")).bits);
        // The empty braces use PasswordClasses' own default members, and a 20-character password
        // from them must reach 65 bits.
        QVERIFY(estimateStrength(generatePassword(20, {})).bits >= 65);
    }

    // Usa puts the new password in the editor, made today; the one it replaces becomes the first
    // of the used. Chiudi leaves the record as it was.
    void theEditorUsesIt_data()
    {
        QTest::addColumn<bool>("use");
        QTest::newRow("Usa") << true;
        QTest::newRow("Chiudi") << false;
    }
    void theEditorUsesIt()
    {
        QFETCH(bool, use);
        TestProgram program;
        // Today is fixed so that the creation date Usa writes can be compared with an exact text.
        setToday(QDate(2024, 2, 29));
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        // The editor needs an open archive before the test moves to it.
        program.set().session.openArchive(program.path(QStringLiteral("Archivio.vlt")), QStringLiteral("Archivio"));
        moveBetween(program.set().frmAvvio, editor);
        // These old values let the two rows tell apart what Usa changes and what Chiudi leaves
        // alone.
        editor->txtPassword->setText(QStringLiteral("vecchia"));
        editor->txtCreazione->setText(QStringLiteral("05/11/2019"));
        editor->txtUtilizzate->setPlainText(QStringLiteral("prima\nseconda"));
        QString proposed, strength;
        // The handler is queued before the button press and runs when the modal dialog opens, so
        // it drives the dialog from inside its event loop.
        ModalSeam::push([&](QDialog *dialog) {
            auto *generator = static_cast<TfrmGeneraPassword *>(dialog);
            // Before any change, the dialog proposes a 20-character password.
            QCOMPARE(generator->txtProposta->text().size(), 20);
            generator->txtLunghezza->setText(QStringLiteral("12"));
            // Nuova makes a new proposal at the typed length of 12.
            pointerClick(generator->btnNuova);
            // The proposal and the strength text are read before the dialog closes, because they
            // cannot be read after.
            proposed = generator->txtProposta->text();
            strength = generator->lblRobustezza->text();
            pointerClick(use ? generator->btnUsa : generator->btnChiudi);
        });
        // The press returns only after the handler has closed the dialog with one of its two
        // buttons.
        pressControl(editor, QStringLiteral("btnGenera"));

        QCOMPARE(proposed.size(), 12);
        QVERIFY2(strength.startsWith(QStringLiteral("Robustezza: ")) && strength.contains(QStringLiteral(" bit, ")),
                 qPrintable(strength));
        if (use) {
            QCOMPARE(editor->txtPassword->text(), proposed);
            // The creation date becomes the fixed today, written as dd/MM/yyyy.
            QCOMPARE(editor->txtCreazione->text(), QStringLiteral("29/02/2024"));
            // The replaced password is put in front of the existing list of used passwords.
            QCOMPARE(editor->txtUtilizzate->toPlainText(), QStringLiteral("vecchia\nprima\nseconda"));
        } else {
            QCOMPARE(editor->txtPassword->text(), QStringLiteral("vecchia"));
            QCOMPARE(editor->txtCreazione->text(), QStringLiteral("05/11/2019"));
            QCOMPARE(editor->txtUtilizzate->toPlainText(), QStringLiteral("prima\nseconda"));
        }
        // Neither button shows a message box.
        QVERIFY(program.boxes().isEmpty());
    }
};

QTEST_MAIN(TestGeneraPassword)
#include "tst_GeneraPassword.moc"
