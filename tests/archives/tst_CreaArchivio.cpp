/*
 * Tests the screen that creates a password archive, reached from the start menu through
 * shownCreation. A typed name, trimmed, becomes an empty file "<name>.vlt" in the program folder,
 * readable and writable by its owner only; an information box follows, then a question whether to
 * open it, whose answer is queued with MessageRecorder before the press. A refused name shows one
 * warning, leaves the folder as it was and keeps the screen, the text and the focus. The boxes
 * shown are read back, in order, from program.boxes().
 */
#include "ArchiviFixture.h"

#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "folder/ProgramFolder.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "ui/FolderOf.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// The text is compared whole, so its \r\n line breaks belong to the expected message.
const QString kCreated = QStringLiteral(
    "Il file di archivio relativo al nuovo archivio di password è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco degli archivi di password esistenti.");
const QString kMissingName = QStringLiteral(
    "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo archivio di password.");
const QString kNameUsed = QStringLiteral(
    "Attenzione: il nome dell'archivio di password indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un archivio di password già creato, premere il "
    "pulsante Apri archivio password esistente.");
// Typed characters of this list never reach the field (see
// typedForbiddenCharactersNeverReachTheField), so this warning comes only from text set or pasted
// into it.
const QString kBadCharacters = QStringLiteral(
    "Attenzione: il nome dell'archivio contiene caratteri non ammessi: \" * / : < > ? \\ ° Ç Ñ ç ñ.");
const QString kBadName = QStringLiteral(
    "Attenzione: il nome indicato non può essere utilizzato come nome di un archivio di password.\r\n\r\n"
    "Inserire un nome diverso.");

// The question names the trimmed name: "  Ufficio 2 \t" asks about «Ufficio 2».
QString openQuestion(const QString &name) { return QStringLiteral("Aprire ora l'archivio «%1»?").arg(name); }

// The names directly in the folder, hidden ones included and . and .. left out; two calls compared
// show that nothing was made or removed.
QStringList everythingUnder(const QString &folder)
{
    QStringList all;
    QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        all << info.fileName();
    return all;
}

// Each call moves from the start menu to the creation screen again, which the tests use to check
// that the screen starts afresh.
TfrmCreaArchivio *shownCreation(TestProgram &program)
{
    moveBetween(program.set().frmAvvio, program.set().frmCreaArchivio);
    return program.set().frmCreaArchivio;
}
}

class TestCreaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void createsAnEmptyOwnerOnlyArchive_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain name") << "Famiglia"
                                    << "Famiglia.vlt";
        QTest::newRow("blanks around are trimmed") << "  Ufficio 2 \t"
                                                   << "Ufficio 2.vlt";
        QTest::newRow("vertical bar and accents pass") << "Caffè|bar"
                                                       << "Caffè|bar.vlt";
    }
    void createsAnEmptyOwnerOnlyArchive()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        TestProgram program;
        TfrmCreaArchivio *screen = shownCreation(program);
        screen->txtFile->setText(typed);
        // No to the open question, so the program ends on the start menu checked below.
        MessageRecorder::queueAnswer(false);
        pressControl(screen, QStringLiteral("btnApplica"));

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Information, kCreated},
                                                   {BoxKind::Confirmation, openQuestion(typed.trimmed())}}));
        const QFileInfo file(program.path(fileName));
        QVERIFY(file.isFile());
        // An empty archive holds no record, so its file has no bytes.
        QCOMPARE(file.size(), 0);
        // Read and write for the owner, nothing for group and others.
        QCOMPARE(file.permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
    }

    // Sì opens the archive just made in the editor, on the form of a new record; No goes back
    // to the main menu.
    void theNewArchiveOpensOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void theNewArchiveOpensOnYes()
    {
        QFETCH(bool, yes);
        TestProgram program;
        TfrmCreaArchivio *screen = shownCreation(program);
        typeText(screen->txtFile, QStringLiteral("Famiglia"));
        MessageRecorder::queueAnswer(yes);
        pressControl(screen, QStringLiteral("btnApplica"));

        // value(1) is the second box, the question; with fewer boxes it gives a default ShownBox
        // and the comparison fails rather than reading out of range.
        QCOMPARE(program.boxes().value(1), (ShownBox{BoxKind::Confirmation, openQuestion(QStringLiteral("Famiglia"))}));
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        // The cast gives both branches of the conditional one pointer type.
        QCOMPARE(visibleLongLivedScreen(program.set()), yes ? static_cast<QWidget *>(editor) : program.set().frmAvvio);
        QCOMPARE(program.set().session.archivePath(), yes ? program.path(QStringLiteral("Famiglia.vlt")) : QString());
        if (!yes)
            return;
        // Sì adds no box after the question.
        QCOMPARE(program.boxes().size(), 2);
        QCOMPARE(editor->lblNome->text(), QStringLiteral("Famiglia"));
        // No position is shown because the editor is on the form of a new record, not on a stored
        // one.
        QCOMPARE(editor->lblPosizione->text(), QString());
        QCOMPARE(editor->txtURL->text(), QStringLiteral("https://"));
        // Closed, it goes back to the main menu, and the creation screen starts afresh.
        pressControl(editor, QStringLiteral("cmdEsci"));
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        QCOMPARE(shownCreation(program)->txtFile->text(), QString());
    }

    // Each name is paired with the single warning it must raise; the used names collide with the
    // files written at the start of refusesTheName.
    void refusesTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << "" << kMissingName;
        QTest::newRow("only blanks") << " \t  " << kMissingName;
        QTest::newRow("existing archive") << "Esistente" << kNameUsed;
        QTest::newRow("existing, blanks around") << "  Esistente " << kNameUsed;
        QTest::newRow("pasted parent folder") << "../x" << kBadCharacters;
        QTest::newRow("pasted sub folder") << "a/b" << kBadCharacters;
        QTest::newRow("pasted backslash") << "a\\b" << kBadCharacters;
        QTest::newRow("pasted colon") << "c:x" << kBadCharacters;
        QTest::newRow("pasted tilde N") << "Ñandú" << kBadCharacters;
        QTest::newRow("pasted line break") << "Uno\nDue" << kBadCharacters;
        QTest::newRow("pasted tab") << "Uno\tDue" << kBadCharacters;
        QTest::newRow("pasted escape") << QStringLiteral("Uno\x1b"
                                                         "Due")
                                       << kBadCharacters;
        QTest::newRow("dot") << "." << kBadName;
        QTest::newRow("dot dot") << " .. " << kBadName;
        // Names that would not travel to a FAT stick or a Windows computer.
        QTest::newRow("same name in another case") << "esistENTE" << kNameUsed;
        // Matches "àncora.vlt", written below, only when the comparison ignores case in accented
        // letters too.
        QTest::newRow("accented, another case") << "ÀNCORA" << kNameUsed;
        QTest::newRow("emoji") << QStringLiteral("Famiglia 🔑") << kBadName;
        QTest::newRow("right-to-left mark") << QStringLiteral("Famiglia\u202Eamgif") << kBadName;
        QTest::newRow("left-to-right mark") << QStringLiteral("\u200EBanca") << kBadName;
        QTest::newRow("outside the code page") << QStringLiteral("Żółw") << kBadName;
        // A file of exactly this name is written below, so the name is refused as used, not as too
        // long.
        QTest::newRow("247 bytes on disk") << QString(123, u'è') << kNameUsed;
        // 247 letters plus ".vlt" give the 251 bytes of the row's name, and the name is refused as
        // unusable.
        QTest::newRow("251 bytes on disk") << QString(247, u'a') << kBadName;
    }
    void refusesTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        TestProgram program;
        // The folder's existing archives: one with content, checked untouched at the end, one with
        // an accented name, one with a long name.
        program.writeFile(QStringLiteral("Esistente.vlt"), QByteArray("dati esistenti"));
        program.writeFile(QStringLiteral("àncora.vlt"), QByteArray());
        program.writeFile(QString(123, u'è') + QStringLiteral(".vlt"), QByteArray());
        const QStringList before = everythingUnder(program.folder());
        TfrmCreaArchivio *screen = shownCreation(program);
        // The screen must be active for the focus check at the end to mean anything.
        QVERIFY(Fixture::activate(screen));
        screen->txtFile->setText(typed);
        pressControl(screen, QStringLiteral("btnApplica"));

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, warning}}));
        QCOMPARE(everythingUnder(program.folder()), before);
        if (warning != kNameUsed)  // nothing made where the name leads, inside or outside the folder
            QVERIFY(!QFileInfo::exists(program.folder() + typed.trimmed() + QStringLiteral(".vlt")));
        QCOMPARE(program.readFile(QStringLiteral("Esistente.vlt")), QByteArray("dati esistenti"));
        // The refused text stays in the field, so the user can correct it.
        QCOMPARE(screen->txtFile->text(), typed);
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
        QCOMPARE(QApplication::focusWidget(), screen->txtFile);
    }

    void typedForbiddenCharactersNeverReachTheField()
    {
        TestProgram program;
        TfrmCreaArchivio *screen = shownCreation(program);
        // Each forbidden character is dropped as it is typed; the vertical bar is allowed, so only
        // "a|b" is left.
        typeText(screen->txtFile, QStringLiteral("a\"*/:<>?\\°ÇÑçñ|b"));
        QCOMPARE(screen->txtFile->text(), QStringLiteral("a|b"));
        // The field takes at most 250 characters.
        QCOMPARE(screen->txtFile->maxLength(), 250);
    }

    void aFileThatCannotBeMadeReachesTheGeneralErrorReport()
    {
        TestProgram program;
        program.writeFile(QStringLiteral("afile"), QByteArray("x"));
        TfrmCreaArchivio *screen = shownCreation(program);
        const QString folder = program.folder();
        // A folder whose path runs through the regular file "afile", so the archive file cannot be
        // created there.
        ProgramFolder unusable(folder + QStringLiteral("afile/"));
        handFolder(screen, unusable);
        screen->txtFile->setText(QStringLiteral("Nuovo"));
        pressControl(screen, QStringLiteral("btnApplica"));
        // The real folder is handed back once the press is over, so the later checks look at the
        // program folder.
        handFolder(screen, program.programFolder());

        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Error, QStringLiteral("Impossibile creare il file "
                                                                  "dell'archivio di password:\n")
                                                       + folder + QStringLiteral("afile/Nuovo.vlt")}}));
        // The failure leaves nothing behind: only the file written above is in the folder.
        QCOMPARE(everythingUnder(program.folder()), QStringList{QStringLiteral("afile")});
        QCOMPARE(screen->txtFile->text(), QStringLiteral("Nuovo"));
        QCOMPARE(visibleLongLivedScreen(program.set()), screen);
    }

    void everyShowingStartsEmptyAndCancelReturnsToTheMenu()
    {
        TestProgram program;
        TfrmCreaArchivio *screen = shownCreation(program);
        // Unfinished text, cancelled, must not survive into the next showing of the same screen
        // object.
        screen->txtFile->setText(QStringLiteral("non finito"));
        pressControl(screen, QStringLiteral("btnAnnulla"));
        QCOMPARE(visibleLongLivedScreen(program.set()), program.set().frmAvvio);
        shownCreation(program);
        QCOMPARE(screen->txtFile->text(), QString());
        QVERIFY(program.boxes().isEmpty());
        // Cancelling creates no file.
        QVERIFY(everythingUnder(program.folder()).isEmpty());
    }

    void fieldIsYellowOnlyWhileFocused()
    {
        TestProgram program;
        TfrmCreaArchivio *screen = shownCreation(program);
        QVERIFY(Fixture::activate(screen));
        // Samples a pixel three points in from the left edge at mid height, where the field's
        // background shows rather than text.
        auto colourNow = [screen] {
            const QImage image = screen->txtFile->grab().toImage();
            return image.pixelColor(3, image.height() / 2);
        };
        screen->txtFile->setFocus();
        // Pure yellow while the field has the focus.
        QCOMPARE(colourNow(), QColor(0xFF, 0xFF, 0x00));
        screen->txtFile->clearFocus();
        // Without the focus the field goes back to its pale unfocused colour.
        QCOMPARE(colourNow(), QColor(0xF0, 0xF8, 0xFF));
    }
};

QTEST_MAIN(TestCreaArchivio)
#include "tst_CreaArchivio.moc"
