// The password search and the expired-password summary on an archive of 100,000 records
// (about 1.3 GB), against reading the same file raw: the real `cat FILE > /dev/null` and an
// in-process read in 64 KiB chunks. Everything runs on a warm page cache (a warm-up run comes
// first), so the floor is the cost of moving the bytes, and the ratio is what the screen adds:
// decoding, matching, building the lines, sorting, handing them to the view. The screens are
// the real ones, headless, with the message boxes recorded; each run gets a fresh screen.
// Also the resident memory at rest and while the 100,000-line list is shown.
// Then the quick search, typed key by key on archives of 10,000 and 100,000 records, against
// the described search (Titolo "sito", every record listed) on the same archive in the same
// run: the opening of the screen (which reads the archive for the quick search once it is in
// sight), then each key press timed from the key to the list laid out and painted.
#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/Segnalati.h"
#include "archives/schermate/TrovaPassword.h"
#include "text/Date.h"
#include "shell/schermate/Schermate.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include "shell/Sessione.h"

#include "Banco.h"
#include "Misure.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {
using namespace Misure;
constexpr int kRecords = 100000;
constexpr int kRuns = 5;
// Expiry dates spread over three years from kFirstExpiry; today sits in the middle, so about
// half of them are past.
const QDate kFirstExpiry(2023, 1, 1);
constexpr int kExpirySpan = 1096;
const QDate kToday(2024, 7, 1);

void buildArchive(const ProgramFolder &folder, const QString &path, int records = kRecords)
{
    TSchedaPassword r;
    const QString sentence = QStringLiteral(
        "Accesso condiviso con l'ufficio amministrazione; cambiare la password ogni novanta giorni. ");
    r.setText(TSchedaPassword::Note, sentence.repeated(3000 / sentence.size() + 1).left(3000));
    r.setText(TSchedaPassword::Proprietario, QStringLiteral("Servizi Web S.r.l."));
    r.setText(TSchedaPassword::Descrizione, QStringLiteral("Area riservata clienti"));
    r.setText(TSchedaPassword::Domanda, QStringLiteral("Nome del primo animale domestico"));
    r.setText(TSchedaPassword::Risposta, QStringLiteral("Fido"));
    Misure::writeRecords<TSchedaPassword>(folder, path, records, [&r](int i) -> const TSchedaPassword & {
        const int n = i + 1;
        r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito numero %1").arg(n));
        r.setText(TSchedaPassword::URL, QStringLiteral("https://www.sito%1.it/accesso").arg(n));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente.%1@posta.it").arg(n));
        r.setText(TSchedaPassword::Password, QStringLiteral("Pw%1!segreta").arg(qint64(n) * 7919 % 1000003));
        r.setText(TSchedaPassword::Creazione, dateText(kFirstExpiry.addDays(-365 + i % 365)));
        r.setText(TSchedaPassword::Scadenza, dateText(kFirstExpiry.addDays(qint64(i) * 7919 % kExpirySpan)));
        r.setText(TSchedaPassword::Intestatario, QStringLiteral("Intestatario %1").arg(n));
        r.setText(TSchedaPassword::Tel, QStringLiteral("051 %1").arg(200000 + i));
        r.setText(TSchedaPassword::Email, QStringLiteral("intestatario%1@posta.it").arg(n));
        return r;
    });
}

double residentMB()
{
    // A /proc file reports size 0, so it is read whole rather than line by line to its end.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').front().toDouble() / 1024;
    }
    qFatal("no VmRSS in /proc/self/status");
}

struct Floor
{
    std::vector<double> cat, raw;
};

// A slow run that ended in a message box would pass for a real one.
void expectNoBoxes(const char *name)
{
    if (!MessageRecorder::shown().isEmpty())
        qFatal("%s: unexpected box: %s", name, qPrintable(MessageRecorder::shown().front().text));
}

struct Result
{
    QString name;
    std::vector<double> times;
    qsizetype lines = 0;
};

// One search run on a fresh screen over the editor's open archive: criteria filled outside the
// clock, then the click, then one pass of the event loop so the view lays out and paints.
double searchRun(TfrmArchivioPassword *editor, const QString &archive,
                 const std::function<void(TfrmTrovaPassword &)> &fill, qsizetype *lines, double *shownMB)
{
    auto screen = std::make_unique<TfrmTrovaPassword>(editor);
    screen->openFile = archive;  // as the editor hands its lists the open archive
    screen->show();
    QCoreApplication::processEvents();  // the first paint
    QCoreApplication::processEvents();  // the quick search's reading, which waits for it
    fill(*screen);
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(screen.get(), "btnCercaClick", Qt::DirectConnection);
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    expectNoBoxes("search");
    *lines = screen->lines().size();
    const QString count = QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(*lines);
    if (screen->lblTrovate->text() != count || screen->panAvvio->isVisible() || !screen->panContainer->isVisible())
        qFatal("search: list not shown (%s)", qPrintable(screen->lblTrovate->text()));
    if (shownMB)
        *shownMB = residentMB();
    screen->reject();
    return ms;
}

