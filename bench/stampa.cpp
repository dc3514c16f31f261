// Printing: the list summary of 12,500 to 100,000 password lines written as a PDF file, against
// a bare QPdfWriter loop that draws the same lines in the same font at the same places page by
// page and nothing else (no title bar, no footer, no clip, no layout); the peak memory of the
// 100,000-line print; and the time to prepare, and to print to PDF, the two one-page cards.
//
// Each case runs in a child process of its own (this program started again with the case on its
// command line), so the heap one case leaves does not blur the next one's time or memory; the
// parent collects the children's readings and prints the table. Timed runs alternate with runs
// of the bare loop so that both see the same state of the machine.
#include "archives/CredentialCard.h"
#include "archives/PasswordLine.h"
#include "archives/SchedaPassword.h"
#include "contacts/ContactCard.h"
#include "output/ListSummary.h"
#include "output/Report.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "ui/Artwork.h"

#include "Misure.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
using namespace Misure;
// Each count doubles the one before, so the largest is 8 times the smallest, and the growth
// exponent below is taken over that factor.
const int kCounts[] = {12500, 25000, 50000, 100000};
// This count equals the largest list case, so the memory reading matches the biggest timed print.
constexpr int kMemoryCount = 100000;
constexpr int kListRuns = 5;
// Preparing a one-page card is fast, so it runs many more times than the full print to PDF below.
constexpr int kPrepareRuns = 200;
constexpr int kCardPdfRuns = 20;
constexpr int kPdfDpi = 300;          // what the program's own PDF export asks for
// This line height is in template units. Both listGeometry and bareRun use it, so the bare loop
// places its lines on the same pitch as the report.
constexpr double kListLine = 12.822;  // units per line of the list block
// A fixed date gives every prepare the same input, run after run.
const QDate kToday(2024, 7, 1);
const QString kListTitle = QStringLiteral("Riepilogo credenziali in archivio");

// Password lines as the search lists them (143 fixed characters and the expiry date), made by
// the program's own line builder from records of the kind a real archive holds.
QStringList passwordLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    TSchedaPassword r;
    // The multiplier scatters consecutive records across the 1096 days that start here, instead of
    // giving them neighbouring expiry dates.
    const QDate first(2023, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        // Every seventh title is longer than its column, so some lines are cut, as in life.
        r.setText(TSchedaPassword::Titolo,
                  i % 7 ? QStringLiteral("Sito numero %1").arg(n)
                        : QStringLiteral("Portale dei servizi online della Regione, accesso %1").arg(n));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente.%1@posta.it").arg(n));
        r.setText(TSchedaPassword::Intestatario, QStringLiteral("Intestatario %1").arg(n));
        r.setText(TSchedaPassword::Tel, QStringLiteral("051 %1").arg(200000 + i));
        r.setText(TSchedaPassword::Scadenza, dateText(first.addDays(qint64(i) * 7919 % 1096)));
        // The program's own builder makes each line, so the bare loop draws exactly the strings
        // the report prints.
        lines << passwordLine(r);
    }
    for (const QString &line : std::as_const(lines)) {
        // 153 is the 143 fixed characters plus 10 for a dd/mm/yyyy date. A line of any other
        // length stops the run before anything is timed.
        if (line.size() != 153)
            qFatal("a password line of %lld characters", qlonglong(line.size()));
    }
    return lines;
}

// PDF page objects in the file: its own count, not the layout's.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    const QByteArray key("/Type /Page");
    int pages = 0;
    // Matches cannot overlap, so each search resumes just past the previous match.
    for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + key.size())) {
        // At the very end of the file there is no following byte, and that case is treated as a
        // page.
        const char next = at + key.size() < bytes.size() ? bytes.at(at + key.size()) : '\n';
        // A following 's' means the match is "/Type /Pages", the node of the page tree, which is
        // not a page. For example, one "/Type /Pages" and two "/Type /Page" give 2.
        if (next != 's')
            ++pages;
    }
    return pages;
}

