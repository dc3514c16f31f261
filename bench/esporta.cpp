// The password export to a spreadsheet on an archive of 100,000 records (about 1.3 GB): filling
// the preview grid when the screen is shown, and writing the export file, against reading the
// archive raw: the real `cat FILE > /dev/null` and an in-process read in 64 KiB chunks, both in
// the same run. Everything runs on a warm page cache (a warm-up run comes first), so the floor
// is the cost of moving the bytes and the ratio is what the screen adds: decoding the records,
// holding the cells, building the markup, encoding it and writing it.
// The screen is the real one, headless, with the message boxes recorded; each run gets a fresh
// screen. Also the resident memory at rest, with the grid filled, at the peak of the export and
// after it, against the size of the exported file.
#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ExpPassword.h"
#include "text/Date.h"
#include "shell/schermate/Schermate.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"
#include "ui/FileChooser.h"

#include "shell/Sessione.h"

#include "Banco.h"
#include "Misure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
using namespace Misure;
constexpr int kRecords = 100000;
constexpr int kRuns = 5;
const QDate kFirstDate(2023, 1, 1);
const QString kExportName = QStringLiteral("Archivio_Password.xls");
const QString kNoteSentence = QStringLiteral(
    "Accesso condiviso con l'ufficio amministrazione; cambiare la password ogni novanta giorni. ");

// Small pools combined by the record number, so that the cells differ from row to row the way
// a real archive's do, with the odd "&" and accented letter that the export must handle.
const QString kSites[] = {
    QStringLiteral("Banca Popolare"),         QStringLiteral("Posta elettronica"),
    QStringLiteral("Agenzia delle Entrate"),  QStringLiteral("Assicurazioni & Previdenza"),
    QStringLiteral("Fornitore energia"),      QStringLiteral("Negozio online"),
    QStringLiteral("Università degli Studi"), QStringLiteral("Portale fornitori"),
};
const QString kOwners[] = {
    QStringLiteral("Servizi Web S.r.l."),           QStringLiteral("Rossi & Figli S.n.c."),
    QStringLiteral("Società Italiana Reti S.p.A."), QStringLiteral("Comune di Bologna"),
    QStringLiteral("Cooperativa Sociale Aurora"),
};
const QString kDescriptions[] = {
    QStringLiteral("Area riservata clienti"),
    QStringLiteral("Home banking con token"),
    QStringLiteral("Casella di posta aziendale"),
    QStringLiteral("Accesso al cassetto fiscale"),
    QStringLiteral("Ordini e fatture, profilo \"amministratore\""),
    QStringLiteral("Prenotazioni e attività"),
};
const QString kQuestions[] = {
    QStringLiteral("Nome del primo animale domestico"),
    QStringLiteral("Città di nascita della madre"),
    QStringLiteral("Marca della prima automobile"),
    QStringLiteral("Nome della scuola elementare"),
};
const QString kAnswers[] = {
    QStringLiteral("Fido"),
    QStringLiteral("Perugia"),
    QStringLiteral("Fiat 127"),
    QStringLiteral("Giosuè Carducci"),
};
const QString kFirstNames[] = {
    QStringLiteral("Mario"),   QStringLiteral("Giulia"), QStringLiteral("Luca"),   QStringLiteral("Francesca"),
    QStringLiteral("Niccolò"), QStringLiteral("Chiara"), QStringLiteral("Andrea"),
};
const QString kSurnames[] = {
    QStringLiteral("Rossi"),   QStringLiteral("Bianchi"),  QStringLiteral("Esposito"), QStringLiteral("Colombo"),
    QStringLiteral("Ricci"),   QStringLiteral("D'Angelo"), QStringLiteral("Fabbri"),   QStringLiteral("Galli"),
    QStringLiteral("Mancini"), QStringLiteral("Conti"),    QStringLiteral("Santoro"),
};

template <std::size_t N> const QString &pick(const QString (&pool)[N], qint64 n) { return pool[n % qint64(N)]; }

// A code-like 16 characters, different for each record.
QString taxCode(qint64 n)
{
    static const char letters[] = "ABCDEFGHLMNPRSTVZ";
    QString code;
    for (int i = 0; i < 6; ++i)
        code += QChar(letters[(n * (i + 7) + i) % 17]);
    code += QStringLiteral("%1").arg(40 + n % 60, 2, 10, QChar(u'0'));
    code += QChar(letters[n % 12]);
    code += QStringLiteral("%1").arg(1 + n % 28, 2, 10, QChar(u'0'));
    code += QChar(letters[(n / 7) % 17]);
    code += QStringLiteral("%1").arg(n % 1000, 3, 10, QChar(u'0'));
    code += QChar(letters[(n / 3) % 17]);
    return code;
}

