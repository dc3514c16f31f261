// The help: every window with a "?" of its own shows its topic, above its own instruction strip; the topics tell of the
// whole program and nothing that is no longer so; the PDF manual beside the program holds them all.
#include "archives/PasswordGenerator.h"
#include "archives/schermate/ControlloPassword.h"
#include "archives/schermate/GeneraPassword.h"
#include "archives/schermate/Importa.h"
#include "archives/schermate/TrovaPassword.h"
#include "output/PdfFixture.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/Copie.h"
#include "shell/schermate/Impostazioni.h"
#include "support/TestSupport.h"
#include "ui/Guida.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {
using Opener = std::function<std::unique_ptr<QDialog>(QWidget *owner)>;
using TopicOf = Guida::Topic (*)();

// The figures the program hands the help, and the generator's topic as its window shows it.
const Guida::Figures kFigures{SettingsFile::kDefaultLockMinutes, kShortestGenerated, kLongestGenerated};
// As a plain function taking no arguments, it fits the TopicOf column next to Guida's own topic
// functions, which need no figures.
Guida::Topic generatorTopic() { return Guida::generatorTopic(kShortestGenerated, kLongestGenerated); }

// Returns a capture-free factory that builds a new Screen owned by the widget it is given, so each
// data row opens its own window only when the test runs.
template <class Screen> Opener perUse()
{
    return [](QWidget *owner) -> std::unique_ptr<QDialog> { return std::make_unique<Screen>(owner); };
}

// Every topic a user can open: the manual's, and the archives' among the main one.
QList<Guida::Topic> everyTopic()
{
    // The archive topic is appended after the manual's topics, so title lookups below also find it
    // when it is opened on its own.
    return Guida::manualTopics(kFigures) << Guida::Topic{Guida::archiveTitle, Guida::archiveParagraphs()};
}

// Joins every title and paragraph with newlines, so a stale phrase, which never holds a newline,
// cannot be formed across two paragraphs or topics.
QString allHelpText()
{
    QString text;
    for (const Guida::Topic &topic : everyTopic())
        text += topic.title + u'\n' + topic.paragraphs.join(u'\n') + u'\n';
    return text;
}
}

