// The two record editors' navigation and Save on a file of 100,000 records against one of 10:
// the password editor (TfrmArchivioPassword) and the contact editor (TfrmClienti). Each command
// opens the file, seeks and reads or writes one record, so its time must not grow with the
// file. The floor is the same single-record read done raw (open, seek, read, close). The real
// editors run headless with the message boxes recorded; medians of many runs are reported,
// since the machines are shared and noisy.
#include "shell/Sessione.h"

#include "Banco.h"
#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "folder/ProgramFolder.h"
#include "system/System.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/Schermate.h"
#include "ui/FolderOf.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {
constexpr int kRuns = 301;
constexpr int kSmall = 10;
constexpr int kLarge = 100000;

// Writes the records one by one; fill prepares record i and returns its bytes.
void writeRecords(const QString &path, int records, qint64 size, const std::function<const char *(int)> &fill)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(path));
    for (int i = 0; i < records; ++i) {
        if (file.write(fill(i), size) != size)
            qFatal("cannot write %s", qPrintable(path));
    }
}

void buildArchive(const QString &path, int records)
{
    TSchedaPassword r;
    r.setText(TSchedaPassword::URL, QStringLiteral("https://www.sito.it/accesso"));
    r.setText(TSchedaPassword::Password, QStringLiteral("Pw!segreta"));
    r.setText(TSchedaPassword::Scadenza, QStringLiteral("30/06/2026"));
    r.setText(TSchedaPassword::Note, QString(3000, QChar(u'n')));
    writeRecords(path, records, TSchedaPassword::Size, [&r](int i) {
        r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito numero %1").arg(i + 1));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente.%1").arg(i + 1));
        r.setText(TSchedaPassword::Intestatario, QStringLiteral("Intestatario %1").arg(i + 1));
        return r.data();
    });
}

// A book of contacts filled as a user would: every record has a name, so Save finds one.
void buildContacts(const QString &path, int records)
{
    using C = TSchedaContatto;
    C r;
    r.setText(C::DataNasc, QStringLiteral("12/03/1971"));
    r.setText(C::ComuneNasc, QStringLiteral("Bologna"));
    r.setText(C::ProvNasc, QStringLiteral("BO"));
    r.setText(C::ComuneRes, QStringLiteral("Bologna"));
    r.setText(C::ProvRes, QStringLiteral("BO"));
    r.setText(C::CapRes, QStringLiteral("40121"));
    r.setText(C::TelCasa, QStringLiteral("051 234567"));
    r.setText(C::CodFisc, QStringLiteral("RSSMRA71C12A944S"));
    r.setText(C::Occupazione, QStringLiteral("Impiegato"));
    const QString sentence = QStringLiteral("Cliente storico, preferisce essere chiamato la mattina. ");
    r.setText(C::Note, sentence.repeated(5).left(250));
    writeRecords(path, records, C::Size, [&r](int i) {
        r.setText(C::Cliente, QStringLiteral("Rossi Mario %1").arg(i + 1));
        r.setText(C::Sesso, i % 3 ? QStringLiteral("M") : QStringLiteral("F"));
        r.setText(C::IndirizzoRes, QStringLiteral("Via dell'Indipendenza %1").arg(i % 200 + 1));
        r.setText(C::TelCel, QStringLiteral("333 %1").arg(1000000 + i));
        r.setText(C::Email, QStringLiteral("mario.rossi%1@posta.it").arg(i + 1));
        r.setRicontatta(i % 2 == 0);
        return r.data();
    });
}

double medianMicros(const std::function<void()> &prepare, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e3);
        // A failed command is fast and would pass for a good time.
        for (const ShownBox &box : MessageRecorder::shown()) {
            if (box.kind == BoxKind::Warning || box.kind == BoxKind::Error)
                qFatal("unexpected box: %s", qPrintable(box.text));
        }
        MessageRecorder::shown().clear();
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void readRaw(const QString &path, qint64 index, qint64 size, char *buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(path));
    file.seek(index * size);
    if (file.read(buffer, size) != size)
        qFatal("short read");
}

