/*
 * Builds and fills the list-summary report and the recovery-code card. The list summary has three
 * bands: a title bar, a master band holding one monospaced block, and a footer. fillListSummary
 * sizes the block to its lines so the master band can split over pages line by line. The recovery
 * card's objects sit outside any band, so the layout places them at the top of the page.
 */
#include "output/ListSummary.h"

namespace Report {
namespace {
constexpr Argb kSlateGrey = 0xFF708090;
constexpr Argb kWhite = 0xFFFFFFFF;
// fillListSummary makes the block lines times this tall. The layout divides the block's height by
// its line count, so each line gets exactly this height and page breaks fall between lines.
constexpr double kListLine = 12.822;  // units per line of the list block

Object text(const QString &name, const QRectF &rect, const TextStyle &style, const QString &design = {})
{
    Object object;
    object.name = name;
    object.kind = Kind::Text;
    object.rect = rect;
    object.style = style;
    object.setText(design);
    return object;
}

Object band(const QString &name, BandKind kind, double height, std::vector<Object> children)
{
    Object object;
    object.name = name;
    object.kind = Kind::Band;
    object.band = kind;
    object.rect = QRectF(0, 0, mm(277), height);
    object.children = std::move(children);
    return object;
}
}

Template listSummary()
{
    Template report;
    report.name = QStringLiteral("Riepilogo dati");
    report.landscape = true;
    const TextStyle bar{QStringLiteral("Verdana"), 9, true, kWhite, kSlateGrey, Align::Centre, true};
    TextStyle footer = bar;
    footer.points = 8;
    const TextStyle list{QStringLiteral("Courier New"), 8, false, 0xFF000000, std::nullopt, Align::Left, false};

    report.objects.push_back(band(
        QStringLiteral("ReportTitle"), BandKind::Title, mm(8),
        {text(QStringLiteral("txtTitolo"), QRectF(mm(2), mm(1), mm(273), mm(5)), bar, QStringLiteral("Riepilogo"))}));
    Object master = band(QStringLiteral("MasterData"), BandKind::MasterData, mm(28),
                         {text(QStringLiteral("txtRiepilogo"), QRectF(mm(3), 0, mm(273), mm(27)), list)});
    // Lets the layout carry the block's lines onto the following pages instead of moving the whole
    // band to a new page.
    master.maySplit = true;
    report.objects.push_back(master);
    Object date = text(QStringLiteral("txtPagina"), QRectF(mm(3), mm(2), mm(272), mm(5)), footer,
                       QStringLiteral("Stampa eseguita in data [DATE]"));
    // With expressions on, [DATE] becomes the print day as dd/MM/yyyy. Other text prints as typed.
    date.expressions = true;
    report.objects.push_back(band(QStringLiteral("Footer"), BandKind::Footer, mm(8), {date}));
    return report;
}

void fillListSummary(Template &report, const QString &title, const QStringList &lines)
{
    report.findObject(QStringLiteral("txtTitolo")).setText(title);
    Object &block = report.findObject(QStringLiteral("txtRiepilogo"));
    block.lines = lines;
    // For example, 100 lines make the block 1282.2 tall and the band 1292.2. An empty list gives a
    // block of 0 and a band of 10.
    block.setHeight(lines.size() * kListLine);
    report.findObject(QStringLiteral("MasterData")).setHeight(block.rect.height() + 10);
}

Template recoveryCodeCard()
{
    Template report;
    report.name = QStringLiteral("Codice di recupero");
    // The frame and the heading have no name, so they are never filled.
    Object frame;
    frame.kind = Kind::Box;
    frame.rect = QRectF(0, 0, mm(190), mm(66));
    report.objects.push_back(frame);

    const TextStyle heading{QStringLiteral("Verdana"), 14, true, 0xFF000000, std::nullopt, Align::Centre, true};
    TextStyle code{QStringLiteral("Courier New"), 16, true, 0xFF000000, 0xFFF0EFEE, Align::Centre, true};
    const TextStyle advice{QStringLiteral("Verdana"), 9, false, 0xFF000000, std::nullopt, Align::Centre, true, true};
    TextStyle date = advice;
    date.points = 8;
    report.objects.push_back(
        text({}, QRectF(mm(5), mm(4), mm(180), mm(9)), heading, QStringLiteral("Chiavaro - Codice di recupero")));
    report.objects.push_back(text(QStringLiteral("txtCodice"), QRectF(mm(5), mm(17), mm(180), mm(14)), code));
    report.objects.push_back(text(QStringLiteral("txtAvviso"), QRectF(mm(5), mm(35), mm(180), mm(16)), advice));
    Object printed = text({}, QRectF(mm(5), mm(55), mm(180), mm(6)), date, QStringLiteral("Stampato in data [DATE]"));
    printed.expressions = true;
    report.objects.push_back(printed);
    return report;
}

void fillRecoveryCodeCard(Template &report, const QString &code, const QString &advice)
{
    report.findObject(QStringLiteral("txtCodice")).setText(code);
    report.findObject(QStringLiteral("txtAvviso")).setText(advice);
}

}