// One summary run over the editor's open archive: showing the screen builds its list.
double summaryRun(TfrmArchivioPassword *editor, const QString &archive, qsizetype *lines)
{
    auto screen = std::make_unique<TfrmSegnalati>(editor);
    screen->openFile = archive;
    QElapsedTimer timer;
    timer.start();
    screen->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    expectNoBoxes("summary");
    *lines = screen->lines().size();
    if (!screen->isVisible() || !screen->panContainer->isVisible())
        qFatal("summary: list not shown");
    screen->reject();
    return ms;
}

// One key pressed and released on the widget, as the keyboard gives it.
void pressKey(QWidget *widget, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// The quick search typed key by key on a fresh screen, then one Backspace (a shorter text
// searches every record again): the milliseconds of each key, to the list painted.
struct Typing
{
    double opening = 0;        // shown and painted: the quick search reads the archive then
    std::vector<double> keys;  // in the order typed, the Backspace last
    qsizetype lines = 0;       // listed after the last key typed
};
Typing quickRun(TfrmArchivioPassword *editor, const QString &archive, const QString &typed)
{
    auto screen = std::make_unique<TfrmTrovaPassword>(editor);
    screen->openFile = archive;
    Typing typing;
    typing.opening = Misure::ms([&] {
        screen->show();
        QCoreApplication::processEvents();  // the first paint
        QCoreApplication::processEvents();  // what waits for it
    });
    const auto timed = [&](int key, const QString &text) {
        QElapsedTimer timer;
        timer.start();
        pressKey(screen->txtRicercaRapida, key, text);
        QCoreApplication::processEvents();
        typing.keys.push_back(timer.nsecsElapsed() / 1e6);
    };
    for (const QChar c : typed)
        timed(c.toUpper().unicode(), c);  // a key's code is its capital's for letters, digits and blank
    typing.lines = screen->lines().size();
    timed(Qt::Key_Backspace, QString());
    expectNoBoxes("quick search");
    if (screen->txtRicercaRapida->text() != typed.chopped(1) || !screen->panContainer->isVisible())
        qFatal("quick search: list not shown");
    screen->reject();
    return typing;
}

// The quick search against the described search on an archive of that many records.
void quickAgainstDescribed(QTextStream &out, Schermate &set, const QString &path, int records)
{
    TfrmArchivioPassword *editor = set.frmArchivioPassword;
    const QString typed = QStringLiteral("intestatario 4711");
    buildArchive(set.folder, path, records);
    set.session.openArchive(path, QStringLiteral("Banco"));
    qsizetype described = 0;
    const auto describedRun = [&] {
        return searchRun(
            editor, path,
            [](TfrmTrovaPassword &s) { s.criterion(TSchedaPassword::Titolo)->setText(QStringLiteral("sito")); },
            &described, nullptr);
    };
    describedRun();  // warm-up, page cache included
    quickRun(editor, path, typed);
    std::vector<double> cerca, opening, first, rest, worst, back;
    qsizetype found = 0;
    for (int i = 0; i < kRuns; ++i) {
        cerca.push_back(describedRun());
        const Typing typing = quickRun(editor, path, typed);
        found = typing.lines;
        opening.push_back(typing.opening);
        first.push_back(typing.keys.front());
        const std::vector<double> later(typing.keys.begin() + 1, typing.keys.end() - 1);
        rest.push_back(median(later));
        worst.push_back(*std::max_element(later.begin(), later.end()));
        back.push_back(typing.keys.back());
    }
    const double c = median(cerca);
    out << QStringLiteral("\nquick search on %1 records, \"%2\" typed key by key (%3 lines at the end), %4 runs; "
                          "the described search (Titolo \"sito\", %5 lines) %6 ms\n")
               .arg(records)
               .arg(typed)
               .arg(found)
               .arg(kRuns)
               .arg(described)
               .arg(c, 0, 'f', 1);
    const auto row = [&](const QString &name, const std::vector<double> &times) {
        const double ms = median(times);
        out << QStringLiteral("  %1 %2 ms  x described %3\n").arg(name, -44).arg(ms, 9, 'f', 1).arg(ms / c, 6, 'f', 2);
    };
    row(QStringLiteral("opening the screen (reads the archive)"), opening);
    row(QStringLiteral("first key"), first);
    row(QStringLiteral("each later key, median"), rest);
    row(QStringLiteral("slowest later key"), worst);
    row(QStringLiteral("Backspace (every record searched again)"), back);
    QFile::remove(path);
}

// A warm-up run, then kRuns runs, each followed by one run of either floor so that both see
// the same state of the machine.
Result measure(const QString &name, const QString &path, Floor &floor, qint64 *check,
               const std::function<double(qsizetype *)> &run)
{
    Result result{name, {}, 0};
    run(&result.lines);
    for (int i = 0; i < kRuns; ++i) {
        qsizetype lines = 0;
        result.times.push_back(run(&lines));
        if (lines != result.lines)
            qFatal("%s: %lld lines, then %lld", qPrintable(name), qlonglong(result.lines), qlonglong(lines));
        floor.cat.push_back(catMs(path));
        floor.raw.push_back(rawReadMs(path, check));
    }
    return result;
}
}