// The floor of a Save in place: the record written raw (open, seek, write, close), with or
// without putting it on the disk as the program's Save does.
void writeRaw(const QString &path, qint64 index, qint64 size, const char *buffer, bool sync)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        qFatal("cannot open %s", qPrintable(path));
    file.seek(index * size);
    if (file.write(buffer, size) != size || (sync && System::syncData(file.handle()) != 0))
        qFatal("cannot write %s", qPrintable(path));
}

// A record editor pointed at a file: the screen that shows it and the file's path.
struct InUse
{
    RecordScreen *screen;
    QString path;
};

// One record editor as the measuring loop sees it.
struct Editor
{
    QString name;
    // Points the editor at the file of that size: one screen for both sizes, or one for each where
    // the file is fixed inside the program folder.
    std::function<InUse(bool large)> use;
    qint64 recordSize;
};

struct Command
{
    const char *name;
    std::function<QString(qint64 count)> position;  // lblPosizione before the command
    void (RecordScreen::*slot)();
    std::function<qint64(qint64 count)> rawIndex;  // the record the floor reads
};

const std::vector<Command> &commands()
{
    static const std::vector<Command> table = {
        {"Primo", [](qint64) { return QStringLiteral("5"); }, &RecordScreen::cmdPrimoClick, [](qint64) { return 0; }},
        {"Ultimo", [](qint64) { return QStringLiteral("5"); }, &RecordScreen::cmdUltimoClick,
         [](qint64 n) { return n - 1; }},
        {"Avanti", [](qint64 n) { return QString::number(n / 2); }, &RecordScreen::cmdAvantiClick,
         [](qint64 n) { return n / 2; }},
        {"Indietro", [](qint64 n) { return QString::number(n / 2); }, &RecordScreen::cmdIndietroClick,
         [](qint64 n) { return n / 2 - 2; }},
        {"Salva (riscrive)", [](qint64 n) { return QString::number(n / 2); }, &RecordScreen::cmdSalvaClick,
         [](qint64 n) { return n / 2 - 1; }},
        // Appending grows the file, so it runs last on each file.
        {"Salva (accoda)", [](qint64) { return QString(); }, &RecordScreen::cmdSalvaClick,
         [](qint64 n) { return n - 1; }},
    };
    return table;
}

struct Timing
{
    double small = 0, large = 0, raw = 0;
};

// Measures every command on both files and prints the editor's table; returns the timings by
// command name.
std::map<QString, Timing> measure(const Editor &editor, QTextStream &out)
{
    std::vector<char> buffer(editor.recordSize);
    std::map<QString, Timing> timings;
    out << "\n" << editor.name << " (record " << editor.recordSize << " bytes)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("command"), -18)
               .arg(QStringLiteral("10 rec us"), 10)
               .arg(QStringLiteral("100k rec us"), 12)
               .arg(QStringLiteral("100k/10"), 8)
               .arg(QStringLiteral("raw 100k us"), 12)
               .arg(QStringLiteral("100k/raw"), 9);
    for (const Command &c : commands()) {
        Timing &t = timings[QString::fromLatin1(c.name)];
        for (bool large : {false, true}) {
            const auto [screen, path] = editor.use(large);
            screen->show();
            const qint64 count = QFile(path).size() / editor.recordSize;
            screen->cmdPrimoClick();  // a record with every required field on screen
            // The record the command starts from, where the cursor stands and as the screen shows it.
            const auto standOn = [&] {
                screen->lblPosizione->setText(c.position(count));
                screen->recordCursor().moveTo(c.position(count).toLongLong());
            };
            const double micros = medianMicros(standOn, [&] { (screen->*c.slot)(); });
            (large ? t.large : t.small) = micros;
            const QString expected = QString::number(c.rawIndex(count) + 1);
            if (!c.position(count).isEmpty() && screen->lblPosizione->text() != expected)
                qFatal("%s ended on record %s, not %s", c.name, qPrintable(screen->lblPosizione->text()),
                       qPrintable(expected));
            if (large)
                t.raw = medianMicros([] {},
                                     [&] { readRaw(path, c.rawIndex(count), editor.recordSize, buffer.data()); });
        }
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QString::fromLatin1(c.name), -18)
                   .arg(t.small, 10, 'f', 1)
                   .arg(t.large, 12, 'f', 1)
                   .arg(t.large / t.small, 8, 'f', 2)
                   .arg(t.raw, 12, 'f', 1)
                   .arg(t.large / t.raw, 9, 'f', 1);
    }
    // What putting a saved record on the disk costs, against the same write left to the cache.
    const QString path = editor.use(true).path;
    const qint64 middle = QFile(path).size() / editor.recordSize / 2;
    readRaw(path, middle, editor.recordSize, buffer.data());
    const double written = medianMicros([] {},
                                        [&] { writeRaw(path, middle, editor.recordSize, buffer.data(), false); });
    const double synced = medianMicros([] {}, [&] { writeRaw(path, middle, editor.recordSize, buffer.data(), true); });
    const double saved = timings.at(QStringLiteral("Salva (riscrive)")).large;
    out << QStringLiteral("raw write %1 us, raw write + fdatasync %2 us (%3x); Salva (riscrive) 100k / raw synced %4\n")
               .arg(written, 0, 'f', 1)
               .arg(synced, 0, 'f', 1)
               .arg(synced / written, 0, 'f', 1)
               .arg(saved / synced, 0, 'f', 2);
    out.flush();
    for (bool large : {false, true})
        editor.use(large).screen->hide();
    return timings;
}
}