void buildArchive(const ProgramFolder &folder, const QString &path)
{
    TSchedaPassword r;
    // The note is not exported; it is there so that the records have the weight of real ones.
    r.setText(TSchedaPassword::Note, kNoteSentence.repeated(3000 / kNoteSentence.size() + 1).left(3000));
    Misure::writeRecords<TSchedaPassword>(folder, path, kRecords, [&r](int i) -> const TSchedaPassword & {
        const qint64 n = i + 1;
        const QString first = pick(kFirstNames, n), surname = pick(kSurnames, n / 7);
        r.setText(TSchedaPassword::Titolo, QStringLiteral("%1 - sito %2").arg(pick(kSites, n)).arg(n));
        r.setText(TSchedaPassword::URL,
                  QStringLiteral("https://www.sito%1.it/accesso?lang=it&ref=%2").arg(n).arg(n % 97));
        r.setText(TSchedaPassword::Proprietario, pick(kOwners, n / 3));
        r.setText(TSchedaPassword::Descrizione, pick(kDescriptions, n / 5));
        r.setText(TSchedaPassword::Utente,
                  QStringLiteral("%1.%2%3").arg(first.toLower(), surname.toLower()).arg(n % 100));
        r.setText(TSchedaPassword::Password, QStringLiteral("Pw%1!<segreta>").arg(n * 7919 % 1000003));
        r.setText(TSchedaPassword::Creazione, dateText(kFirstDate.addDays(-365 + i % 365)));
        r.setText(TSchedaPassword::Scadenza, dateText(kFirstDate.addDays(n * 7919 % 1096)));
        r.setText(TSchedaPassword::Domanda, pick(kQuestions, n / 11));
        r.setText(TSchedaPassword::Risposta, pick(kAnswers, n / 11));
        r.setText(TSchedaPassword::Intestatario, first + u' ' + surname);
        r.setText(TSchedaPassword::CodFisc, taxCode(n));
        r.setText(TSchedaPassword::Email, QStringLiteral("%1.%2@posta.it").arg(first.toLower(), surname.toLower()));
        r.setText(TSchedaPassword::Tel, QStringLiteral("+39 051 %1").arg(2000000 + i));
        return r;
    });
}

struct Memory
{
    double shown = 0, peak = 0, after = 0, closed = 0;
    bool peakKnown = false;
};

struct Run
{
    double showMs = 0, exportMs = 0;
    qint64 exportBytes = 0;
};

// A slow run that ended somewhere else would pass for a real one: the two questions, in order,
// and nothing opened.
void expectTheTwoQuestions()
{
    const QList<ShownBox> &boxes = MessageRecorder::shown();
    if (boxes.size() != 2 || boxes[0].kind != BoxKind::Confirmation || boxes[1].kind != BoxKind::Confirmation
        || !boxes[1].text.startsWith(QStringLiteral("Le schede in archivio sono state esportate")))
        qFatal("export: unexpected boxes (%lld, first: %s)", qlonglong(boxes.size()),
               boxes.isEmpty() ? "none" : qPrintable(boxes.front().text));
    if (!OpenSeam::opened().isEmpty())
        qFatal("export: the file was opened after a No");
}

// One run on a fresh screen: the grid filled by showing it, then the export command with a Yes
// to the first question and a No to the second.
Run exportRun(TfrmArchivioPassword *editor, const QString &archive, const QString &exported, Memory *memory)
{
    MessageRecorder::shown().clear();
    OpenSeam::opened().clear();
    QFile::remove(exported);
    Run run;
    auto screen = std::make_unique<TfrmExpPassword>(editor);
    screen->archive = archive;  // as the editor gives it its open archive

    QElapsedTimer timer;
    timer.start();
    screen->show();
    QCoreApplication::processEvents();
    run.showMs = timer.nsecsElapsed() / 1e6;
    if (screen->rowCount() != kRecords || !screen->isVisible())
        qFatal("grid: %d rows", screen->rowCount());
    if (memory) {
        memory->shown = statusMB("VmRSS");
        memory->peakKnown = resetPeak();
    }

    MessageRecorder::queueAnswer(true);
    MessageRecorder::queueAnswer(false);
    FileChooserSeam::queueAnswer(exported);
    timer.restart();
    screen->cmdEsportaClick();
    run.exportMs = timer.nsecsElapsed() / 1e6;
    expectTheTwoQuestions();
    if (memory) {
        memory->after = statusMB("VmRSS");
        memory->peak = memory->peakKnown ? statusMB("VmHWM") : 0;
    }
    run.exportBytes = QFileInfo(exported).size();
    if (run.exportBytes <= 0)
        qFatal("export: no file at %s", qPrintable(exported));

    screen->reject();
    screen.reset();
    QCoreApplication::processEvents();
    if (memory)
        memory->closed = statusMB("VmRSS");
    return run;
}

// The file is what the grid showed: one header row and one row per record, no note.
void checkExport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    const qsizetype rows = bytes.count("<tr>");
    if (rows != kRecords + 1)
        qFatal("export: %lld rows", qlonglong(rows));
    if (bytes.contains(kNoteSentence.left(40).toLatin1()))
        qFatal("export: the note was exported");
    if (!bytes.contains("<td style=\"text-align: left;\">Rossi &amp; Figli S.n.c.</td>"))
        qFatal("export: an escaped cell is missing");
}
}

