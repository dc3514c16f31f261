// The export screens: the preview grid from the record file, an edit reaching the export and
// not the records, the warning, the two questions, the place the user chooses for the file, and
// a file that cannot be written.
#include "shell/Sessione.h"
#include "support/LimiteFile.h"

#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ExpPassword.h"
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/ExpClienti.h"
#include "folder/ProgramFolder.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"
#include "ui/FileChooser.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {
// Record file name that the tests write and that onPasswordExport opens as the session's archive.
const QString kArchive = QStringLiteral("Archivio.vlt");
// The first confirmation of every export, so the first queued answer in each test replies to it.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// The second confirmation, shown only after a successful write; its queued answer decides whether
// the file shows up in program.opened().
const QString kAskOpen = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                        "Si vuole aprire il file di Excel?");
// Compared byte for byte with the plain box, so its line breaks must match the program's text
// exactly as written here.
const QString kCannotExport = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                             "Accertarsi che il file di Excel non sia già aperto.");
// Title that FileChooserSeam records once for each chooser shown.
const QString kChooseTitle = QStringLiteral("Salva il file di Excel");

// Builds count fixed-size password records back to back, so the file is count *
// TSchedaPassword::Size bytes; for count 3 the titles are "Sito 1 <b>" to "Sito 3 <b>" and the
// passwords pw1 to pw3, the "<b>" being there to test escaping in the export.
QByteArray passwordRecords(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        TSchedaPassword r;
        r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito %1 <b>").arg(i));
        r.setText(TSchedaPassword::Password, QStringLiteral("pw%1").arg(i));
        // Copies exactly Size bytes from the record, so each record fills its slot whatever its
        // text length.
        bytes += QByteArray(r.data(), TSchedaPassword::Size);
    }
    return bytes;
}

void click(QWidget *target) { pointerClick(target); }

// An unreadable or missing file gives an empty array, so the contains and startsWith checks fail
// cleanly instead of the test stopping.
QByteArray readAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the password export from the editor and runs the steps on it.
void onPasswordExport(TestProgram &program, const std::function<void(TfrmExpPassword *)> &steps)
{
    // The archive is opened before moving to the editor, so the editor has the records when the
    // export button is clicked.
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(kArchive), QStringLiteral("Archivio"));
    moveBetween(program.set().frmAvvio, editor);
    // The handler must be pushed before the click that opens the modal screen; it captures steps
    // by reference, so it has to run during that click while this function is still on the stack.
    // qobject_cast gives null if another dialog class shows up.
    ModalSeam::push([&](QDialog *dialog) { steps(qobject_cast<TfrmExpPassword *>(dialog)); });
    click(editor->cmdEsporta);
    // Exactly one export screen of the expected class was shown.
    QCOMPARE(program.dialogs(), QStringList{"TfrmExpPassword"});
}

// Opens the contacts export from the contact editor and runs the steps on it.
void onContactsExport(TestProgram &program, const std::function<void(TfrmExpClienti *)> &steps)
{
    // Unlike the password path no archive is opened, so the contacts screen reads whatever
    // contacts file the test has or has not written.
    TfrmClienti *editor = program.set().frmClienti;
    moveBetween(program.set().frmAvvio, editor);
    ModalSeam::push([&](QDialog *dialog) { steps(qobject_cast<TfrmExpClienti *>(dialog)); });
    click(editor->cmdEsporta);
    QCOMPARE(program.dialogs(), QStringList{"TfrmExpClienti"});
}
}