// Each slot ending in _data fills rows for the slot of the same name, which Qt Test runs once per
// row.
class TestGuida : public QObject
{
    Q_OBJECT
private slots:
    void windowHelp_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<TopicOf>("topic");
        QTest::addColumn<QStringList>("strip");  // the window's own instruction lines
        // In each row, strip holds the object names of the labels that must carry that window's
        // own instructions.
        const struct
        {
            const char *name;
            Opener open;
            TopicOf topic;
            QStringList strip;
        } windows[] = {
            {"import", perUse<TfrmImporta>(), Guida::importTopic, {"lblIstruzioni"}},
            {"generator", perUse<TfrmGeneraPassword>(), generatorTopic, {"lblIstruzioni"}},
            {"password check", perUse<TfrmControlloPassword>(), Guida::checkTopic, {"lblRigo01", "lblRigo02"}},
            {"settings", perUse<TfrmImpostazioni>(), Guida::settingsTopic, {"lblIstruzioni"}},
            {"copies", perUse<TfrmCopie>(), Guida::copiesTopic, {"lblRigo01", "lblRigo02"}},
        };
        for (const auto &w : windows)
            QTest::addRow("%s", w.name) << w.open << w.topic << w.strip;
    }
    // Opens the window with the start menu as owner, checks its instruction labels, then presses
    // its help button and reads the help dialog before closing it from inside the handler.
    void windowHelp()
    {
        QFETCH(Opener, open);
        QFETCH(TopicOf, topic);
        QFETCH(QStringList, strip);
        TestProgram program;
        QWidget *menu = program.set().frmAvvio.get();
        const std::unique_ptr<QDialog> screen = open(menu);
        // The instructions of the password search, which these windows used to borrow.
        TfrmTrovaPassword search(menu);
        // The search window's two lines are read first, so the check below can show that no strip
        // label repeats them.
        const QStringList searchLines{search.lblRigo01->text(), search.lblRigo02->text()};

        screen->show();
        // Labels report isVisible only once their window is shown, so the checks need the window
        // shown and the event queue settled first.
        settle();
        for (const QString &name : strip) {
            auto *line = screen->findChild<QLabel *>(name);
            QVERIFY2(line && line->isVisible(), qPrintable(name));
            QVERIFY(!line->text().trimmed().isEmpty());
            QVERIFY2(!searchLines.contains(line->text()), qPrintable(line->text()));
        }

        QString title, text;
        QWidget *owner = nullptr;
        // The handler receives the dialog that opens and records its owner, title and text into
        // the captured locals, then clicks Chiudi so the modal call can return.
        ModalSeam::push([&](QDialog *dialog) {
            auto *help = qobject_cast<TfrmGuida *>(dialog);
            QVERIFY(help);
            owner = help->parentWidget();
            title = help->lblTitolo->text();
            text = help->txtGuida->text();
            pointerClick(help->btnChiudi);
        });
        pressControl(screen.get(), QStringLiteral("cmdGuida"));

        // Exactly one dialog, the help, must have opened during the press.
        QCOMPARE(program.dialogs(), QStringList{"TfrmGuida"});
        // The help must be owned by the window whose button was pressed, not by the menu.
        QCOMPARE(owner, screen.get());
        const Guida::Topic expected = topic();
        QCOMPARE(title, expected.title);
        QVERIFY(!expected.paragraphs.isEmpty());
        // Paragraphs are shown separated by a blank line: {"A", "B"} must display as "A\r\n\r\nB".
        QCOMPARE(text, expected.paragraphs.join(QStringLiteral("\r\n\r\n")));
        auto *command = screen->findChild<ComandoImmagine *>(QStringLiteral("cmdGuida"));
        QCOMPARE(command->accessibleName(), QStringLiteral("Guida"));
    }

    // The topics tell of every part of the program a user meets.
    void helpTellsOfEveryPart_data()
    {
        QTest::addColumn<QString>("topic");  // its title
        QTest::addColumn<QStringList>("words");
        // Most rows look for their words in the main topic, which holds the program-wide help.
        const QString main = Guida::mainTitle;
        QTest::newRow("import") << main << QStringList{"Importa password", "CSV", "eliminarlo"};
        QTest::newRow("generator") << main << QStringList{"generatore di password", "\"Usa\""};
        QTest::newRow("copy buttons") << main << QStringList{"appunti", "30 secondi"};
        QTest::newRow("password check") << main << QStringList{"\"Controllo password\"", "debole", "ripetuta"};
        // The main topic is built from kFigures, so the lock row expects the minutes figure to
        // appear there as "10".
        QTest::newRow("lock") << main << QStringList{"la sessione si blocca", "10"};
        QTest::newRow("settings") << main << QStringList{"impostazioni", "codice di recupero"};
        QTest::newRow("daily copies") << main << QStringList{"Copie_di_sicurezza", "\"Ripristina\""};
        QTest::newRow("one program per folder") << main << QStringList{"un solo Chiavaro alla volta"};
        QTest::newRow("first access") << main << QStringList{"\"cobaltogirasol\"", "finestra di accesso"};
        QTest::newRow("archives: copy and generator")
            << Guida::archiveTitle << QStringList{"appunti", "generatore", "\"Controllo password\""};
        QTest::newRow("contacts: pending matters") << Guida::contactsTitle << QStringList{"Questioni in sospeso"};
        // The generator's title is taken from the same topic the window shows; its text must name
        // both length limits as "8" and "120".
        QTest::newRow("generator's lengths") << generatorTopic().title << QStringList{"8", "120"};
        QTest::newRow("settings' copies") << Guida::settingsTopic().title << QStringList{"da 1 a 99"};
        QTest::newRow("copies' restore") << Guida::copiesTopic().title
                                         << QStringList{"\"Ripristina\"", "incompleta", "password di accesso"};
    }
    // Finds the topic by title among every topic; if none matches, or the match has no paragraphs,
    // text stays empty and the row fails naming the title.
    void helpTellsOfEveryPart()
    {
        QFETCH(QString, topic);
        QFETCH(QStringList, words);
        QString text;
        for (const Guida::Topic &t : everyTopic())
            if (t.title == topic)
                text = t.paragraphs.join(u'\n');
        QVERIFY2(!text.isEmpty(), qPrintable(topic));
        for (const QString &word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
    }

    // Sentences that were once true and are not any more.
    void helpSaysNothingStale_data()
    {
        QTest::addColumn<QString>("stale");
        QTest::newRow("the eye copies") << "così da poterle copiare";
        QTest::newRow("green arrow beside the holder") << "freccia verde";
        QTest::newRow("asterisks") << "asterisch";
        QTest::newRow("pending files") << "pratiche in sospeso";
        QTest::newRow("a local network") << "rete locale";
        QTest::newRow("sharing archives") << "condividendo";
        QTest::newRow("the archive editor's new record") << "premere \"Nuovo\", compilare i campi e premere \"Salva\". "
                                                            "Sono obbligatori";
    }
    void helpSaysNothingStale()
    {
        QFETCH(QString, stale);
        // The match ignores case; a stem such as "asterisch" catches any longer word that begins
        // with it.
        QVERIFY2(!allHelpText().contains(stale, Qt::CaseInsensitive), qPrintable(stale));
    }

    // The archive paragraphs must appear in the main topic in the same order, one after another,
    // and never first; with main [M0, A0, A1, M3] and archives [A0, A1], at is 1 and main.mid(1,
    // 2) equals archives.
    void archiveTopicIsPartOfTheMainOne()
    {
        const QStringList main = Guida::mainParagraphs(SettingsFile::kDefaultLockMinutes);
        const QStringList archives = Guida::archiveParagraphs();
        QVERIFY(!archives.isEmpty());
        const qsizetype at = main.indexOf(archives.first());
        QVERIFY(at > 0);
        QCOMPARE(main.mid(at, archives.size()), archives);
        // Every paragraph must be non-empty, carry no surrounding whitespace and hold no line
        // breaks, since the help window joins paragraphs with "\r\n\r\n" and these tests join them
        // with newlines.
        for (const Guida::Topic &topic : everyTopic())
            for (const QString &p : topic.paragraphs)
                QVERIFY2(!p.isEmpty() && p == p.trimmed() && !p.contains(u'\n') && !p.contains(u'\r'), qPrintable(p));
    }

    // The manual the build wrote beside the program: the first-access password up front, then
    // every topic.
    void manualHoldsEveryTopic()
    {
        // simplified() collapses the PDF's line breaks and runs of spaces into single spaces, so
        // phrases that wrap across lines still match.
        const QString text = Pdf::text(QStringLiteral(CHIAVARO_MANUALE)).simplified();
        QVERIFY2(text.contains(QStringLiteral("Primo accesso. La password iniziale è cobaltogirasol")),
                 qPrintable(text.left(400)));
        // Each title must be found after the previous one; starting at -1 lets the first title sit
        // at 0, and a missing title gives indexOf -1, which is never greater than last, so it
        // fails.
        qsizetype last = -1;
        for (const Guida::Topic &topic : Guida::manualTopics(kFigures)) {
            const qsizetype at = text.indexOf(topic.title);
            QVERIFY2(at > last, qPrintable(topic.title));
            last = at;
        }
        // The last topic reads whole, to its last words.
        QVERIFY(text.contains(Guida::copiesTopic().paragraphs.last().right(40).simplified()));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc file included after the class, and QTEST_MAIN
// supplies main.
QTEST_MAIN(TestGuida)
#include "tst_Guida.moc"
