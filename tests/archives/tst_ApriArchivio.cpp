/*
 * Drives the screen that lists the archives in the program folder, through the same calls a user's
 * actions make. Each test builds a fresh TestProgram, writes the files it needs, moves from
 * frmAvvio to frmApriArchivio and then compares the recorded message boxes, the list, the count
 * line and which long-lived screen is visible. The tests cover listing and its order, refreshing
 * on each showing, the warnings for commands with no usable entry, deletion with its question and
 * copy, a deletion that fails, opening into the editor and closing back to the main menu.
 */
#include "ArchiviFixture.h"
#include "shell/Sessione.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "folder/ProgramFolder.h"
#include "shell/schermate/Avvio.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {
// The expected texts below are compared whole against the recorded boxes, so any change in wording
// must be made here too.
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun archivio di password.");
const QString kSelectToOpen = QStringLiteral(
    "Attenzione: selezionare l'archivio di password dall'elenco prima di premere il pulsante Apri archivio.");
const QString kSelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'archivio di password da eliminare prima di premere il pulsante del cestino.");
// The question quotes the name as it is listed, extension included, between guillemets.
QString confirmDelete(const QString &listed)
{
    return QStringLiteral("Si vuole eliminare l'archivio «") + listed
           + QStringLiteral("»? Una copia resterà nelle copie di sicurezza.");
}
const QString kDeleted = QStringLiteral("L'archivio di password è stato eliminato con successo.");
const QString kNotDeleted = QStringLiteral(
    "Attenzione: non è stato possibile eliminare l'archivio di password selezionato.\r\n\r\n"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// The list's texts in row order, so comparisons also check the sorting.
QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The same long-lived screen object comes back on every call, which lets a test keep its pointer
// across showings.
TfrmApriArchivio *shownCatalogue(TestProgram &program)
{
    moveBetween(program.set().frmAvvio, program.set().frmApriArchivio);
    return program.set().frmApriArchivio;
}

// Needs exactly one exact match; the entry then becomes the current item, as a click would make
// it.
void select(TfrmApriArchivio *screen, const QString &entry)
{
    const auto found = screen->lstFiles->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    screen->lstFiles->setCurrentItem(found.first());
}
}