struct Phases
{
    // Milliseconds of each phase. Their sum is the "total" the parent compares with the bare loop.
    double fill = 0, prepare = 0, paint = 0;
    double total() const { return fill + prepare + paint; }
    // The page count from the laid-out report, not from the PDF file.
    int pages = 0;
};

// One print of the list as the result screens make it, into a PDF file.
Phases reportRun(const QStringList &lines, const QString &path)
{
    Report::Template report = Report::listSummary();  // built with the screen, not per print
    Phases phases;
    QElapsedTimer timer;
    timer.start();
    // Only filling, preparing and painting are timed. The template is built before the clock
    // starts.
    Report::fillListSummary(report, kListTitle, lines);
    phases.fill = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const Report::Prepared prepared = report.prepare(kToday);
    phases.prepare = timer.nsecsElapsed() / 1e6;
    timer.restart();
    {
        QPdfWriter writer(path);
        writer.setResolution(kPdfDpi);
        ReportOutput::paint(prepared, &writer);
    }
    phases.paint = timer.nsecsElapsed() / 1e6;
    // This count is later set against pdfPages, which counts the pages actually in the file.
    phases.pages = int(prepared.pages.size());
    return phases;
}

// Where the template puts the list: the lines of the first page start under the title bar,
// those of the next pages at the top of the printable area.
struct ListGeometry
{
    QPageLayout page;
    // These values are in template units. bareRun scales them to device units.
    double left = 0, width = 0, firstTop = 0;
    int firstPageLines = 0, pageLines = 0;
};

ListGeometry listGeometry()
{
    Report::Template report = Report::listSummary();
    const double height = report.printableSize().height();
    const Report::Object &block = report.findObject(QStringLiteral("txtRiepilogo"));
    ListGeometry g;
    // A4, in the template's orientation and millimetre margins, so the bare PDF gets the same page
    // as the report.
    g.page = QPageLayout(QPageSize(QPageSize::A4), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                         report.marginsMm, QPageLayout::Millimeter);
    g.left = block.rect.left();
    g.width = block.rect.width();
    // The first page's lines begin below the title bar, at the list block's own top offset.
    g.firstTop = report.findObject(QStringLiteral("ReportTitle")).rect.height() + block.rect.top();
    // The small epsilon makes a quotient that falls a hair under a whole number, through rounding,
    // still count that line.
    g.firstPageLines = int(std::floor((height - g.firstTop) / kListLine + 1e-9));
    // Later pages have no title bar, so their lines fill the whole printable height from its top.
    g.pageLines = int(std::floor(height / kListLine + 1e-9));
    return g;
}