int main(int argc, char **argv)
{
    Banco banco(argc, argv);
    QTextStream out(stdout);

    // The password archive is the one the session has open; the contacts file is fixed inside the
    // program folder, so each size of book gets a program folder of its own, and a contact editor
    // that works in it, made and set up as the program's screens make theirs.
    const QString small = banco.folder.file(QStringLiteral("Dieci.vlt"));
    const QString large = banco.folder.file(QStringLiteral("Centomila.vlt"));
    ProgramFolder smallBook(banco.folder.file(QStringLiteral("dieci/")));
    ProgramFolder largeBook(banco.folder.file(QStringLiteral("centomila/")));
    QDir().mkpath(smallBook.path());
    QDir().mkpath(largeBook.path());
    out << "Building the files (10 and 100,000 records)..." << Qt::endl;
    buildArchive(small, kSmall);
    buildArchive(large, kLarge);
    buildContacts(smallBook.contactsFile(), kSmall);
    buildContacts(largeBook.contactsFile(), kLarge);

    Schermate set(banco.folder);
    TfrmArchivioPassword *passwords = set.frmArchivioPassword;
    TfrmClienti smallContacts, largeContacts;
    handFolder(&smallContacts, smallBook);
    handFolder(&largeContacts, largeBook);
    smallContacts.setSaveConfirmation([&smallBook] { return SettingsFile::confirmSaves(smallBook); });
    largeContacts.setSaveConfirmation([&largeBook] { return SettingsFile::confirmSaves(largeBook); });

    const Editor passwordEditor{
        QStringLiteral("TfrmArchivioPassword"),
        [=, &set](bool isLarge) {
            QString path = isLarge ? large : small;
            set.session.openArchive(path, QStringLiteral("Banco"));
            return InUse{passwords, path};
        },
        TSchedaPassword::Size,
    };
    const Editor contactEditor{
        QStringLiteral("TfrmClienti"),
        [&](bool isLarge) {
            return isLarge ? InUse{&largeContacts, largeBook.contactsFile()}
                           : InUse{&smallContacts, smallBook.contactsFile()};
        },
        TSchedaContatto::Size,
    };

    const std::map<QString, Timing> byPassword = measure(passwordEditor, out);
    const std::map<QString, Timing> byContact = measure(contactEditor, out);

    out << "\ncontact/password at 100k:";
    for (const Command &c : commands()) {
        const QString name = QString::fromLatin1(c.name);
        out << "  " << name << " " << QString::number(byContact.at(name).large / byPassword.at(name).large, 'f', 2);
    }
    out << Qt::endl;
    return 0;
}
