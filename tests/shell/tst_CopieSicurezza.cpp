// The daily copies: before the first change of a day to an archive, the contacts book or the
// credentials file, the whole file goes to "Copie_di_sicurezza"; ten are kept; deleting an
// archive copies it first; a copy that cannot be made is said once a day and the Save lands.
#include "ShellFixture.h"

#include "archives/ArchiviFixture.h"
#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "folder/ProgramFolder.h"
#include "text/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/Copie.h"

#include <QDateTime>
#include <QDir>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <sys/stat.h>

namespace {
// The day fed to setToday. Copy names carry it in ISO form, for example "Famiglia.2026-12-01.vlt".
const QDate kFirstDay(2026, 12, 1);
const QString kFolder = QStringLiteral("Copie_di_sicurezza");

// Builds the expected warning: the file name in guillemets, then the reason, then a full stop.
QString copyWarning(const QString &name, const QString &reason)
{
    return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza di «%1» nella cartella "
                          "Copie_di_sicurezza: %2.")
        .arg(name, reason);
}

// Returns the permission bits of a path. The mask 07777 drops the file-type bits, so a folder with
// st_mode 040700 gives 0700. The result is -1 when stat fails.
int modeOf(const QString &path)
{
    // Zero-initialised before stat fills it.
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The kind's file made with one record (or the first password), and one change to it, as a
// user makes it; returns the file's name.
QString prepare(TestProgram &program, const QString &kind)
{
    if (kind == QLatin1String("archive")) {
        Fixture::writeArchive(program, QStringLiteral("Famiglia.vlt"), 1);
        return QStringLiteral("Famiglia.vlt");
    }
    // One contact record of TSchedaContatto::Size bytes whose client field reads "Rossi".
    if (kind == QLatin1String("contacts")) {
        TSchedaContatto contact;
        contact.setText(TSchedaContatto::Cliente, QStringLiteral("Rossi"));
        program.writeFile(QStringLiteral("Contatti.pro"), QByteArray(contact.data(), TSchedaContatto::Size));
        return QStringLiteral("Contatti.pro");
    }
    // Any other kind is the credentials file, named unins000.dll, holding the first password P0.
    storePassword(program, QStringLiteral("P0"));
    return QStringLiteral("unins000.dll");
}

// Makes the n-th change of a kind. For the password kind it changes P(n-1) to P(n) through
// Sessione, so the calls must follow each other from n = 1, starting from the P0 stored by
// prepare.
void change(TestProgram &program, const QString &kind, int n)
{
    Schermate &set = program.set();
    if (kind == QLatin1String("password")) {
        QCOMPARE(Sessione(program.programFolder())
                     .changePassword(QStringLiteral("P%1").arg(n - 1), QStringLiteral("P%1").arg(n),
                                     QStringLiteral("P%1").arg(n)),
                 Sessione::Cambio::Fatto);
        return;
    }
    // The screen that edits the kind: the archive's record screen or the contacts screen.
    RecordScreen *editor = kind == QLatin1String("archive") ? static_cast<RecordScreen *>(set.frmArchivioPassword)
                                                            : static_cast<RecordScreen *>(set.frmClienti);
    // The archive is opened in the session before its screen is shown or saved.
    if (kind == QLatin1String("archive"))
        program.set().session.openArchive(program.path(QStringLiteral("Famiglia.vlt")), QStringLiteral("Famiglia"));
    // The move happens only on the first call; later calls find the editor already on screen.
    if (!editor->isVisible())
        moveBetween(set.frmAvvio, editor);
    // Goes to the last record, which is the only one prepare wrote.
    pressControl(editor, QStringLiteral("cmdUltimo"));
    QLineEdit *first = kind == QLatin1String("archive") ? set.frmArchivioPassword->txtTitolo
                                                        : set.frmClienti->txtCliente;
    // The text carries n, so each Save changes the file's bytes.
    first->setText(QStringLiteral("cambio %1").arg(n));
    pressControl(editor, QStringLiteral("cmdSalva"));
}

// Keeps only warning boxes, because saves and questions also record boxes of other kinds.
QList<ShownBox> warnings(TestProgram &program)
{
    QList<ShownBox> out;
    for (const ShownBox &box : program.boxes())
        if (box.kind == BoxKind::Warning)
            out << box;
    return out;
}

// The ISO date in each name makes name order the same as date order, so first() is the oldest
// copy.
QStringList copies(const TestProgram &program)
{
    return QDir(program.path(kFolder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
}

class TestCopieSicurezza : public QObject
{
    Q_OBJECT
private slots:
    // Passes an invalid date to setToday after each slot, so the day one slot chose is not carried
    // into the next.
    void cleanup() { setToday(QDate()); }

    void dailyCopies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("password archive") << "archive";
        QTest::newRow("contacts book") << "contacts";
        QTest::newRow("credentials file") << "password";
    }
    void dailyCopies()
    {
        QFETCH(QString, kind);
        TestProgram program;
        const QString name = prepare(program, kind);
        const QByteArray before = program.readFile(name);
        // The stem and extension around the date. For example, "unins000.dll" on the first day
        // gives "unins000.2026-12-01.dll".
        const QString stem = name.section(u'.', 0, 0), extension = name.section(u'.', 1);
        const auto copyOf = [&](const QDate &day) {
            return stem + u'.' + day.toString(Qt::ISODate) + u'.' + extension;
        };

        // Day 1: the first change copies the file as it was; the second copies nothing.
        setToday(kFirstDay);
        change(program, kind, 1);
        QCOMPARE(copies(program), QStringList{copyOf(kFirstDay)});
        // The copy holds the file as it was before the first change of the day.
        QCOMPARE(program.readFile(kFolder + u'/' + copyOf(kFirstDay)), before);
        const QByteArray afterFirst = program.readFile(name);
        QVERIFY(afterFirst != before);
        // A second change on the same day adds no copy and leaves the day's copy alone.
        change(program, kind, 2);
        QCOMPARE(copies(program), QStringList{copyOf(kFirstDay)});
        QCOMPARE(program.readFile(kFolder + u'/' + copyOf(kFirstDay)), before);
        // Folder and copy are readable only by their owner.
        QCOMPARE(modeOf(program.path(kFolder)), 0700);
        QCOMPARE(modeOf(program.path(kFolder + u'/' + copyOf(kFirstDay))), 0600);

        // Ten more days, a change each: the newest ten copies stay, the first day's goes.
        for (int day = 1; day <= 10; ++day) {
            // Days 2 to 11 use changes 3 to 12, so the password chain stays unbroken.
            setToday(kFirstDay.addDays(day));
            change(program, kind, 2 + day);
        }
        // Eleven days made eleven copies, and ten are kept. The first day's copy is the one
        // removed.
        const QStringList kept = copies(program);
        QCOMPARE(kept.size(), 10);
        QVERIFY(!kept.contains(copyOf(kFirstDay)));
        QCOMPARE(kept.first(), copyOf(kFirstDay.addDays(1)));
        QCOMPARE(program.readFile(kFolder + u'/' + copyOf(kFirstDay.addDays(1))),
                 program.readFile(kFolder + u'/' + kept.first()));
        // The second day's copy holds the file as left by day one's second change, whose size
        // matches the file after the first change.
        QCOMPARE(program.readFile(kFolder + u'/' + copyOf(kFirstDay.addDays(1))).size(), afterFirst.size());
        QVERIFY(warnings(program).isEmpty());
    }

    // Deleting an archive from the catalogue copies it first.
    void deletingCopiesFirst()
    {
        TestProgram program;
        // An archive with two records, picked in the catalogue's first row.
        Fixture::writeArchive(program, QStringLiteral("Famiglia.vlt"), 2);
        const QByteArray archive = program.readFile(QStringLiteral("Famiglia.vlt"));
        setToday(kFirstDay);
        TfrmApriArchivio *catalogue = program.set().frmApriArchivio;
        moveBetween(program.set().frmAvvio, catalogue);
        catalogue->lstFiles->setCurrentRow(0);
        // Answers yes to the deletion question.
        MessageRecorder::queueAnswer(true);
        pressControl(catalogue, QStringLiteral("btnElimina"));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Famiglia.vlt"))));
        // The copy is named for the day of the deletion.
        QCOMPARE(program.readFile(kFolder + QStringLiteral("/Famiglia.2026-12-01.vlt")), archive);
    }

    // Restoring a copy brings back its bytes and keeps the file it replaces among the copies,
    // also when the copy is the day's own, and for an archive deleted meanwhile; the copy
    // restored stays listed, even with one copy kept.
    void restoring_data()
    {
        // laterDays is 0 or 1 days after the copy's day. deleted removes the archive before
        // restoring. kept is the number of copies the folder keeps.
        QTest::addColumn<int>("laterDays");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("kept");
        QTest::newRow("the next day") << 1 << false << 10;
        QTest::newRow("the next day, one copy kept") << 1 << false << 1;
        QTest::newRow("the same day") << 0 << false << 10;
        QTest::newRow("the same day, one copy kept") << 0 << false << 1;
        QTest::newRow("a deleted archive") << 0 << true << 10;
    }
    void restoring()
    {
        QFETCH(int, laterDays);
        QFETCH(bool, deleted);
        QFETCH(int, kept);
        TestProgram program;
        // The kept count comes from a function, so it can be set per row.
        program.programFolder().copies().setKeptCopies([kept] { return kept; });
        const QString archive = prepare(program, QStringLiteral("archive"));
        const QByteArray first = program.readFile(archive);
        setToday(kFirstDay);
        change(program, QStringLiteral("archive"), 1);
        const QByteArray changed = program.readFile(archive);
        // The copy made before the first change, holding the archive's original bytes.
        const QString restored = kFolder + QStringLiteral("/Famiglia.2026-12-01.vlt");
        QFile copy(program.path(restored));
        QVERIFY(copy.open(QIODevice::ReadWrite));
        // A fixed modification time, so the list line can be checked for "01/12/2026 14:35".
        QVERIFY(copy.setFileTime(QDateTime(kFirstDay, QTime(14, 35)), QFileDevice::FileModificationTime));
        copy.close();
        // Back to the start screen, whose imgCopie control opens the copies dialog.
        moveBetween(program.set().frmArchivioPassword, program.set().frmAvvio);
        if (deleted)
            QVERIFY(QFile::remove(program.path(archive)));
        setToday(kFirstDay.addDays(laterDays));
        // Drops earlier boxes, so only the restore's question and notice are compared.
        program.boxes().clear();

        QStringList before, after;
        // Runs inside the modal dialog when it opens. It records the lines, restores the first one
        // after a queued yes, records the lines again and closes.
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmCopie *>(dialog);
            before = screen->lines();
            screen->selectLine(0);
            MessageRecorder::queueAnswer(true);
            pointerClick(screen->btnRipristina);
            after = screen->lines();
            pointerClick(screen->btnChiudi);
        });
        pressControl(program.set().frmAvvio, QStringLiteral("imgCopie"));

        QCOMPARE(before.size(), 1);
        // The line names the file, its modification time and its record count, and does not mark
        // the copy as incomplete.
        QVERIFY2(before.first().startsWith(QStringLiteral("Famiglia.vlt"))
                     && before.first().contains(QStringLiteral("01/12/2026 14:35"))
                     && before.first().contains(QStringLiteral("1 scheda  "))
                     && !before.first().contains(QStringLiteral("incompleta")),
                 qPrintable(before.first()));
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Confirmation,
                                   QStringLiteral("Si vuole sostituire «Famiglia.vlt» con la copia del 01/12/2026? Il "
                                                  "file attuale sarà conservato tra le copie di sicurezza.")},
                                  {BoxKind::Information, QStringLiteral("Copia ripristinata.")}}));
        // The archive is back to the bytes it had before the first change.
        QCOMPARE(program.readFile(archive), first);
        // The copy restored is still there and listed; the file it replaced is a copy of its own.
        QCOMPARE(program.readFile(restored), first);
        // Two lines remain, the restored copy and the copy of the replaced file, even when only
        // one copy is kept. A deleted archive replaces nothing, so one line remains.
        QCOMPARE(after.size(), deleted ? 1 : 2);
        QVERIFY(std::any_of(after.begin(), after.end(),
                            [](const QString &line) { return line.contains(QStringLiteral("01/12/2026 14:35")); }));
        // The third argument is 2 on the same day, when the day's plain name already belongs to
        // the copy being restored, and 1 on the next day.
        const QString replaced = kFolder + u'/'
                                 + DailyCopies::copyName(archive, kFirstDay.addDays(laterDays), laterDays ? 1 : 2);
        // The replaced file's copy holds the changed archive; with a deleted archive no such copy
        // exists.
        QCOMPARE(program.readFile(replaced), deleted ? QByteArray() : changed);
    }

    // A copy cut inside a record is marked and restored, whole records only, after a question;
    // the credentials file is named in words and its restore says which password will be asked.
    void restoringEachKind_data()
    {
        // Each row: the current file, the copy's bytes, the answers queued, the start of the list
        // line, the questions expected, and the file afterwards.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("line");  // how the line begins
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QByteArray>("restored");  // the file after; empty when left alone

        const QByteArray twoRecords = Fixture::bytesOf(Fixture::numberedRecord(1))
                                      + Fixture::bytesOf(Fixture::numberedRecord(2));
        // %1 is the count of whole records. Two archive records plus a fragment gives 2, and one
        // contact plus 7 bytes gives 1.
        const QString incomplete = QStringLiteral("La copia del 01/12/2026 è incompleta: contiene %1 schede intere e "
                                                  "parte di un'altra, che andrebbe persa. Ripristinarla comunque?");
        const QString replace = QStringLiteral("Si vuole sostituire «%1» con la copia del 01/12/2026? Il file attuale "
                                               "sarà conservato tra le copie di sicurezza.");
        const QByteArray contact(TSchedaContatto::Size, 'c');
        // Both questions are answered yes; only the two whole records come back, and the fragment
        // is dropped.
        QTest::newRow("an archive cut short, restored")
            << "Famiglia.vlt" << twoRecords + "parte di una scheda" << QList<bool>{true, true} << "Famiglia.vlt "
            << QStringList{incomplete.arg(2), replace.arg(QStringLiteral("Famiglia.vlt"))} << twoRecords;
        // A no to the first question ends the restore before the replace question is asked.
        QTest::newRow("an archive cut short, left alone")
            << "Famiglia.vlt" << twoRecords + "parte di una scheda" << QList<bool>{false} << "Famiglia.vlt "
            << QStringList{incomplete.arg(2)} << QByteArray();
        QTest::newRow("a contacts book cut short")
            << "Contatti.pro" << contact + contact.left(7) << QList<bool>{true, true} << "Contatti.pro "
            << QStringList{incomplete.arg(1), replace.arg(QStringLiteral("Contatti.pro"))} << contact;
        // The credentials file gets one question, with a sentence added about which password will
        // be asked from now on, and is restored byte for byte.
        QTest::newRow("the credentials file")
            << "unins000.dll" << QByteArray("[Accesso]\nValore=vecchia\n") << QList<bool>{true}
            << "Password di accesso (unins000.dll) "
            << QStringList{replace.arg(QStringLiteral("Password di accesso (unins000.dll)"))
                           + QStringLiteral(" D'ora in poi il programma chiederà di nuovo la password di accesso che "
                                            "era in uso il 01/12/2026.")}
            << QByteArray("[Accesso]\nValore=vecchia\n");
    }
    void restoringEachKind()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, copy);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, line);
        QFETCH(QStringList, questions);
        QFETCH(QByteArray, restored);
        TestProgram program;
        if (file == QLatin1String("unins000.dll"))
            storePassword(program, QStringLiteral("ATTUALE"));
        else
            program.writeFile(file, "attuale");
        const QByteArray current = program.readFile(file);
        QVERIFY(QDir().mkdir(program.path(kFolder)));
        // The copy is dated the first day, and today is the next day.
        program.writeFile(kFolder + u'/' + DailyCopies::copyName(file, kFirstDay), copy);
        setToday(kFirstDay.addDays(1));

        QStringList lines;
        ModalSeam::push([&](QDialog *dialog) {
            auto *screen = static_cast<TfrmCopie *>(dialog);
            lines = screen->lines();
            screen->selectLine(0);
            // The answers are queued before the click, in the order the questions come.
            for (bool answer : answers)
                MessageRecorder::queueAnswer(answer);
            pointerClick(screen->btnRipristina);
            pointerClick(screen->btnChiudi);
        });
        program.set().frmAvvio->show();
        pressControl(program.set().frmAvvio, QStringLiteral("imgCopie"));

        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
        // A line ends with "incompleta" exactly when the first question is the one about an
        // incomplete copy.
        QCOMPARE(lines.first().endsWith(QStringLiteral("incompleta")),
                 questions.first().startsWith(QStringLiteral("La copia")));
        QList<ShownBox> expected;
        for (const QString &question : questions)
            expected.append({BoxKind::Confirmation, question});
        // The notice that the copy was restored comes only when the file was replaced.
        if (!restored.isEmpty())
            expected.append({BoxKind::Information, QStringLiteral("Copia ripristinata.")});
        QCOMPARE(program.boxes(), expected);
        QCOMPARE(program.readFile(file), restored.isEmpty() ? current : restored);
    }

    // The copies' folder cannot be made (a file stands at its name): the warning comes once a
    // day, every Save lands; an archive is not deleted without its copy.
    void aCopyThatCannotBeMade()
    {
        // A file takes the copies folder's name, so the folder cannot be made.
        TestProgram program;
        Fixture::writeArchive(program, QStringLiteral("Famiglia.vlt"), 1);
        program.writeFile(kFolder, "non una cartella");
        setToday(kFirstDay);
        change(program, QStringLiteral("archive"), 1);
        // The second failing change of the same day adds no second warning.
        change(program, QStringLiteral("archive"), 2);
        QCOMPARE(warnings(program),
                 (QList<ShownBox>{{BoxKind::Warning, copyWarning(QStringLiteral("Famiglia.vlt"),
                                                                 QStringLiteral("una parte del percorso non è una "
                                                                                "cartella"))}}));
        // Both saves reached the file despite the failed copy.
        TSchedaPassword saved = recordFrom<TSchedaPassword>(program.readFile(QStringLiteral("Famiglia.vlt")));
        QCOMPARE(saved.text(TSchedaPassword::Titolo), QStringLiteral("cambio 2"));

        program.boxes().clear();
        TfrmApriArchivio *catalogue = program.set().frmApriArchivio;
        moveBetween(program.set().frmArchivioPassword, catalogue);
        catalogue->lstFiles->setCurrentRow(0);
        MessageRecorder::queueAnswer(true);
        // The deletion is confirmed with yes, yet the archive stays, because its copy cannot be
        // made.
        pressControl(catalogue, QStringLiteral("btnElimina"));
        QVERIFY(QFile::exists(program.path(QStringLiteral("Famiglia.vlt"))));
    }
};

QTEST_MAIN(TestCopieSicurezza)
#include "tst_CopieSicurezza.moc"