// The floor: the same lines, font and places on the same pages, straight onto the writer.
double bareRun(const QStringList &lines, const ListGeometry &g, const QString &path, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    {
        // The painter is declared after the writer, so it is destroyed first and ends the
        // painting. Then the writer finishes the file, both before the timer is read.
        QPdfWriter writer(path);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(g.page);
        QPainter painter(&writer);
        QFont font = uiFont(QStringLiteral("Courier New"), 10);
        // The font's size is set to 8 points after uiFont returns it.
        font.setPointSizeF(8);
        painter.setFont(font);
        // Template units are taken as 1/96 inch. At 300 dpi, one line of 12.822 units becomes
        // about 40.07 device units.
        const double scale = writer.logicalDpiX() / 96.0;
        const QFontMetricsF metrics(font, &writer);
        const double lineHeight = kListLine * scale;
        // The text sits centred in its row: half of the spare height above, then the ascent down
        // to the baseline.
        const double baseline = (lineHeight - metrics.height()) / 2 + metrics.ascent();  // centred in its row
        const double left = g.left * scale;
        double top = g.firstTop * scale;
        // room is the number of lines that fit on the current page, and onPage is how many have
        // been drawn there.
        int room = g.firstPageLines, onPage = 0;
        *pages = 1;
        for (const QString &line : lines) {
            // A new page starts only when a line still has to be drawn, so a full last page never
            // adds an empty one.
            if (onPage == room) {
                writer.newPage();
                ++*pages;
                // Later pages start at the top of the printable area, as in listGeometry.
                top = 0;
                room = g.pageLines;
                onPage = 0;
            }
            painter.drawText(QPointF(left, top + onPage * lineHeight + baseline), line);
            ++onPage;
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

QTextStream &out()
{
    // A single stream over stdout is shared by the child's readings and the parent's table. Each
    // child flushes it before returning, so the parent reads every line.
    static QTextStream stream(stdout);
    return stream;
}

// A reading handed to the parent: "@key value".
void report(const QString &key, double value) { out() << '@' << key << ' ' << QString::number(value, 'g', 10) << '\n'; }

// Child: the list summary of `count` lines, kListRuns times, each followed by the bare loop.
int listCase(int count)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QStringList lines = passwordLines(count);
    const ListGeometry geometry = listGeometry();
    const QString reportPdf = dir.filePath(QStringLiteral("Riepilogo.pdf"));
    const QString barePdf = dir.filePath(QStringLiteral("Nudo.pdf"));
    int barePages = 0;
    // This first pair is not timed and warms what the timed runs would otherwise pay for once.
    reportRun(lines, reportPdf);  // warm-up: fonts, glyph caches, allocator
    bareRun(lines, geometry, barePdf, &barePages);
    std::vector<double> fill, prepare, paint, total, bare;
    Phases last;
    for (int i = 0; i < kListRuns; ++i) {
        last = reportRun(lines, reportPdf);
        fill.push_back(last.fill);
        prepare.push_back(last.prepare);
        paint.push_back(last.paint);
        total.push_back(last.total());
        // Each report run is followed by a bare run, so both see the same state of the machine.
        bare.push_back(bareRun(lines, geometry, barePdf, &barePages));
    }
    report(QStringLiteral("total"), median(total));
    report(QStringLiteral("fill"), median(fill));
    report(QStringLiteral("prepare"), median(prepare));
    report(QStringLiteral("paint"), median(paint));
    report(QStringLiteral("bare"), median(bare));
    report(QStringLiteral("bareMin"), *std::min_element(bare.begin(), bare.end()));
    report(QStringLiteral("bareMax"), *std::max_element(bare.begin(), bare.end()));
    report(QStringLiteral("totalMin"), *std::min_element(total.begin(), total.end()));
    report(QStringLiteral("totalMax"), *std::max_element(total.begin(), total.end()));
    // Pages are taken from the last run. Every run prints the same lines, so any run would do.
    report(QStringLiteral("pages"), last.pages);
    report(QStringLiteral("pdfPages"), pdfPages(reportPdf));
    report(QStringLiteral("barePages"), barePages);
    report(QStringLiteral("bytes"), double(QFile(reportPdf).size()));
    report(QStringLiteral("bareBytes"), double(QFile(barePdf).size()));
    return 0;
}

// Child: resident memory around one print of `count` lines in a fresh process, by the report
// or, for comparison, by the bare loop.
int memoryCase(int count, bool bare)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    // Pending events are handled before the resting reading, so startup work does not land in
    // later readings.
    QCoreApplication::processEvents();
    report(QStringLiteral("rest"), statusMB("VmRSS"));
    // The lines and geometry are read separately, so "withLines" minus "rest" is what the lines
    // themselves take.
    const QStringList lines = passwordLines(count);  // what the result screen holds anyway
    const ListGeometry geometry = listGeometry();
    report(QStringLiteral("withLines"), statusMB("VmRSS"));
    // The parent reads this flag to tell whether the peak covers only the print or the whole
    // process.
    report(QStringLiteral("peakReset"), resetPeak() ? 1 : 0);
    const QString path = dir.filePath(QStringLiteral("Stampa.pdf"));
    if (bare) {
        int pages = 0;
        bareRun(lines, geometry, path, &pages);
    } else {
        Report::Template summary = Report::listSummary();
        Report::fillListSummary(summary, kListTitle, lines);
        {
            const Report::Prepared prepared = summary.prepare(kToday);
            report(QStringLiteral("prepared"), statusMB("VmRSS"));
            QPdfWriter writer(path);
            writer.setResolution(kPdfDpi);
            ReportOutput::paint(prepared, &writer);
        }
    }
    // VmHWM is the highest resident size reached, so it captures the peak of the print and not
    // only where memory ends up.
    report(QStringLiteral("peak"), statusMB("VmHWM"));
    report(QStringLiteral("after"), statusMB("VmRSS"));
    report(QStringLiteral("bytes"), double(QFile(path).size()));
    return 0;
}

// What a contact editor holds when the card is printed: every field filled, some long.
TSchedaContatto contactRecord()
{
    using C = TSchedaContatto;
    // Every field gets a value, and several are long, so the card is printed fully filled.
    const std::pair<C::Campo, QString> texts[] = {
        {C::Cliente, QStringLiteral("Bianchi Maria Grazia")},
        {C::DataNasc, QStringLiteral("14/03/1968")},
        {C::ComuneNasc, QStringLiteral("San Giovanni in Persiceto")},
        {C::ProvNasc, QStringLiteral("BO")},
        {C::Sesso, QStringLiteral("F")},
        {C::Recapito, QStringLiteral("Cellulare")},
        {C::IndirizzoRes, QStringLiteral("Via Giuseppe Mazzini 128, scala B, interno 7")},
        {C::ComuneRes, QStringLiteral("Casalecchio di Reno")},
        {C::ProvRes, QStringLiteral("BO")},
        {C::Estremi, QStringLiteral("Bonifico bancario a 30 giorni data fattura")},
        {C::TelCasa, QStringLiteral("051 6134587")},
        {C::TelUff, QStringLiteral("051 4209931 int. 214")},
        {C::TelCel, QStringLiteral("347 5512098")},
        {C::Fax, QStringLiteral("maria.bianchi@pec.studiobianchi.it")},
        {C::Email, QStringLiteral("maria.bianchi@studiobianchi.it")},
        {C::CodFisc, QStringLiteral("BNCMGR68C54H945Q")},
        {C::PartitaIva, QStringLiteral("02841561207")},
        {C::Carta, QStringLiteral("4532 7788 1290 3345")},
        {C::ScadeCarta, QStringLiteral("09/27")},
        {C::Iban, QStringLiteral("IT60X0542811101000000123456")},
        {C::Documento, QStringLiteral("Carta d'identità CA12345BX, Comune di Casalecchio, 2021")},
        {C::Occupazione, QStringLiteral("Commercialista")},
        {C::Titoli, QStringLiteral("Dottore commercialista, revisore legale")},
        {C::Prodotti, QStringLiteral("Contabilità ordinaria, dichiarazioni, consulenza societaria")},
        {C::Zona, QStringLiteral("Bologna ovest")},
        {C::Questioni, QStringLiteral("Attende il preventivo per il rinnovo del contratto annuale")},
        {C::Note, QStringLiteral("Preferisce essere contattata al mattino; segretaria: sig.ra Rossi")},
    };
    C record;
    for (const auto &[field, text] : texts)
        record.setText(field, text);
    return record;
}

// What the password editor holds: both memos of several lines, the notes long enough to wrap.
TSchedaPassword credentialRecord()
{
    using P = TSchedaPassword;
    P t;
    t.setText(P::Titolo, QStringLiteral("Portale dei servizi online della Regione Emilia-Romagna"));
    t.setText(P::URL, QStringLiteral("https://servizi.regione.emilia-romagna.it/area-riservata/accesso?lang=it"));
    t.setText(P::Proprietario, QStringLiteral("Regione Emilia-Romagna - Direzione generale risorse"));
    QStringList used;
    for (int i = 0; i < 14; ++i)
        used << QStringLiteral("Pw%1!Reg%2#%3").arg(2011 + i).arg(i * 37 % 100, 2, 10, QChar('0')).arg(QChar('A' + i));
    // The entries are joined with CRLF, so the memo holds 14 lines.
    t.setText(P::Utilizzate, used.join(QStringLiteral("\r\n")));
    const QString paragraph = QStringLiteral(
        "Accesso condiviso con l'ufficio amministrazione; cambiare la password ogni novanta giorni e annotare qui "
        "la data del cambio. In caso di blocco chiamare l'assistenza al numero verde indicato nella pagina di accesso.");
    QStringList notes;
    for (int i = 0; i < 8; ++i)
        notes << QStringLiteral("%1. ").arg(i + 1) + paragraph << QString();
    t.setText(P::Note, notes.join(QStringLiteral("\r\n")));
    t.setText(P::Domanda, QStringLiteral("Nome del primo animale domestico"));
    t.setText(P::Risposta, QStringLiteral("Fido"));
    t.setText(P::Utente, QStringLiteral("maria.bianchi@studiobianchi.it"));
    t.setText(P::Password, QStringLiteral("Xq7!rT9#kLm2"));
    t.setText(P::Creazione, QStringLiteral("02/01/2024"));
    t.setText(P::Scadenza, QStringLiteral("01/04/2024"));
    t.setText(P::Descrizione, QStringLiteral("Area riservata per le pratiche e i contributi delle imprese clienti"));
    t.setText(P::Intestatario, QStringLiteral("Studio Bianchi Commercialisti Associati"));
    t.setText(P::Tel, QStringLiteral("051 4209931"));
    t.setText(P::Email, QStringLiteral("segreteria@studiobianchi.it"));
    return t;
}

// fill + prepare (kPrepareRuns), then fill + prepare + paint into a PDF (kCardPdfRuns).
void cardCase(const QString &key, const std::function<void()> &fill, const Report::Template &card, const QString &path)
{
    // The writer is local to the lambda, so the PDF file is finished when each call returns.
    const auto print = [&] {
        fill();
        const Report::Prepared prepared = card.prepare(kToday);
        QPdfWriter writer(path);
        writer.setResolution(kPdfDpi);
        ReportOutput::paint(prepared, &writer);
    };
    // This untimed print covers the one-off costs of fonts and of decoding the logo.
    print();  // warm-up: fonts and the logo's decoder
    std::vector<double> prepare, pdf;
    QElapsedTimer timer;
    for (int i = 0; i < kPrepareRuns; ++i) {
        // The same timer is restarted for each run, and filling is timed together with preparing.
        timer.start();
        fill();
        const Report::Prepared prepared = card.prepare(kToday);
        prepare.push_back(timer.nsecsElapsed() / 1e6);
        // Any card that prepares to more than one page stops the child, so the parent sees it
        // fail.
        if (prepared.pages.size() != 1)
            qFatal("%s: %zu pages", qPrintable(key), prepared.pages.size());
    }
    for (int i = 0; i < kCardPdfRuns; ++i) {
        timer.start();
        print();
        pdf.push_back(timer.nsecsElapsed() / 1e6);
    }
    report(key + QStringLiteral("Prepare"), median(prepare));
    report(key + QStringLiteral("PrepareMax"), *std::max_element(prepare.begin(), prepare.end()));
    report(key + QStringLiteral("Pdf"), median(pdf));
    // This extra prepare is outside the timing and only counts what the one page holds.
    report(key + QStringLiteral("Items"), double(card.prepare(kToday).pages.front().items.size()));
    report(key + QStringLiteral("PdfPages"), pdfPages(path));
}

int cardsCase()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    // The logo as the contact editor puts it in its card.
    Report::Template contact = Report::contactCard();
    // The logo is encoded as PNG into memory and stored on the card's image object, so each print
    // decodes it again.
    QBuffer logo;
    logo.open(QIODevice::WriteOnly);
    Artwork::icon(Artwork::Icon::Logo, 160).save(&logo, "PNG");
    contact.findObject(QStringLiteral("imgLogo")).png = logo.data();
    const TSchedaContatto contactFields = contactRecord();
    // A fixed moment, so every fill writes the same date and time on the card.
    const QDateTime now(kToday, QTime(10, 30));
    cardCase(
        QStringLiteral("contact"), [&] { Report::fillContactCard(contact, contactFields, true, now); }, contact,
        dir.filePath(QStringLiteral("Contatto.pdf")));

    Report::Template credential = Report::credentialCard();
    const TSchedaPassword credentialFields = credentialRecord();
    cardCase(
        QStringLiteral("credential"),
        [&] {
            // Orientation is reset before each fill, so every run starts from the same template
            // state.
            credential.landscape = false;
            Report::fillCredentialCard(credential, QStringLiteral("Ufficio amministrazione"), credentialFields);
        },
        credential, dir.filePath(QStringLiteral("Credenziali.pdf")));
    return 0;
}