int main(int argc, char **argv)
{
    Banco banco(argc, argv);
    QTemporaryDir &dir = banco.dir;
    QTextStream out(stdout);

    Schermate set(banco.folder);
    TfrmArchivioPassword *editor = set.frmArchivioPassword;
    QCoreApplication::processEvents();

    const QString path = dir.filePath(QStringLiteral("Centomila.vlt"));
    const QString exported = banco.folder.file(kExportName);
    out << "Building the archive (" << kRecords << " records)..." << Qt::endl;
    buildArchive(banco.folder, path);
    set.session.openArchive(path, QStringLiteral("Banco"));
    const qint64 archiveBytes = QFile(path).size();

    // Warm the page cache for everyone.
    qint64 check = 0;
    std::vector<double> cat, raw;
    catMs(path);
    rawReadMs(path, &check);
    const double restMB = statusMB("VmRSS");

    // The warm-up run is the first in a fresh heap, so it gives the memory readings.
    Memory memory;
    const Run first = exportRun(editor, path, exported, &memory);
    checkExport(exported);

    std::vector<double> show, write;
    for (int i = 0; i < kRuns; ++i) {
        const Run run = exportRun(editor, path, exported, nullptr);
        if (run.exportBytes != first.exportBytes)
            qFatal("export: %lld bytes, then %lld", qlonglong(first.exportBytes), qlonglong(run.exportBytes));
        show.push_back(run.showMs);
        write.push_back(run.exportMs);
        cat.push_back(catMs(path));
        raw.push_back(rawReadMs(path, &check));
    }

    // Each run's screen is gone by now: a figure near "screen closed" means nothing piles up.
    const double finalMB = statusMB("VmRSS");

    const double catMedian = median(cat), rawMedian = median(raw);
    const double exportMB = first.exportBytes / 1048576.0;
    const auto minOf = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    const auto maxOf = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };

    out << QStringLiteral("\narchive: %1 records x %2 bytes = %3 GB; export %4 MB; %5 runs after a warm-up\n")
               .arg(kRecords)
               .arg(TSchedaPassword::Size)
               .arg(archiveBytes / 1e9, 0, 'f', 2)
               .arg(exportMB, 0, 'f', 1)
               .arg(kRuns);
    out << QStringLiteral("floor: cat %1 ms (min %2, max %3), in-process 64 KiB reads %4 ms (min %5, max %6)\n\n")
               .arg(catMedian, 0, 'f', 1)
               .arg(minOf(cat), 0, 'f', 1)
               .arg(maxOf(cat), 0, 'f', 1)
               .arg(rawMedian, 0, 'f', 1)
               .arg(minOf(raw), 0, 'f', 1)
               .arg(maxOf(raw), 0, 'f', 1);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("case"), -36)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("min"), 8)
               .arg(QStringLiteral("max"), 8)
               .arg(QStringLiteral("cat ms"), 8)
               .arg(QStringLiteral("x cat"), 6)
               .arg(QStringLiteral("raw ms"), 8)
               .arg(QStringLiteral("x raw"), 6);
    const auto row = [&](const QString &name, const std::vector<double> &times) {
        const double ms = median(times);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(name, -36)
                   .arg(ms, 10, 'f', 1)
                   .arg(minOf(times), 8, 'f', 1)
                   .arg(maxOf(times), 8, 'f', 1)
                   .arg(catMedian, 8, 'f', 1)
                   .arg(ms / catMedian, 6, 'f', 2)
                   .arg(rawMedian, 8, 'f', 1)
                   .arg(ms / rawMedian, 6, 'f', 2);
    };
    row(QStringLiteral("Grid: show + processEvents"), show);
    row(QStringLiteral("Export: cmdEsportaClick"), write);

    const auto growth = [&](double mb) {
        return QStringLiteral("+%1 MB = %2 x export")
            .arg(mb - restMB, 0, 'f', 1)
            .arg((mb - restMB) / exportMB, 0, 'f', 2);
    };
    out << QStringLiteral("\nresident memory (exported file %1 MB):\n").arg(exportMB, 0, 'f', 1);
    out << QStringLiteral("  at rest              %1 MB\n").arg(restMB, 8, 'f', 1);
    out << QStringLiteral("  grid filled, shown   %1 MB  %2\n").arg(memory.shown, 8, 'f', 1).arg(growth(memory.shown));
    if (memory.peakKnown)
        out << QStringLiteral("  peak during export   %1 MB  %2\n")
                   .arg(memory.peak, 8, 'f', 1)
                   .arg(growth(memory.peak));
    else
        out << QStringLiteral("  peak during export   n/a (cannot reset VmHWM)\n");
    out << QStringLiteral("  after export         %1 MB  %2\n").arg(memory.after, 8, 'f', 1).arg(growth(memory.after));
    out << QStringLiteral("  screen closed        %1 MB  %2\n")
               .arg(memory.closed, 8, 'f', 1)
               .arg(growth(memory.closed));
    out << QStringLiteral("  after all %1 runs     %2 MB  %3\n")
               .arg(kRuns + 1)
               .arg(finalMB, 8, 'f', 1)
               .arg(growth(finalMB));
    out << QStringLiteral("(checksum %1)\n").arg(check);
    out.flush();
    return 0;
}
