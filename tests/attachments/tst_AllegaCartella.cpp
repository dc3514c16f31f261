/*
 * Drives the attachment screen TfrmAllegaCartella through its three file slots and checks what
 * ends up in the Documenti_Allegati folder, in the slot texts and in the recorded message boxes,
 * all on a scratch program folder. Each test builds an Allegati program and either hands its
 * folder to a screen directly or opens the screen from an editor, with a ModalSeam handler acting
 * inside the dialog. Answers for the file chooser and for the confirmation box must be queued
 * before the click that asks for them. Protected folders are covered too. There the copy is kept
 * enciphered under ProtectedAttachments::storedName, and Apri writes a plain copy into the private
 * folder or, with no memory file system, asks before using the disk.
 */
#include "archives/schermate/ArchivioPassword.h"
#include "attachments/schermate/AllegaCartella.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "keys/ProtectedAttachments.h"
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "records/FileRecord.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"
#include "ui/Artwork.h"
#include "ui/FileChooser.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <sys/stat.h>

namespace {
// Expected chooser title and box texts, compared word for word with what the screen records, so
// any change of wording on the screen must be repeated here.
const QString kChooseTitle = QStringLiteral("Selezionare il file da allegare:");
const QString kOverwrite = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kNotCopied = QStringLiteral(
    "Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");
const QString kBadName = QStringLiteral("Attenzione: il nome del file allegato non è valido.");
// Name of the attachments folder under the program folder; every Allegati helper builds its paths
// from it.
const QString kFolder = QStringLiteral("Documenti_Allegati");
const QString kNotDocument = QStringLiteral("Attenzione: il file scelto non è un documento e non può essere allegato.");
const QString kNameTooLong = QStringLiteral("Attenzione: il nome del file è troppo lungo (al massimo 250 caratteri).");

// Modes expected on what the screen creates: read and write for the owner alone on files, plus
// search on the folder, with every group and other bit clear.
constexpr QFileDevice::Permissions kFileOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kFolderOwnerOnly = kFileOwnerOnly | QFileDevice::ExeOwner;

// The owner, group and other bits of a file, without Qt's bits for the running user.
QFileDevice::Permissions modeOf(const QString &path)
{
    // Masking the user bits lets a mode be compared exactly with kFileOwnerOnly or
    // kFolderOwnerOnly, whatever Qt reports for the current user.
    return QFile::permissions(path)
           & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// The test program with the file chooser answering from a queue.
class Allegati : public TestProgram
{
public:
    // The name is joined after a slash as given, so a name holding a path is resolved from the
    // folder as written.
    QString attached(const QString &name) const { return path(kFolder + u'/' + name); }
    void attach(const QString &name, const QByteArray &bytes) const
    {
        // mkpath comes first because the folder need not exist yet, and it also succeeds when the
        // folder is already there.
        QDir().mkpath(path(kFolder));
        writeFile(kFolder + u'/' + name, bytes);
    }
    QByteArray attachedBytes(const QString &name) const { return readFile(kFolder + u'/' + name); }
    // The folder made protected, its key held as after a login.
    void protect() const
    {
        // Both steps together make the folder protected. The random key is the one later reached
        // through programFolder().dataKey() by store and storedName.
        writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        programFolder().holdKey(GuardedKey::random());
    }
    // Everything in the attachments folder, hidden files included (a left-over temporary copy).
    QStringList folderEntries() const
    {
        // Hidden and System entries are listed so that a stray temporary copy or special file
        // fails the exact list comparisons. The . and .. entries are left out, and a missing
        // folder gives an empty list.
        return QDir(path(kFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The five widgets of one attachment slot, gathered so a test can treat slots 0, 1 and 2 alike.
struct Posto
{
    QLineEdit *name;
    ComandoImmagine *clear;
    QPushButton *browse;
    QPushButton *open;
    QLineEdit *description;
};

// index is 0, 1 or 2, as in the data rows. The array is rebuilt from the given screen on each
// call.
Posto slotOf(const TfrmAllegaCartella &s, int index)
{
    const Posto all[] = {{s.txtFile01, s.imgCancella01, s.btnSfoglia01, s.btnApri01, s.txtDesc01},
                         {s.txtFile02, s.imgCancella02, s.btnSfoglia02, s.btnApri02, s.txtDesc02},
                         {s.txtFile03, s.imgCancella03, s.btnSfoglia03, s.btnApri03, s.txtDesc03}};
    return all[index];
}

// The answer is queued before the click because the chooser is shown during the click. An empty
// answer behaves as a cancelled chooser, as cancelledChooserChangesNothing checks.
void browse(const TfrmAllegaCartella &screen, int index, const QString &answer)
{
    FileChooserSeam::queueAnswer(answer);
    pointerClick(slotOf(screen, index).browse);
}

// Turns an editor's fixed three-element arrays into a list so they can be compared with a
// QStringList literal.
QStringList texts(const std::array<QString, 3> &three) { return {three[0], three[1], three[2]}; }

// Lists the private folder where Apri writes plain copies from a protected folder; an empty list
// proves nothing plain was left there.
QStringList privateEntries(const TestProgram &program)
{
    return QDir(program.programFolder().privateFolder().path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}

// Each private slot is one test, and a slot ending in _data feeds rows to the slot of the same
// name, read back with QFETCH.
class TestAllegaCartella : public QObject
{
    Q_OBJECT
private slots:
    void cancelledChooserChangesNothing_data()
    {
        QTest::addColumn<QString>("previous");
        // The first row leaves the slot empty and creates no folder, so the test also shows that a
        // cancelled chooser does not create the folder.
        QTest::newRow("empty slot, no folder") << QString();
        QTest::newRow("slot naming an attachment") << QStringLiteral("a.txt");
    }
    void cancelledChooserChangesNothing()
    {
        QFETCH(QString, previous);
        Allegati program;
        // Only the second row creates the folder, holding one file, so both a missing folder and
        // an existing one are checked to be unchanged.
        if (!previous.isEmpty())
            program.attach(previous, "keep");
        // Taken before the screen exists, so the later comparison proves the cancel neither made
        // nor removed the folder.
        const bool folderBefore = QFileInfo::exists(program.path(kFolder));
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        screen.txtFile02->setText(previous);

        // Index 1 is the second slot, the one whose text was set above.
        browse(screen, 1, QString());

        // The chooser was still shown once, with the expected title, even though nothing was
        // chosen.
        QCOMPARE(FileChooserSeam::shown(), QStringList{kChooseTitle});
        QCOMPARE(screen.txtFile02->text(), previous);
        QCOMPARE(QFileInfo::exists(program.path(kFolder)), folderBefore);
        QCOMPARE(program.folderEntries(), previous.isEmpty() ? QStringList() : QStringList{previous});
        QVERIFY(program.boxes().isEmpty());
    }

    void firstAttachmentCreatesTheFolderAndCopies_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("attachedName");
        // One row per slot. The second row's source name has a space before it and a tab after it,
        // and the attached name must come out trimmed while the source file keeps its name.
        QTest::newRow("slot 1") << 0 << "fattura.pdf"
                                << "fattura.pdf";
        QTest::newRow("slot 2, blanks around the name") << 1 << " nota spese.txt\t"
                                                        << "nota spese.txt";
        QTest::newRow("slot 3") << 2 << "foto.jpg"
                                << "foto.jpg";
    }
    void firstAttachmentCreatesTheFolderAndCopies()
    {
        QFETCH(int, slot);
        QFETCH(QString, sourceName);
        QFETCH(QString, attachedName);
        Allegati program;
        // Binary and larger than one read, so the whole stream must arrive.
        QByteArray bytes;
        // Each byte is i * 7 cut to a char; for example i = 37 gives 259, stored as 3. Since 7 is
        // odd, every 256 bytes run through all 256 values, zero included.
        for (int i = 0; i < 200000; ++i)
            bytes.append(char(i * 7));
        program.writeFile(sourceName, bytes);
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();

        browse(screen, slot, program.path(sourceName));

        QVERIFY(program.boxes().isEmpty());
        // The folder did not exist before, so its mode shows how the screen created it.
        QCOMPARE(modeOf(program.path(kFolder)), kFolderOwnerOnly);
        QCOMPARE(program.folderEntries(), QStringList{attachedName});
        QCOMPARE(program.attachedBytes(attachedName), bytes);
        QCOMPARE(modeOf(program.attached(attachedName)), kFileOwnerOnly);
        // The source must still be there unchanged: the file is copied, not moved.
        QCOMPARE(program.readFile(sourceName), bytes);
        // Only the chosen slot gets a name and an enabled Apri; the other two stay empty and
        // disabled.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(slotOf(screen, i).name->text(), i == slot ? attachedName : QString());
            QCOMPARE(slotOf(screen, i).open->isEnabled(), i == slot);
        }
    }

    void sameNameAsksBeforeOverwriting_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no keeps the attached file") << false;
    }
    void sameNameAsksBeforeOverwriting()
    {
        QFETCH(bool, yes);
        Allegati program;
        program.attach(QStringLiteral("a.txt"), "vecchio");
        // The attached a.txt gets an extra read bit for others, so after a Yes its mode must be
        // brought back to owner only rather than kept.
        QFile::setPermissions(program.attached(QStringLiteral("a.txt")), kFileOwnerOnly | QFileDevice::ReadOther);
        // A source file of the same name outside the folder, with different contents.
        program.writeFile(QStringLiteral("a.txt"), "nuovo contenuto");
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        // The slot names another file first. Both rows must end with a.txt in it, so even after a
        // No the slot names the file already attached.
        screen.txtFile01->setText(QStringLiteral("b.txt"));

        // Queued before browse, because the confirmation is asked while the chosen file is
        // handled.
        MessageRecorder::queueAnswer(yes);
        browse(screen, 0, program.path(QStringLiteral("a.txt")));

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kOverwrite}}));
        QCOMPARE(program.attachedBytes(QStringLiteral("a.txt")),
                 yes ? QByteArray("nuovo contenuto") : QByteArray("vecchio"));
        if (yes)
            QCOMPARE(modeOf(program.attached(QStringLiteral("a.txt"))), kFileOwnerOnly);
        // Still a single entry in both rows: no temporary copy or second file is left beside
        // a.txt.
        QCOMPARE(program.folderEntries(), QStringList{"a.txt"});
        QCOMPARE(screen.txtFile01->text(), QStringLiteral("a.txt"));
    }