class TestApriArchivio : public QObject
{
    Q_OBJECT
private slots:
    void listsTheArchivesInNameOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("countLine");
        // A file without the archive extension is not counted: the count line still reads 0.
        QTest::newRow("none") << QStringList{"note.txt"} << QStringList{} << "Sono stati creati 0 archivi di password.";
        QTest::newRow("one") << QStringList{"Famiglia.vlt"} << QStringList{"Famiglia.vlt"}
                             << "Sono stati creati 1 archivi di password.";
        // ASCII letters compare as capitals; everything else by character code.
        QTest::newRow("mixed case and signs")
            << QStringList{"beta.vlt", "_x.vlt", "Zeta.vlt", "alfa2.vlt", "Alfa.vlt", "note.txt", "vlt", "b.VLT.bak"}
            << QStringList{"Alfa.vlt", "alfa2.vlt", "beta.vlt", "Zeta.vlt", "_x.vlt"}
            << "Sono stati creati 5 archivi di password.";
    }
    void listsTheArchivesInNameOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        QFETCH(QString, countLine);
        TestProgram program;
        for (const QString &name : files)
            program.writeFile(name, QByteArray());
        // Archives in sub-folders, and folders named like archives, are not listed.
        QVERIFY(QDir(program.folder()).mkpath(QStringLiteral("cartella.vlt/dentro.vlt")));
        TfrmApriArchivio *screen = shownCatalogue(program);

        QCOMPARE(entries(screen->lstFiles), listed);
        QCOMPARE(screen->lblCreati->text(), countLine);
        // A fresh listing selects nothing, so a command cannot act on an entry the user did not
        // pick.
        QVERIFY(screen->lstFiles->selectedItems().isEmpty());
    }

    void everyShowingListsAfresh()
    {
        TestProgram program;
        program.writeFile(QStringLiteral("Primo.vlt"), QByteArray());
        TfrmApriArchivio *screen = shownCatalogue(program);
        // A selection made before closing must not be there after the next showing.
        select(screen, QStringLiteral("Primo.vlt"));
        screen->close();
        program.writeFile(QStringLiteral("Altro.vlt"), QByteArray());
        shownCatalogue(program);
        // The file written while the screen was closed is listed, sorted before the older one.
        QCOMPARE(entries(screen->lstFiles), (QStringList{"Altro.vlt", "Primo.vlt"}));
        QCOMPARE(screen->lblCreati->text(), QStringLiteral("Sono stati creati 2 archivi di password."));
        QVERIFY(screen->lstFiles->selectedItems().isEmpty());
    }

    void commandsNeedASelectedEntry_data()
    {
        QTest::addColumn<bool>("withArchive");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("warning");
        // With the list empty, the empty-list warning wins for both commands, before any check of
        // the selection.
        QTest::newRow("open, empty list") << false << "btnApri" << kEmptyList;
        QTest::newRow("delete, empty list") << false << "btnElimina" << kEmptyList;
        QTest::newRow("open, nothing selected") << true << "btnApri" << kSelectToOpen;
        QTest::newRow("delete, nothing selected") << true << "btnElimina" << kSelectToDelete;
    }
    void commandsNeedASelectedEntry()
    {
        QFETCH(bool, withArchive);
        QFETCH(QString, command);
        QFETCH(QString, warning);
        TestProgram program;
        if (withArchive)
            program.writeFile(QStringLiteral("Famiglia.vlt"), QByteArray("dati"));
        TfrmApriArchivio *screen = shownCatalogue(program);
        pressControl(screen, command);

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, warning}}));
        // A warning leaves the catalogue as the visible screen.
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
        // With an archive present, its bytes must still be "dati": a warning never deletes.
        QCOMPARE(program.readFile(QStringLiteral("Famiglia.vlt")), QByteArray(withArchive ? "dati" : ""));
    }

    // The question names the archive selected, as listed; "Sì" deletes it and leaves its copy.
    void deletionAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("other");
        QTest::newRow("yes, first of the list") << true << "Famiglia.vlt"
                                                << "Ufficio.vlt";
        QTest::newRow("yes, last of the list") << true << "Ufficio.vlt"
                                               << "Famiglia.vlt";
        QTest::newRow("no") << false << "Ufficio.vlt"
                            << "Famiglia.vlt";
    }
    void deletionAsksFirst()
    {
        QFETCH(bool, yes);
        QFETCH(QString, chosen);
        QFETCH(QString, other);
        TestProgram program;
        program.writeFile(chosen, QByteArray("dati"));
        program.writeFile(other, QByteArray());
        TfrmApriArchivio *screen = shownCatalogue(program);
        select(screen, chosen);
        // The answer is queued before the press, since the question is raised while the press is
        // handled.
        MessageRecorder::queueAnswer(yes);
        pressControl(screen, QStringLiteral("btnElimina"));

        const ShownBox question{BoxKind::Confirmation, confirmDelete(chosen)};
        if (yes) {
            QCOMPARE(program.boxes(), (QList<ShownBox>{question, {BoxKind::Information, kDeleted}}));
            QVERIFY(!QFile::exists(program.path(chosen)));
            // Exactly one copy is kept, and it is of the deleted archive.
            const QList<DailyCopies::Copy> copies = program.programFolder().copies().copies();
            QCOMPARE(copies.size(), 1);
            QCOMPARE(copies.first().file, chosen);
            QCOMPARE(entries(screen->lstFiles), QStringList{other});
            QCOMPARE(screen->lblCreati->text(), QStringLiteral("Sono stati creati 1 archivi di password."));
            // After a deletion nothing is selected, so a second press cannot delete the
            // neighbouring entry.
            QVERIFY(screen->lstFiles->selectedItems().isEmpty());
        } else {
            QCOMPARE(program.boxes(), (QList<ShownBox>{question}));
            QCOMPARE(program.readFile(chosen), QByteArray("dati"));
            QCOMPARE(entries(screen->lstFiles), (QStringList{"Famiglia.vlt", "Ufficio.vlt"}));
            // Answering no keeps the selection as it was.
            QCOMPARE(screen->lstFiles->selectedItems().size(), 1);
        }
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
    }

    void anArchiveThatCannotBeDeletedIsReportedAsSuch()
    {
        TestProgram program;
        program.writeFile(QStringLiteral("Famiglia.vlt"), QByteArray());
        TfrmApriArchivio *screen = shownCatalogue(program);
        select(screen, QStringLiteral("Famiglia.vlt"));
        // Something else now stands at that name and refuses to go.
        QVERIFY(QFile::remove(program.path(QStringLiteral("Famiglia.vlt"))));
        // A folder with content now stands at the archive's name, so removing it fails after the
        // question.
        QVERIFY(QDir(program.folder()).mkpath(QStringLiteral("Famiglia.vlt/contenuto")));
        pressControl(screen, QStringLiteral("btnElimina"));

        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, confirmDelete(QStringLiteral("Famiglia.vlt"))},
                                  {BoxKind::Error, kNotDeleted}}));
        // The folder's content must survive the failed attempt.
        QVERIFY(QFileInfo::exists(program.path(QStringLiteral("Famiglia.vlt/contenuto"))));
        // The list is not refreshed by the failure and still shows the name.
        QCOMPARE(entries(screen->lstFiles), QStringList{"Famiglia.vlt"});
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
    }

    // "Apri archivio", a double click or Enter on a name: the editor takes the archive and
    // stands on its first record; an empty archive shows the form of a new record.
    void openingHandsTheArchiveToTheEditor_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("records");
        for (const char *how : {"btnApri", "double click", "Enter"}) {
            QTest::addRow("%s, two records", how) << how << 2;
            QTest::addRow("%s, empty", how) << how << 0;
        }
    }
    void openingHandsTheArchiveToTheEditor()
    {
        QFETCH(QString, how);
        QFETCH(int, records);
        TestProgram program;
        Fixture::writeArchive(program, QStringLiteral("Famiglia.vlt"), records);
        program.writeFile(QStringLiteral("Altro.vlt"), QByteArray());
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        // Left over from an earlier session in the editor.
        editor->txtTitolo->setText(QStringLiteral("vecchio"));
        editor->recordCursor().moveTo(4);
        editor->lblPosizione->setText(QStringLiteral("4"));
        TfrmApriArchivio *screen = shownCatalogue(program);
        // The window must be active so that the focus and the key clicks behave as they do for a
        // user.
        QVERIFY(Fixture::activate(screen));
        QListWidget *list = screen->lstFiles;
        // The centre of the Famiglia row, the point where the clicks land.
        const QPoint at = list->visualItemRect(
                                  list->findItems(QStringLiteral("Famiglia.vlt"), Qt::MatchExactly).constFirst())
                              .center();
        if (how == QLatin1String("btnApri")) {
            select(screen, QStringLiteral("Famiglia.vlt"));
            pressControl(screen, how);
        } else if (how == QLatin1String("double click")) {
            // A single click first, as a real double click begins with one.
            pointerClick(list->viewport(), at);
            pointerDoubleClick(list->viewport(), at);
        } else {
            QCOMPARE(QApplication::focusWidget(), list);  // the keyboard starts in the list
            QTest::keyClick(list, Qt::Key_Down);          // Altro, then Famiglia
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }

        QVERIFY(program.boxes().isEmpty());
        QCOMPARE(visibleLongLivedScreen(program.set()), editor);
        // The session now points at the chosen file in the program folder.
        QCOMPARE(program.set().session.archivePath(), program.path(QStringLiteral("Famiglia.vlt")));
        // The editor shows the archive's name without its extension.
        QCOMPARE(editor->lblNome->text(), QStringLiteral("Famiglia"));
        // numberedRecord(1) gives the first record the title "Titolo 1"; an empty archive leaves
        // the title blank.
        QCOMPARE(editor->txtTitolo->text(), records > 0 ? QStringLiteral("Titolo 1") : QString());
        QCOMPARE(editor->lblPosizione->text(), records > 0 ? QStringLiteral("1") : QString());
        if (records == 0)
            QCOMPARE(editor->txtURL->text(), QStringLiteral("https://"));
    }

    void closingReturnsToTheMainMenu()
    {
        TestProgram program;
        program.writeFile(QStringLiteral("Famiglia.vlt"), QByteArray());
        TfrmApriArchivio *screen = shownCatalogue(program);
        select(screen, QStringLiteral("Famiglia.vlt"));
        // Closing must neither open the selected archive nor set a session path.
        screen->close();  // the window's close box, with an entry selected
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        QCOMPARE(program.set().session.archivePath(), QString());
        shownCatalogue(program);
        // The pointer from the first showing is still valid, because the screen object is the
        // same.
        pressControl(screen, QStringLiteral("btnAnnulla"));
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is in this .cpp file.
QTEST_MAIN(TestApriArchivio)
#include "tst_ApriArchivio.moc"