int main(int argc, char **argv)
{
    Banco banco(argc, argv);
    QTemporaryDir &dir = banco.dir;
    QTextStream out(stdout);
    setToday(kToday);

    Schermate set(banco.folder);
    TfrmArchivioPassword *editor = set.frmArchivioPassword;
    QCoreApplication::processEvents();
    const double restMB = residentMB();

    const QString path = dir.filePath(QStringLiteral("Centomila.vlt"));
    out << "Building the archive (" << kRecords << " records)..." << Qt::endl;
    buildArchive(banco.folder, path);
    set.session.openArchive(path, QStringLiteral("Banco"));
    const double gigabytes = double(QFile(path).size()) / 1e9;

    // Warm the page cache for everyone.
    qint64 check = 0;
    Floor floor;
    catMs(path);
    rawReadMs(path, &check);
    for (int i = 0; i < kRuns; ++i) {
        floor.cat.push_back(catMs(path));
        floor.raw.push_back(rawReadMs(path, &check));
    }

    // The whole archive listed first, so the memory reading is not blurred by what earlier
    // runs left in the heap.
    double shownMB = 0;
    bool memoryRead = false;
    std::vector<Result> results;
    results.push_back(measure(QStringLiteral("Trova: Titolo \"sito\""), path, floor, &check, [&](qsizetype *lines) {
        const double ms = searchRun(
            editor, path,
            [](TfrmTrovaPassword &s) { s.criterion(TSchedaPassword::Titolo)->setText(QStringLiteral("sito")); }, lines,
            memoryRead ? nullptr : &shownMB);
        memoryRead = true;
        return ms;
    }));
    results.push_back(
        measure(QStringLiteral("Trova: Intestatario \"Intestatario 1\""), path, floor, &check, [&](qsizetype *lines) {
            return searchRun(
                editor, path,
                [](TfrmTrovaPassword &s) {
                    s.criterion(TSchedaPassword::Intestatario)->setText(QStringLiteral("Intestatario 1"));
                },
                lines, nullptr);
        }));
    results.push_back(measure(QStringLiteral("Segnalati (scadute)"), path, floor, &check,
                              [&](qsizetype *lines) { return summaryRun(editor, path, lines); }));

    const double cat = median(floor.cat);
    const double raw = median(floor.raw);
    out << QStringLiteral("\narchive: %1 records x %2 bytes = %3 GB; today %4; %5 runs after a warm-up\n")
               .arg(kRecords)
               .arg(TSchedaPassword::Size)
               .arg(gigabytes, 0, 'f', 2)
               .arg(dateText(kToday))
               .arg(kRuns);
    out << QStringLiteral(
               "floor: cat %1 ms (min %2, max %3), in-process 64 KiB reads %4 ms (min %5, max %6), %7 runs\n\n")
               .arg(cat, 0, 'f', 1)
               .arg(*std::min_element(floor.cat.begin(), floor.cat.end()), 0, 'f', 1)
               .arg(*std::max_element(floor.cat.begin(), floor.cat.end()), 0, 'f', 1)
               .arg(raw, 0, 'f', 1)
               .arg(*std::min_element(floor.raw.begin(), floor.raw.end()), 0, 'f', 1)
               .arg(*std::max_element(floor.raw.begin(), floor.raw.end()), 0, 'f', 1)
               .arg(floor.cat.size());
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("case"), -40)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("cat ms"), 9)
               .arg(QStringLiteral("x cat"), 7)
               .arg(QStringLiteral("raw ms"), 9)
               .arg(QStringLiteral("x raw"), 7)
               .arg(QStringLiteral("lines"), 8);
    for (const Result &r : results) {
        const double ms = median(r.times);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(r.name, -40)
                   .arg(ms, 10, 'f', 1)
                   .arg(cat, 9, 'f', 1)
                   .arg(ms / cat, 7, 'f', 2)
                   .arg(raw, 9, 'f', 1)
                   .arg(ms / raw, 7, 'f', 2)
                   .arg(r.lines, 8);
    }
    out << QStringLiteral("\nresident memory: %1 MB at rest, %2 MB with the %3-line list shown: +%4 MB\n")
               .arg(restMB, 0, 'f', 1)
               .arg(shownMB, 0, 'f', 1)
               .arg(results.front().lines)
               .arg(shownMB - restMB, 0, 'f', 1);
    out << QStringLiteral("(checksum %1)\n").arg(check);

    QFile::remove(path);
    quickAgainstDescribed(out, set, dir.filePath(QStringLiteral("Diecimila.vlt")), 10000);
    quickAgainstDescribed(out, set, dir.filePath(QStringLiteral("Centomila.vlt")), kRecords);
    out.flush();
    return 0;
}