// Parent: runs this program again on one case and gathers its readings.
QHash<QString, double> runChild(const QStringList &arguments)
{
    QProcess child;
    // The child's errors pass straight through to the parent's stderr. Only stdout is collected.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The parent waits with no time limit. A crash or a non-zero exit ends the parent as well.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the case %s failed", qPrintable(arguments.join(u' ')));
    QHash<QString, double> readings;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        // Only lines starting with '@' are readings. Anything else the child prints is skipped.
        if (!line.startsWith('@'))
            continue;
        const QList<QByteArray> parts = line.mid(1).split(' ');
        // A line without a value gives an empty field, which is stored as 0.
        readings.insert(QString::fromLatin1(parts.value(0)), parts.value(1).toDouble());
    }
    return readings;
}

QString yesNo(bool met) { return met ? QStringLiteral("met") : QStringLiteral("NOT met"); }
}

int main(int argc, char **argv)
{
    // The offscreen platform is chosen before QApplication starts, unless the environment already
    // names a platform, so the program needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    // With a case on the command line, the program runs as a child: it runs that one case and
    // returns.
    if (args.size() >= 2) {
        const QString &which = args.at(1);
        const int count = args.value(2).toInt();
        int rc = 1;
        // List and memory cases need a positive count. A missing or non-numeric count, or an
        // unknown case, prints the usage and returns 1.
        if (which == QLatin1String("--list") && count > 0)
            rc = listCase(count);
        else if (which == QLatin1String("--memory") && count > 0)
            rc = memoryCase(count, false);
        else if (which == QLatin1String("--memory-bare") && count > 0)
            rc = memoryCase(count, true);
        else if (which == QLatin1String("--cards"))
            rc = cardsCase();
        else
            qWarning("usage: stampa [--list N | --memory N | --memory-bare N | --cards]");
        out().flush();
        return rc;
    }

    QTextStream &o = out();
    o << "Each case runs in a fresh child process; " << kListRuns << " runs after a warm-up, each followed by a "
      << "run of the bare loop; PDF at " << kPdfDpi << " dpi, landscape A4, margins 10 mm." << Qt::endl;

    struct Row
    {
        int count;
        QHash<QString, double> r;
    };
    std::vector<Row> rows;
    for (int count : kCounts) {
        o << "  list summary, " << count << " lines..." << Qt::endl;
        // Each count runs in its own child process, one after another, so no case shares a heap
        // with another.
        rows.push_back({count, runChild({QStringLiteral("--list"), QString::number(count)})});
    }
    o << "  memory, " << kMemoryCount << " lines..." << Qt::endl;
    const QHash<QString, double> memory = runChild({QStringLiteral("--memory"), QString::number(kMemoryCount)});
    const QHash<QString, double> memoryBare = runChild(
        {QStringLiteral("--memory-bare"), QString::number(kMemoryCount)});
    o << "  cards..." << Qt::endl;
    const QHash<QString, double> cards = runChild({QStringLiteral("--cards")});

    o << "\n1. List summary to PDF: fillListSummary + prepare + ReportOutput::paint, against the bare loop\n";
    o << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
             .arg(QStringLiteral("lines"), 7)
             .arg(QStringLiteral("pages"), 6)
             .arg(QStringLiteral("total ms"), 9)
             .arg(QStringLiteral("fill"), 6)
             .arg(QStringLiteral("prepare"), 8)
             .arg(QStringLiteral("paint"), 8)
             .arg(QStringLiteral("bare ms"), 8)
             .arg(QStringLiteral("x bare"), 7)
             .arg(QStringLiteral("lines/ms"), 9)
             .arg(QStringLiteral("ms/1k"), 7)
             .arg(QStringLiteral("bare ms/1k"), 10);
    // The minimums start far above any real value, so the first row always replaces them.
    double worstRatio = 0, minPer1k = 1e300, maxPer1k = 0, minBarePer1k = 1e300, maxBarePer1k = 0;
    for (const Row &row : rows) {
        const QHash<QString, double> &r = row.r;
        // This ratio uses the medians of the child's runs. For example, a total of 900 ms against
        // a bare 600 ms gives 1.50, exactly the goal.
        const double ratio = r["total"] / r["bare"];
        // For example, 100,000 lines in 8,000 ms gives 80 ms per 1,000 lines.
        const double per1k = r["total"] / row.count * 1000;
        const double barePer1k = r["bare"] / row.count * 1000;
        worstRatio = std::max(worstRatio, ratio);
        minPer1k = std::min(minPer1k, per1k);
        maxPer1k = std::max(maxPer1k, per1k);
        minBarePer1k = std::min(minBarePer1k, barePer1k);
        maxBarePer1k = std::max(maxBarePer1k, barePer1k);
        o << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                 .arg(row.count, 7)
                 .arg(int(r["pages"]), 6)
                 .arg(r["total"], 9, 'f', 1)
                 .arg(r["fill"], 6, 'f', 2)
                 .arg(r["prepare"], 8, 'f', 1)
                 .arg(r["paint"], 8, 'f', 1)
                 .arg(r["bare"], 8, 'f', 1)
                 .arg(ratio, 7, 'f', 2)
                 .arg(row.count / r["total"], 9, 'f', 1)
                 .arg(per1k, 7, 'f', 2)
                 .arg(barePer1k, 10, 'f', 2);
    }
    o << "spread of the runs (min-max ms):";
    for (const Row &row : rows)
        o << QStringLiteral(" %1: report %2-%3, bare %4-%5;")
                 .arg(row.count)
                 .arg(row.r["totalMin"], 0, 'f', 0)
                 .arg(row.r["totalMax"], 0, 'f', 0)
                 .arg(row.r["bareMin"], 0, 'f', 0)
                 .arg(row.r["bareMax"], 0, 'f', 0);
    o << '\n';
    // The goal applies to the worst count, not to an average over the counts.
    o << QStringLiteral("worst ratio to the bare loop: %1 (goal at most 1.5): %2\n")
             .arg(worstRatio, 0, 'f', 2)
             .arg(yesNo(worstRatio <= 1.5));
    // The time per 1,000 lines is called linear when its largest value is at most 1.25 times its
    // smallest.
    o << QStringLiteral("ms per 1,000 lines: %1 to %2, largest/smallest %3 (bare loop %4 to %5, %6): %7\n")
             .arg(minPer1k, 0, 'f', 2)
             .arg(maxPer1k, 0, 'f', 2)
             .arg(maxPer1k / minPer1k, 0, 'f', 2)
             .arg(minBarePer1k, 0, 'f', 2)
             .arg(maxBarePer1k, 0, 'f', 2)
             .arg(maxBarePer1k / minBarePer1k, 0, 'f', 2)
             .arg(maxPer1k / minPer1k <= 1.25 ? QStringLiteral("linear (within 25 %)") : QStringLiteral("NOT linear"));
    const Row &smallest = rows.front();
    const Row &largest = rows.back();
    // The slope on log-log axes from the smallest case to the largest: 1 is linear, 2 quadratic.
    const auto growth = [&](const char *key) {
        // For example, going from 12,500 to 100,000 lines is a factor of 8. A time that goes from
        // 100 ms to 800 ms gives 1, and one that goes to 6,400 ms gives 2.
        return std::log(largest.r[QString::fromLatin1(key)] / smallest.r[QString::fromLatin1(key)])
               / std::log(double(largest.count) / smallest.count);
    };
    o << QStringLiteral("growth exponent from %1 to %2 lines (1 = linear, 2 = quadratic): total %3, prepare %4, "
                        "paint %5, bare loop %6\n")
             .arg(smallest.count)
             .arg(largest.count)
             .arg(growth("total"), 0, 'f', 2)
             .arg(growth("prepare"), 0, 'f', 2)
             .arg(growth("paint"), 0, 'f', 2)
             .arg(growth("bare"), 0, 'f', 2);
    o << QStringLiteral(
             "pages of the %1-line PDF: %2 laid out, %3 page objects in the file (%4 MB); bare loop %5 pages (%6 MB)\n")
             .arg(largest.count)
             .arg(int(largest.r["pages"]))
             .arg(int(largest.r["pdfPages"]))
             .arg(largest.r["bytes"] / 1e6, 0, 'f', 1)
             .arg(int(largest.r["barePages"]))
             .arg(largest.r["bareBytes"] / 1e6, 0, 'f', 1);

    o << QStringLiteral("\n2. Resident memory printing %1 lines (fresh process; peak %2)\n")
             .arg(kMemoryCount)
             .arg(memory["peakReset"] > 0 ? QStringLiteral("restarted just before the print")
                                          : QStringLiteral("since the process started"));
    o << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
             .arg(QStringLiteral("case"), -8)
             .arg(QStringLiteral("rest MB"), 8)
             .arg(QStringLiteral("+lines"), 8)
             .arg(QStringLiteral("prepared"), 9)
             .arg(QStringLiteral("VmHWM"), 8)
             .arg(QStringLiteral("after"), 8)
             .arg(QStringLiteral("peak-rest"), 10);
    for (const auto &[name, m] :
         {std::pair{QStringLiteral("report"), memory}, std::pair{QStringLiteral("bare"), memoryBare}}) {
        o << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                 .arg(name, -8)
                 .arg(m["rest"], 8, 'f', 1)
                 .arg(m["withLines"], 8, 'f', 1)
                 .arg(m.contains(QStringLiteral("prepared")) ? QString::number(m["prepared"], 'f', 1)
                                                             : QStringLiteral("-"),
                      9)
                 .arg(m["peak"], 8, 'f', 1)
                 .arg(m["after"], 8, 'f', 1)
                 .arg(m["peak"] - m["rest"], 10, 'f', 1);
    }
    // The peak is measured from the program at rest, so it includes the lines themselves, whose
    // share is shown at the end of the line.
    const double above = memory["peak"] - memory["rest"];
    o << QStringLiteral(
             "peak above the program at rest: %1 MB (goal under 300 MB): %2; of which the lines themselves %3 MB\n")
             .arg(above, 0, 'f', 1)
             .arg(yesNo(above < 300))
             .arg(memory["withLines"] - memory["rest"], 0, 'f', 1);

    o << QStringLiteral(
             "\n3. One-page cards: fill + prepare (median of %1) and fill + prepare + paint to PDF (median of %2)\n")
             .arg(kPrepareRuns)
             .arg(kCardPdfRuns);
    o << QStringLiteral("%1 %2 %3 %4 %5\n")
             .arg(QStringLiteral("card"), -12)
             .arg(QStringLiteral("items"), 6)
             .arg(QStringLiteral("prepare ms"), 11)
             .arg(QStringLiteral("(max)"), 8)
             .arg(QStringLiteral("to PDF ms"), 10);
    bool cardsMet = true;
    // The first name is the key prefix of the child's readings. The second is the name printed in
    // the table.
    for (const auto &[key, name] : {std::pair{QStringLiteral("contact"), QStringLiteral("contatto")},
                                    std::pair{QStringLiteral("credential"), QStringLiteral("credenziali")}}) {
        // Only the median prepare time counts toward the goal, and both cards must meet it.
        cardsMet = cardsMet && cards[key + QStringLiteral("Prepare")] < 50;
        // A note is printed only for a card whose PDF does not hold exactly one page object.
        if (cards[key + QStringLiteral("PdfPages")] != 1)
            o << "  (" << name << ": " << cards[key + QStringLiteral("PdfPages")] << " pages in its PDF)\n";
        o << QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(name, -12)
                 .arg(int(cards[key + QStringLiteral("Items")]), 6)
                 .arg(cards[key + QStringLiteral("Prepare")], 11, 'f', 3)
                 .arg(cards[key + QStringLiteral("PrepareMax")], 8, 'f', 3)
                 .arg(cards[key + QStringLiteral("Pdf")], 10, 'f', 1);
    }
    o << QStringLiteral("fill + prepare under 50 ms: %1\n").arg(yesNo(cardsMet));
    o.flush();
    return 0;
}