    // Choosing the attached file itself must not empty it, whatever the answer.
    void fileAlreadyInTheFolderIsNeverDamaged_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("yes") << true << "Documenti_Allegati/a.txt";
        QTest::newRow("no") << false << "Documenti_Allegati/a.txt";
        // The third row reaches the same file through .. and . steps, so a plain string comparison
        // with the attached path would not match it.
        QTest::newRow("yes, reached another way") << true << "Documenti_Allegati/../Documenti_Allegati/./a.txt";
    }
    void fileAlreadyInTheFolderIsNeverDamaged()
    {
        QFETCH(bool, yes);
        QFETCH(QString, chosen);
        Allegati program;
        program.attach(QStringLiteral("a.txt"), "contenuto allegato");
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();

        MessageRecorder::queueAnswer(yes);
        // program.path of a path inside the folder points the chooser at the attached file itself.
        browse(screen, 2, program.path(chosen));

        // The overwrite question is still asked because a file of that name is present. With
        // either answer the contents must survive unchanged.
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Confirmation, kOverwrite}}));
        QCOMPARE(program.attachedBytes(QStringLiteral("a.txt")), QByteArray("contenuto allegato"));
        QCOMPARE(program.folderEntries(), QStringList{"a.txt"});
        QCOMPARE(screen.txtFile03->text(), QStringLiteral("a.txt"));
    }

    // A slot never names a file that is not in the folder, and an attached file survives a
    // copy that fails.
    void failedCopyKeepsThePreviousName_data()
    {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<bool>("alreadyAttached");
        // Rows: a source that does not exist; the same with a same-named file already attached, so
        // the overwrite question comes first; and a plain file lying where the folder should be,
        // so the folder cannot be made.
        QTest::newRow("source gone") << false << false << false;
        QTest::newRow("source gone, attached file of that name") << false << false << true;
        QTest::newRow("folder path taken by a file") << true << true << false;
    }
    void failedCopyKeepsThePreviousName()
    {
        QFETCH(bool, sourceExists);
        QFETCH(bool, folderIsAFile);
        QFETCH(bool, alreadyAttached);
        Allegati program;
        const QString name = QStringLiteral("a.txt");
        if (sourceExists)
            program.writeFile(name, "nuovo");
        if (folderIsAFile)
            program.writeFile(kFolder, "non una cartella");
        if (alreadyAttached)
            program.attach(name, "allegato");
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        // The earlier name, which must still be there after every failure.
        screen.txtFile01->setText(QStringLiteral("vecchio.pdf"));

        // A Yes is queued for every row, though only the alreadyAttached row shows the question.
        MessageRecorder::queueAnswer(true);
        browse(screen, 0, program.path(name));

        // The error box follows the question when there was one, and the list comparison checks
        // that order.
        QList<ShownBox> expected;
        if (alreadyAttached)
            expected.append({BoxKind::Confirmation, kOverwrite});
        expected.append({BoxKind::Error, kNotCopied});
        QCOMPARE(program.boxes(), expected);
        QCOMPARE(screen.txtFile01->text(), QStringLiteral("vecchio.pdf"));
        // A file in the folder's place must keep its contents. Otherwise the folder holds the
        // earlier attachment untouched, or nothing at all.
        if (folderIsAFile) {
            QCOMPARE(program.readFile(kFolder), QByteArray("non una cartella"));
        } else {
            QCOMPARE(program.folderEntries(), alreadyAttached ? QStringList{name} : QStringList());
            QCOMPARE(program.attachedBytes(name), alreadyAttached ? QByteArray("allegato") : QByteArray());
        }
    }

    // What a user may really choose: only documents are attached, under the name the record
    // can store, which finds the copy again after Save.
    void onlyDocumentsAttachUnderAStorableName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");  // empty: refused with the message
        QTest::addColumn<QString>("message");
        // Rows: a named pipe, a device and a folder are refused with kNotDocument. In the
        // non-Windows-1252 row each character that cannot be stored becomes an underscore (Ż, ł, 日
        // and 本), while ó stays. 246 a's plus .txt make 250 characters and are accepted; 247 plus
        // .txt make 251 and are refused with kNameTooLong.
        QTest::newRow("named pipe") << "pipe"
                                    << "tubo" << QString() << kNotDocument;
        QTest::newRow("device") << "device"
                                << "/dev/zero" << QString() << kNotDocument;
        QTest::newRow("folder") << "folder"
                                << "cartella" << QString() << kNotDocument;
        QTest::newRow("outside Windows-1252")
            << "file" << QStringLiteral("Żółw 日本.txt") << QStringLiteral("_ó_w __.txt") << QString();
        QTest::newRow("250 characters") << "file" << QString(246, u'a') + QStringLiteral(".txt")
                                        << QString(246, u'a') + QStringLiteral(".txt") << QString();
        QTest::newRow("251 characters") << "file" << QString(247, u'a') + QStringLiteral(".txt") << QString()
                                        << kNameTooLong;
    }
    void onlyDocumentsAttachUnderAStorableName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Allegati program;
        // The device is taken at its absolute path; every other kind is made inside the program
        // folder.
        QString path = kind == QLatin1String("device") ? chosen : program.path(chosen);
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("file"))
            program.writeFile(chosen, "contenuto");
        // The screen is opened from the contacts editor here, so the chosen name travels through
        // Save into the Contatti.pro record.
        TfrmClienti *editor = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        editor->txtCliente->setText(QStringLiteral("Rossi"));
        QString shown;
        QList<ShownBox> boxes;
        // The handler runs when the editor opens the screen as a dialog. It records the slot text
        // and the boxes before Apri or Applica can change them.
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmAllegaCartella *>(dialog);
            browse(*screen, 0, path);
            shown = screen->txtFile01->text();
            boxes = program.boxes();
            // Apri is clicked only when a name was accepted, so opened() stays empty for every
            // refused kind.
            if (screen->btnApri01->isEnabled())
                pointerClick(screen->btnApri01);
            pointerClick(screen->btnApplica);
        });
        // cmdFile opens the attachment screen, which the handler above drives to Applica; cmdSalva
        // then writes the record.
        pressControl(editor, QStringLiteral("cmdFile"));
        pressControl(editor, QStringLiteral("cmdSalva"));

        QCOMPARE(shown, stored);
        QCOMPARE(boxes, (message.isEmpty() ? QList<ShownBox>() : QList<ShownBox>{{BoxKind::Warning, message}}));
        const QByteArray record = program.readFile(QStringLiteral("Contatti.pro"));
        // The record must hold exactly the text the screen showed, so the copy can be found again
        // by that name after Save.
        QCOMPARE(recordFrom<TSchedaContatto>(record).text(TSchedaContatto::File01), stored);
        if (stored.isEmpty()) {
            QVERIFY(program.opened().isEmpty());
            QCOMPARE(program.folderEntries(), QStringList());
        } else {
            // The desktop receives the full path wrapped in double quotes.
            QCOMPARE(program.opened(), QStringList{u'"' + program.attached(stored) + u'"'});
            QCOMPARE(program.folderEntries(), QStringList{stored});
            QCOMPARE(program.attachedBytes(stored), QByteArray("contenuto"));
        }
    }

    // The three slots alike: Apri follows the name, hands the quoted path to the desktop, and
    // clearing drops only the name.
    void eachSlotOpensAndClearsItsOwnFile_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("1") << 0;
        QTest::newRow("2") << 1;
        QTest::newRow("3") << 2;
    }
    void eachSlotOpensAndClearsItsOwnFile()
    {
        QFETCH(int, slot);
        Allegati program;
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        const QStringList names{"uno.pdf", "due.pdf", "tre.pdf"};
        // Every slot starts with Apri disabled. Each slot gets its own file and description, so
        // acting on the wrong slot would show in the path opened or in the texts left.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!slotOf(screen, i).open->isEnabled());
            program.attach(names[i], "x");
            slotOf(screen, i).description->setText(QStringLiteral("descrizione %1").arg(i));
        }
        const Posto mine = slotOf(screen, slot);
        // A name made of blanks alone does not enable Apri.
        mine.name->setText(QStringLiteral(" \t "));
        QVERIFY(!mine.open->isEnabled());
        for (int i = 0; i < 3; ++i)
            slotOf(screen, i).name->setText(names[i]);
        // Apri follows the text: setting the name enables it with no other action.
        QVERIFY(mine.open->isEnabled());

        pointerClick(mine.open);
        QCOMPARE(program.opened(), QStringList{u'"' + program.attached(names[slot]) + u'"'});

        // Clearing empties only the name. The description stays, and the file stays in the folder,
        // since all three entries remain.
        pointerClick(mine.clear);
        QCOMPARE(mine.name->text(), QString());
        QVERIFY(!mine.open->isEnabled());
        QCOMPARE(mine.description->text(), QStringLiteral("descrizione %1").arg(slot));
        QCOMPARE(program.folderEntries().size(), 3);
        for (int i = 0; i < 3; ++i)
            if (i != slot) {
                QCOMPARE(slotOf(screen, i).name->text(), names[i]);
                QVERIFY(slotOf(screen, i).open->isEnabled());
            }
        QVERIFY(program.boxes().isEmpty());
    }

    // The name comes from a record, which may be damaged or hand-made: it may only name a
    // file of the attachments folder. Whether the file exists is left to the desktop.
    void openTakesOnlyANameInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");  // path under the program folder; empty when refused
        // Rows: a name with blanks around it is trimmed and opened even though the file does not
        // exist. The names ., .., a climb out, a subfolder, a backslash form and an absolute path
        // are each refused with kBadName, and nothing is opened.
        QTest::newRow("blanks trimmed, missing file") << " a b.pdf\t"
                                                      << "Documenti_Allegati/a b.pdf";
        QTest::newRow("parent") << ".."
                                << "";
        QTest::newRow("current") << " . "
                                 << "";
        QTest::newRow("climbs out") << "../Archivio.vlt"
                                    << "";
        QTest::newRow("subfolder") << "sub/a.pdf"
                                   << "";
        QTest::newRow("backslash") << "..\\Archivio.vlt"
                                   << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
    }
    void openTakesOnlyANameInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        Allegati program;
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        // The name is set straight into the second slot's text, as a record would set it, without
        // going through the chooser.
        screen.txtFile02->setText(name);

        pointerClick(screen.btnApri02);

        if (opened.isEmpty()) {
            QVERIFY(program.opened().isEmpty());
            QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, kBadName}}));
        } else {
            // path(opened) is the full expected path under the program folder.
            QCOMPARE(program.opened(), QStringList{u'"' + program.path(opened) + u'"'});
            QVERIFY(program.boxes().isEmpty());
        }
    }

    // In a protected folder the attachment is kept enciphered under a name that tells nothing;
    // the overwrite question goes by the real name, and Apri gives the file back plain, under
    // its name, in the private folder.
    void protectedFolderKeepsItEnciphered_data()
    {
        QTest::addColumn<QString>("before");  // what was stored under the name before; null: nothing
        QTest::addColumn<bool>("yes");
        QTest::newRow("new attachment") << QString() << true;
        QTest::newRow("same name, replaced") << QStringLiteral("vecchio") << true;
        QTest::newRow("same name, kept") << QStringLiteral("vecchio") << false;
    }
    void protectedFolderKeepsItEnciphered()
    {
        QFETCH(QString, before);
        QFETCH(bool, yes);
        Allegati program;
        program.protect();
        // An apostrophe, spaces and an accented letter in the real name; part of that name is
        // checked below not to appear in the stored file.
        const QString name = QStringLiteral("Contratto d'affitto è firmato.pdf");
        // Just over 3 MiB, 3 * 1024 * 1024 + 7 = 3145735 bytes, before a marker text is written at
        // offset 1000. The marker must not be found in the stored form.
        QByteArray bytes(3 * 1024 * 1024 + 7, 'x');
        bytes.replace(1000, 14, "testo riservato");
        program.writeFile(name, bytes);
        // For the same-name rows an older file is first stored enciphered under the same real
        // name. The screen must recognise it by that name even though the folder shows only the
        // stored name.
        if (!before.isNull()) {
            program.writeFile(QStringLiteral("vecchio"), before.toUtf8());
            ProtectedAttachments::store(program.programFolder().attachmentsFolder(),
                                        program.path(QStringLiteral("vecchio")), name,
                                        program.programFolder().dataKey());
        }
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();

        MessageRecorder::queueAnswer(yes);
        // The second slot is used, so the name is read back from txtFile02.
        browse(screen, 1, program.path(name));

        const QList<ShownBox> asked{{BoxKind::Confirmation, kOverwrite}};
        QCOMPARE(program.boxes(), before.isNull() ? QList<ShownBox>() : asked);
        QCOMPARE(screen.txtFile02->text(), name);
        // Only one entry, under the stored name, whatever the answer: a replacement is written
        // under the same stored name.
        QCOMPARE(program.folderEntries(),
                 QStringList{ProtectedAttachments::storedName(name, program.programFolder().dataKey())});
        const QByteArray stored = program.attachedBytes(
            ProtectedAttachments::storedName(name, program.programFolder().dataKey()));
        // Neither the marker text nor a word of the real name may appear in the stored bytes.
        QVERIFY(!stored.contains("testo riservato"));
        QVERIFY(!stored.contains("Contratto"));

        pointerClick(screen.btnApri02);
        // The plain copy is expected directly in the private folder under its real name.
        const QString plain = program.programFolder().privateFolder().path() + name;
        QCOMPARE(program.opened(), QStringList{u'"' + plain + u'"'});
        QFile opened(plain);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // After a No the plain copy holds the older contents; otherwise it holds the bytes just
        // chosen.
        QCOMPARE(opened.readAll(), before.isNull() || yes ? bytes : before.toUtf8());
        QCOMPARE(opened.permissions() & ~QFileDevice::Permissions(0x0F00), kFileOwnerOnly);
        // The only box is the overwrite question of the same-name rows; Apri adds none.
        QCOMPARE(program.boxes().size(), before.isNull() ? 0 : 1);
    }

    // With no file system in memory an attachment opened would lie plain on a disk: the user is
    // asked first, and a No writes nothing and opens nothing.
    void protectedFolderWithoutMemoryAsksBeforeTheDisk_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì: written on the disk and opened") << true;
        QTest::newRow("No: nothing written") << false;
    }
    void protectedFolderWithoutMemoryAsksBeforeTheDisk()
    {
        QFETCH(bool, yes);
        Allegati program;
        program.protect();
        const QString name = QStringLiteral("foto.jpg");
        program.writeFile(name, "immagine riservata");
        ProtectedAttachments::store(program.programFolder().attachmentsFolder(), program.path(name), name,
                                    program.programFolder().dataKey());
        // If the test build keeps folders in memory there is no disk case to exercise, so the test
        // is skipped.
        NoMemoryFolder noMemory;
        if (!noMemory.onDisk())
            QSKIP("the tests are built in memory: no disk to try");
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        // Set before show, as for a name already stored in a record.
        screen.txtFile01->setText(name);
        screen.show();

        MessageRecorder::queueAnswer(yes);
        pointerClick(screen.btnApri01);

        // The one box is the disk question, naming the file and noMemory's temporary folder.
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation, diskQuestion(name, noMemory.temporaryFolder())}}));
        const QStringList written = noMemory.files();
        // A No leaves no file there; a Yes leaves exactly one, and that same path, in quotes, goes
        // to the desktop.
        QCOMPARE(written.size(), yes ? 1 : 0);
        QCOMPARE(program.opened(), yes ? QStringList{u'"' + written.first() + u'"'} : QStringList());
        if (yes) {
            QFile plain(written.first());
            QVERIFY(plain.open(QIODevice::ReadOnly));
            QCOMPARE(plain.readAll(), QByteArray("immagine riservata"));
        }
    }

    // A stored attachment changed, cut short or gone is reported in the screen, and nothing
    // is written plain nor handed to the desktop.
    void protectedFolderRefusesADamagedAttachment_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral(
            "Attenzione: il file allegato «foto.jpg» è danneggiato o è stato modificato e non può essere letto.");
        // Flipping and cutting share the damaged message; a removed stored file has a message of
        // its own.
        QTest::newRow("flipped byte") << "flip" << damaged;
        QTest::newRow("cut short") << "cut" << damaged;
        QTest::newRow("gone") << "remove"
                              << QStringLiteral("Attenzione: il file allegato «foto.jpg» non è presente nella "
                                                "cartella dei documenti allegati.");
    }
    void protectedFolderRefusesADamagedAttachment()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        Allegati program;
        program.protect();
        program.writeFile(QStringLiteral("foto.jpg"), QByteArray(200000, 'f'));
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        screen.show();
        // The attachment is made through the screen itself, so the stored file is the one the
        // screen wrote.
        browse(screen, 0, program.path(QStringLiteral("foto.jpg")));
        const QString stored = ProtectedAttachments::storedName(QStringLiteral("foto.jpg"),
                                                                program.programFolder().dataKey());
        QByteArray bytes = program.attachedBytes(stored);
        if (damage == QLatin1String("flip"))
            bytes[100000] = char(bytes[100000] ^ 0x40);
        else
            bytes.chop(70000);
        // The stored file is removed in every row and written back, damaged, in every row except
        // the removed one.
        QVERIFY(QFile::remove(program.attached(stored)));
        if (damage != QLatin1String("remove"))
            program.attach(stored, bytes);

        pointerClick(screen.btnApri01);

        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Error, message}}));
        QVERIFY(program.opened().isEmpty());
        // No plain copy may be left in the private folder, not even a partial one.
        QCOMPARE(privateEntries(program), QStringList());
    }

    // "Applica e chiudi" hands the six texts, trimmed, to the opener and closes; a screen opened
    // with nowhere to hand them stays open.
    void applyHandsTheTextsOver_data()
    {
        QTest::addColumn<bool>("opener");
        QTest::newRow("to the opener") << true;
        QTest::newRow("to nobody") << false;
    }
    void applyHandsTheTextsOver()
    {
        QFETCH(bool, opener);
        Allegati program;
        TfrmAllegaCartella screen;
        handFolder(&screen, program.programFolder());
        std::optional<AttachmentTexts> handed;
        // Without onApply the screen has no opener to hand its texts to.
        if (opener)
            screen.onApply = [&handed](const AttachmentTexts &texts) { handed = texts; };
        screen.show();
        screen.txtFile01->setText(QStringLiteral(" a.pdf "));
        screen.txtFile02->setText(QStringLiteral("b.pdf"));
        screen.txtFile03->setText(QStringLiteral("c.pdf\t"));
        screen.txtDesc01->setText(QStringLiteral(" uno "));
        screen.txtDesc02->setText(QStringLiteral("due"));
        screen.txtDesc03->setText(QStringLiteral("tre "));

        // The second slot is cleared before applying, so its file comes back empty while its
        // description is kept.
        pointerClick(screen.imgCancella02);
        pointerClick(screen.btnApplica);

        QCOMPARE(handed.has_value(), opener);
        if (opener) {
            // Files and descriptions come back trimmed: a.pdf and c.pdf lose their blanks, and so
            // do uno and tre.
            QCOMPARE(QStringList(handed->files.begin(), handed->files.end()), (QStringList{"a.pdf", "", "c.pdf"}));
            QCOMPARE(QStringList(handed->descriptions.begin(), handed->descriptions.end()),
                     (QStringList{"uno", "due", "tre"}));
        }
        // With an opener the screen closes as Accepted; with none it stays visible and its result
        // remains Rejected.
        QCOMPARE(screen.isVisible(), !opener);
        QCOMPARE(screen.result(), opener ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // From an editor: its texts arrive trimmed, and applying returns them to that editor alone.
    void theEditorsTextsGoAndComeBack()
    {
        Allegati program;
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        TfrmClienti *contacts = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        // The editor's texts are untrimmed and its second file is blanks only. The contacts editor
        // gets other names, to prove only the editor that opened the screen is read and written.
        const QStringList files{"  a.pdf ", "   ", "c.pdf"};
        const QStringList descriptions{" uno", "", "tre\t"};
        for (int i = 0; i < 3; ++i) {
            editor->attachments().files[i] = files[i];
            editor->attachments().descriptions[i] = descriptions[i];
            contacts->attachments().files[i] = QStringLiteral("altro");
        }
        QStringList names, notes;
        QList<bool> openable;
        QWidget *parent = nullptr;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmAllegaCartella *>(dialog);
            // The screen's parent must be the editor it was opened from.
            parent = screen->parentWidget();
            for (int i = 0; i < 3; ++i) {
                names.append(slotOf(*screen, i).name->text());
                notes.append(slotOf(*screen, i).description->text());
                openable.append(slotOf(*screen, i).open->isEnabled());
            }
            // The trailing blank is trimmed on the way back to the editor.
            screen->txtDesc02->setText(QStringLiteral("nuova "));
            pointerClick(screen->btnApplica);
        });

        pressControl(editor, QStringLiteral("cmdFile"));

        // Exactly one dialog was opened, and it was the attachment screen.
        QCOMPARE(program.dialogs(), QStringList{"TfrmAllegaCartella"});
        QCOMPARE(parent, editor);
        QCOMPARE(names, (QStringList{"a.pdf", "", "c.pdf"}));
        QCOMPARE(notes, (QStringList{"uno", "", "tre"}));
        // Apri is enabled only where the trimmed name is not empty.
        QCOMPARE(openable, (QList<bool>{true, false, true}));
        QCOMPARE(texts(editor->attachments().files), (QStringList{"a.pdf", "", "c.pdf"}));
        QCOMPARE(texts(editor->attachments().descriptions), (QStringList{"uno", "nuova", "tre"}));
        // The contacts editor, which never opened the screen, keeps its own names.
        QCOMPARE(texts(contacts->attachments().files), (QStringList{"altro", "altro", "altro"}));
    }

    // Annulla writes nothing back; the file copied meanwhile stays in the folder.
    void cancelKeepsTheLabelsButNotTheCopy()
    {
        Allegati program;
        TfrmClienti *editor = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        // The editor's first slot before the dialog. nuovo.pdf is copied into the folder by the
        // chooser inside the dialog.
        editor->attachments().files[0] = QStringLiteral("vecchio.pdf");
        editor->attachments().descriptions[0] = QStringLiteral("contratto");
        program.writeFile(QStringLiteral("nuovo.pdf"), "dati");
        QString chosenName;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmAllegaCartella *>(dialog);
            browse(*screen, 0, program.path(QStringLiteral("nuovo.pdf")));
            chosenName = screen->txtFile01->text();
            screen->txtDesc01->setText(QStringLiteral("altro"));
            // Annulla comes after both the slot text and the description were changed.
            pointerClick(screen->btnAnnulla);
        });

        pressControl(editor, QStringLiteral("cmdFile"));

        QCOMPARE(chosenName, QStringLiteral("nuovo.pdf"));
        // Neither the new name nor the new description reaches the editor.
        QCOMPARE(editor->attachments().files[0], QStringLiteral("vecchio.pdf"));
        QCOMPARE(editor->attachments().descriptions[0], QStringLiteral("contratto"));
        // The copy made before Annulla stays in the folder.
        QCOMPARE(program.attachedBytes(QStringLiteral("nuovo.pdf")), QByteArray("dati"));
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include provides the Q_OBJECT
// code for a class declared inside a .cpp file.
QTEST_MAIN(TestAllegaCartella)
#include "tst_AllegaCartella.moc"