class TestEsportaFoglio : public QObject
{
    Q_OBJECT
private slots:
    void theGridAndTheFile()
    {
        // Answers are queued in the order they are asked: yes to kAskExport, the chosen file for
        // the chooser, yes to kAskOpen.
        TestProgram program;
        program.writeFile(kArchive, passwordRecords(3));
        // Snapshot of the record bytes, compared at the end to show grid edits reach only the
        // export.
        const QByteArray records = program.readFile(kArchive);
        // The chosen folder must exist before the export writes into it.
        QVERIFY(QDir().mkpath(program.path(QStringLiteral("scelta"))));
        const QString xls = program.path(QStringLiteral("scelta/Password di casa.xls"));
        MessageRecorder::queueAnswer(true);
        MessageRecorder::queueAnswer(true);
        FileChooserSeam::queueAnswer(xls);
        onPasswordExport(program, [&](TfrmExpPassword *screen) {
            // The user reads what the file will hold before exporting it.
            QVERIFY(screen->lblAvviso && screen->lblAvviso->isVisible());
            QCOMPARE(screen->lblAvviso->text(), QStringLiteral("Il file conterrà tutte le password in chiaro."));
            // The chooser opens only after the export button, never while the grid is on screen.
            QVERIFY(FileChooserSeam::shown().isEmpty());
            QCOMPARE(screen->rowCount(), 3);
            // Column 0 holds the row number from 1: row index 2 shows "3".
            QCOMPARE(screen->cell(2, 0), QStringLiteral("3"));
            QCOMPARE(screen->cell(0, 1), QStringLiteral("Sito 1 <b>"));
            // Row index 1, column 6 is the second record's password, "pw2".
            QCOMPARE(screen->cell(1, 6), QStringLiteral("pw2"));
            QCOMPARE(screen->grdRecords->verticalHeader()->defaultSectionSize(), 21);
            // An editable cell takes an edit; a read-only one (the password) does not.
            QAbstractItemModel *model = screen->grdRecords->model();
            // Title cell accepts an edit, the password cell refuses one, and the number column is
            // not editable at all.
            QVERIFY(model->setData(model->index(0, 1), QStringLiteral("Titolo cambiato"), Qt::EditRole));
            QVERIFY(!model->setData(model->index(0, 6), QStringLiteral("rubata"), Qt::EditRole));
            QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
            click(screen->cmdEsporta);
        });
        // Both confirmations, in this order and nothing else, since no write failed.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, kAskExport}, {BoxKind::Confirmation, kAskOpen}}));
        QCOMPARE(FileChooserSeam::shown(), QStringList{kChooseTitle});
        // The proposed name differs from the one the user picks; the file goes only where the user
        // chose, as the next checks show.
        QCOMPARE(FileChooserSeam::proposedNames(), QStringList{"Archivio_Password.xls"});
        // Opened with the path in double quotes, because the second answer was yes.
        QCOMPARE(program.opened(), QStringList{u'"' + xls + u'"'});
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Archivio_Password.xls"))));
        const QByteArray file = readAt(xls);
        // The worksheet name is built with a space where the proposed file name has an underscore.
        QVERIFY(file.contains("<x:Name>Archivio Password</x:Name>"));
        // The edited title reaches the file, while the other records keep their text escaped as
        // character references.
        QVERIFY(file.contains("<td style=\"text-align: left;\">Titolo cambiato</td>"));
        QVERIFY(file.contains("<td style=\"text-align: left;\">Sito 2 &lt;b&gt;</td>"));
        QVERIFY(file.contains("<td style=\"text-align: left;\">pw1</td>"));
        // One header row plus the three records.
        QCOMPARE(file.count("<tr>"), 4);
        QCOMPARE(program.readFile(kArchive), records);  // the records never change
        // Group and other read/write bits; the mask must come out empty, leaving the file to its
        // owner only.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(xls) & others, QFileDevice::Permissions());
    }

    // Both export screens: every grid column at least as wide as its title, and the hint
    // strip slate blue.
    void gridColumnsAndHintStrip()
    {
        TestProgram program;
        QList<QDialog *> screens;
        // Shared by both screens; a failing QVERIFY here leaves only the lambda, but the failure
        // is still recorded for the test.
        const auto check = [](QDialog *screen) {
            QVERIFY(screen);
            auto *grid = screen->findChild<QTableView *>(QStringLiteral("grdRecords"));
            // Each column is at least as wide as its header's size hint; the failing column's
            // title becomes the message.
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
                         qPrintable(grid->model()->headerData(column, Qt::Horizontal).toString()));
            QCOMPARE(hintStripColour(screen), QColor(0x6A, 0x5A, 0xCD));
        };
        onPasswordExport(program, check);
        TfrmClienti *contacts = program.set().frmClienti;
        // The first export leaves the user on the password editor, so the move to contacts starts
        // from there.
        moveBetween(program.set().frmArchivioPassword, contacts);
        ModalSeam::push(check);
        click(contacts->cmdEsporta);
        // The dialog list grows across both exports.
        QCOMPARE(program.dialogs(), (QStringList{"TfrmExpPassword", "TfrmExpClienti"}));
    }

    // The chooser opens in the user's downloads, or at home when there is no such folder, and
    // proposes the file name of the screen's export.
    void theChooserOpensInTheDownloads_data()
    {
        // contacts picks the screen, downloads whether a Downloads folder exists under the
        // temporary home, proposed the name that screen should offer.
        QTest::addColumn<bool>("contacts");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("passwords, a Downloads folder") << false << true << "Archivio_Password.xls";
        QTest::newRow("contacts, none") << true << false << "Contatti.xls";
    }
    void theChooserOpensInTheDownloads()
    {
        QFETCH(bool, contacts);
        QFETCH(bool, downloads);
        QFETCH(QString, proposed);
        TestProgram program;
        program.writeFile(kArchive, passwordRecords(1));
        const QString home = program.path(QStringLiteral("casa"));
        // While atHome lives, home serves as the user's home folder for the export.
        const TemporaryHome atHome(home);
        const QString folder = downloads ? home + QStringLiteral("/Downloads") : home;
        QVERIFY(QDir().mkpath(folder));
        MessageRecorder::queueAnswer(true);
        // No to the open question, so the export is written but never opened.
        MessageRecorder::queueAnswer(false);
        // The user accepts the proposed name in the folder the chooser starts in.
        FileChooserSeam::queueAnswer(folder + u'/' + proposed);
        if (contacts)
            onContactsExport(program, [](TfrmExpClienti *screen) { click(screen->cmdEsporta); });
        else
            onPasswordExport(program, [](TfrmExpPassword *screen) { click(screen->cmdEsporta); });
        // One chooser, started in Downloads when present, else in home itself.
        QCOMPARE(FileChooserSeam::folders(), QStringList{folder});
        QCOMPARE(FileChooserSeam::proposedNames(), QStringList{proposed});
        // The written file is the HTML spreadsheet, found where the user chose.
        QVERIFY(readAt(folder + u'/' + proposed).startsWith("<html"));
        QVERIFY(!QFile::exists(program.path(proposed)));
    }

    // A No to the question, or a cancelled chooser, writes nothing and says nothing more.
    void nothingWrittenWhenTheUserStops_data()
    {
        // With yes false the user says No to kAskExport; with yes true no chooser answer is
        // queued, which the chooser seam treats as a cancel.
        QTest::addColumn<bool>("yes");
        QTest::newRow("No to the question") << false;
        QTest::newRow("chooser cancelled") << true;
    }
    void nothingWrittenWhenTheUserStops()
    {
        QFETCH(bool, yes);
        TestProgram program;
        program.writeFile(kArchive, passwordRecords(2));
        const TemporaryHome atHome(program.path(QStringLiteral("casa")));
        QVERIFY(QDir().mkpath(program.path(QStringLiteral("casa/Downloads"))));
        MessageRecorder::queueAnswer(yes);
        onPasswordExport(program, [](TfrmExpPassword *screen) { click(screen->cmdEsporta); });
        // Only the first question: neither the open question nor a failure box follows.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kAskExport}}));
        // The chooser is reached only after a yes.
        QCOMPARE(FileChooserSeam::shown(), yes ? QStringList{kChooseTitle} : QStringList());
        // Neither path writes anything into Downloads or into the program folder.
        QVERIFY(QDir(program.path(QStringLiteral("casa/Downloads"))).isEmpty());
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Archivio_Password.xls"))));
        QVERIFY(program.opened().isEmpty());
    }

    // The file cannot be written whole: the plain message, and the old export stays.
    void aFileThatCannotBeWritten()
    {
        TestProgram program;
        // Two hundred records make an export well past the 1000-byte limit set below.
        program.writeFile(kArchive, passwordRecords(200));
        // An older export with known content, to show a failed write leaves it untouched.
        program.writeFile(QStringLiteral("Archivio_Password.xls"), "vecchio");
        MessageRecorder::queueAnswer(true);
        // The user chooses the existing file, so the write would replace it.
        FileChooserSeam::queueAnswer(program.path(QStringLiteral("Archivio_Password.xls")));
        onPasswordExport(program, [](TfrmExpPassword *screen) {
            // The limit lives only for this lambda, so it covers the write triggered by the click
            // and nothing after.
            const FileSizeLimit diskFull(1000);
            click(screen->cmdEsporta);
        });
        // A plain box follows the confirmation, and no open question is asked.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, kAskExport}, {BoxKind::Plain, kCannotExport}}));
        // The old file keeps its bytes exactly.
        QCOMPARE(program.readFile(QStringLiteral("Archivio_Password.xls")), QByteArray("vecchio"));
        QVERIFY(program.opened().isEmpty());
    }

    // A missing contacts file comes back empty; the grid is empty and the export holds the
    // header row only.
    void anEmptyContactsBook()
    {
        TestProgram program;
        // Yes to export, then No to opening; the chosen path is in the program folder.
        MessageRecorder::queueAnswer(true);
        MessageRecorder::queueAnswer(false);
        FileChooserSeam::queueAnswer(program.path(QStringLiteral("Contatti.xls")));
        // Starts at -1 so the later comparison with 0 also proves the lambda ran.
        int rows = -1;
        onContactsExport(program, [&](TfrmExpClienti *screen) {
            rows = screen->rowCount();
            // One more column than the 25 sheet columns that tst_Foglio checks for contacts.
            QCOMPARE(screen->grdRecords->model()->columnCount(), 26);
            QVERIFY(!screen->lblAvviso);  // no password in it
            click(screen->cmdEsporta);
        });
        QCOMPARE(rows, 0);
        // The contacts file stays empty or absent after the export.
        QCOMPARE(program.readFile(QStringLiteral("Contatti.pro")), QByteArray());
        const QByteArray file = program.readFile(QStringLiteral("Contatti.xls"));
        QVERIFY(file.contains("<x:Name>Riepilogo Contatti</x:Name>"));
        // The file ends right after the header row's last cell, so no data row was written.
        QVERIFY(file.endsWith("Note</td></tr></table></body></html>"));
        QVERIFY(program.opened().isEmpty());
    }

    // In a protected folder the export, which other programs read plain, goes to the private
    // folder without a chooser, and the message says it will not stay; nothing is written in the
    // program folder.
    void aProtectedFolderExportsToThePrivateFolder()
    {
        TestProgram program;
        // A key file plus a held key make the program folder protected.
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        program.programFolder().holdKey(GuardedKey::random());
        TfrmClienti *editor = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        // Yes to export and yes to opening; no chooser answer is queued because none should be
        // asked.
        MessageRecorder::queueAnswer(true);
        MessageRecorder::queueAnswer(true);
        ModalSeam::push([](QDialog *dialog) { click(qobject_cast<TfrmExpClienti *>(dialog)->cmdEsporta); });
        click(editor->cmdEsporta);

        // The two parts are joined without a slash, so this expects privateFolder().path() to end
        // in one.
        const QString xls = program.programFolder().privateFolder().path() + QStringLiteral("Contatti.xls");
        // The second confirmation adds the sentence that the file is temporary, so it differs from
        // kAskOpen.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, kAskExport},
                                  {BoxKind::Confirmation,
                                   QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                  "Il file è temporaneo: sarà eliminato quando Chiavaro viene bloccato "
                                                  "o chiuso.\r\n\r\nSi vuole aprire il file di Excel?")}}));
        QCOMPARE(program.opened(), QStringList{u'"' + xls + u'"'});
        QVERIFY(readAt(xls).contains("<x:Name>Riepilogo Contatti</x:Name>"));
        // Nothing lands in the program folder and no chooser is shown.
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Contatti.xls"))));
        QVERIFY(FileChooserSeam::shown().isEmpty());
    }

    // With no file system in memory the export would lie plain on a disk: the user is asked
    // after the export's own question, and only a Sì writes it there.
    void aProtectedFolderWithoutMemoryAsksBeforeTheDisk_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì: written on the disk") << true;
        QTest::newRow("No: nothing written") << false;
    }
    void aProtectedFolderWithoutMemoryAsksBeforeTheDisk()
    {
        QFETCH(bool, yes);
        TestProgram program;
        program.writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        // A protected folder, as in the previous test.
        program.programFolder().holdKey(GuardedKey::random());
        NoMemoryFolder noMemory;
        // Without a disk-backed temporary folder this case cannot be exercised, so the test is
        // skipped.
        if (!noMemory.onDisk())
            QSKIP("the tests are built in memory: no disk to try");
        TfrmClienti *editor = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        // Three answers: yes to export, the row's answer to the disk question, then yes to
        // opening, which is consumed only after a yes.
        MessageRecorder::queueAnswer(true);
        MessageRecorder::queueAnswer(yes);
        MessageRecorder::queueAnswer(true);
        ModalSeam::push([](QDialog *dialog) { click(qobject_cast<TfrmExpClienti *>(dialog)->cmdEsporta); });
        click(editor->cmdEsporta);

        // diskQuestion builds the expected text from the file name and the temporary folder of
        // noMemory.
        QList<ShownBox> shown{
            {BoxKind::Confirmation, kAskExport},
            {BoxKind::Confirmation, diskQuestion(QStringLiteral("Contatti.xls"), noMemory.temporaryFolder())}};
        // The open question appears only when the user agreed to write on the disk.
        if (yes)
            shown.append({BoxKind::Confirmation,
                          QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                         "Il file è temporaneo: sarà eliminato quando Chiavaro viene bloccato o "
                                         "chiuso.\r\n\r\nSi vuole aprire il file di Excel?")});
        QCOMPARE(program.boxes(), shown);
        // Files written into the temporary folder: one after a yes, none after a No.
        const QStringList written = noMemory.files();
        QCOMPARE(written.size(), yes ? 1 : 0);
        // written.first() is evaluated only in the yes branch of the conditional, so an empty list
        // is never dereferenced.
        QCOMPARE(program.opened(), yes ? QStringList{u'"' + written.first() + u'"'} : QStringList());
        if (yes)
            QCOMPARE(QFileInfo(written.first()).fileName(), QStringLiteral("Contatti.xls"));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Contatti.xls"))));
        QVERIFY(FileChooserSeam::shown().isEmpty());
    }
};

// A full application is created because these tests drive widgets and dialogs.
QTEST_MAIN(TestEsportaFoglio)
#include "tst_EsportaFoglio.moc"
