#include "archives/CredentialCard.h"

#include "output/Carta.h"

namespace Report {
namespace {
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kCornflower = 0xFF6495ED;
constexpr Argb kBeige = 0xFFF5F5DC;
constexpr Argb kLightYellow = 0xFFFFFFE0;
constexpr double kBar = 5.8;   // height of a heading bar, mm
constexpr double kLine = 3.8;  // height of a one-line text, mm

QRectF area(double left, double top, double width, double height)
{
    return QRectF(mm(left), mm(top), mm(width), mm(height));
}

TextStyle style(double points, bool bold, Argb colour)
{
    TextStyle s;
    s.points = points;
    s.bold = bold;
    s.colour = colour;
    s.centredVertically = true;
    return s;
}

Object text(const QString &name, const QRectF &rect, const TextStyle &style, const QString &design = {})
{
    Object object;
    object.name = name;
    object.rect = rect;
    object.style = style;
    object.lines = QStringList{design};
    return object;
}

using P = TSchedaPassword;

// A field's caption and its value on the card, where its row's objects stand.
Object captionOf(P::Campo field, const QRectF &rect, const TextStyle &style)
{
    const CampoStampato &printed = P::campo(field).printed;
    return text(cardCaption(printed.row), rect, style, QString::fromUtf8(printed.caption));
}
Object valueOf(P::Campo field, const QRectF &rect, const TextStyle &style, const QString &design)
{
    return text(cardValue(P::campo(field).printed.row), rect, style, design);
}

Object box(const QRectF &rect, Argb fill)
{
    Object object;
    object.kind = Kind::Box;
    object.rect = rect;
    object.colour = fill;  // a band of colour, no frame of its own
    object.fill = fill;
    return object;
}

// The heading bar of a section and the beige area under it, right under the bar or, for the
// bands at the foot of the card, from areaTop.
void section(std::vector<Object> &objects, double left, double top, double width, double areaHeight, double areaTop = 0)
{
    objects.push_back(box(area(left, top, width, kBar), kCornflower));
    objects.push_back(box(area(left, areaTop > 0 ? areaTop : top + kBar, width, areaHeight), kBeige));
}

// A memo: as many lines as the user wrote, wrapped inside its box from the top.
Object memo(P::Campo field, double left)
{
    TextStyle s = style(8, false, kBlack);
    s.fill = kBeige;
    s.centredVertically = false;
    s.wordWrap = true;
    return valueOf(field, area(left, 68, 88, 184.8), s, {});
}
}

Template credentialCard()
{
    Template report;
    report.name = QStringLiteral("Scheda Credenziali");
    // The card is drawn from the corner of the sheet: its frame keeps 10 mm from the left and
    // right edges and ends 8 mm above the bottom.
    report.marginsMm = QMarginsF(0, 0, 0, 0);
    std::vector<Object> &o = report.objects;

    // Shapes first: the texts are painted over them.
    Object frame;
    frame.kind = Kind::Box;
    frame.rect = area(10, 14, 190, 275);
    o.push_back(frame);
    Object rule;
    rule.kind = Kind::Line;
    rule.rect = area(10, 30, 190, 0);
    o.push_back(rule);
    o.push_back(box(area(11, 15, 188, 14), kCornflower));
    o.push_back(box(area(11, 31.6, 188, 4.8), kBeige));
    o.push_back(box(area(11, 37, 188, 4.8), kBeige));
    for (double top : {43.4, 49.0}) {
        o.push_back(box(area(11, top, 113.8, 4.8), kCornflower));
        o.push_back(box(area(126, top, 73, 4.8), kCornflower));
    }
    section(o, 11, 60, 92, 187);
    section(o, 107, 60, 92, 187);
    section(o, 11, 259, 188, 6, 265.8);
    section(o, 11, 275, 85.2, 6, 281.8);
    section(o, 97.4, 275, 63.4, 6, 281.8);
    section(o, 162, 275, 37, 6, 281.8);

    const TextStyle small = style(7, false, kBlack);
    const TextStyle label = style(8, true, kLightYellow);  // captions on blue
    const TextStyle value = style(8, true, kWhite);        // values on blue
    const TextStyle plain = style(8, false, kBlack);       // captions and values on beige
    const TextStyle heading = style(9, true, kWhite);

    o.push_back(text(QStringLiteral("txtArchivio"), area(10, 10.4, 190, 3.4), small, QStringLiteral("NOME ARCHIVIO")));

    struct Row
    {
        double top;
        P::Campo field;
        const char *design;
    };
    for (const Row &r :
         {Row{15.8, P::Titolo, "Titolo"}, Row{20, P::URL, "URL"}, Row{24.2, P::Proprietario, "Proprietario"}}) {
        o.push_back(captionOf(r.field, area(12, r.top, 27.4, kLine), label));
        o.push_back(valueOf(r.field, area(40, r.top, 158, kLine), value, QString::fromUtf8(r.design)));
    }
    for (const Row &r : {Row{32, P::Domanda, "Domanda"}, Row{37.4, P::Risposta, "Risposta"}}) {
        o.push_back(captionOf(r.field, area(12, r.top, 30, kLine), plain));
        o.push_back(valueOf(r.field, area(46, r.top, 152, kLine), plain, QString::fromUtf8(r.design)));
    }
    o.push_back(captionOf(P::Utente, area(12, 44, 28, kLine), label));
    o.push_back(valueOf(P::Utente, area(41, 44, 83, kLine), value, QStringLiteral("Utente")));
    o.push_back(captionOf(P::Password, area(12, 49.6, 28, kLine), label));
    o.push_back(valueOf(P::Password, area(41, 49.6, 47, kLine), value, QStringLiteral("Password")));
    o.push_back(captionOf(P::Creazione, area(127, 44, 28, kLine), label));
    o.push_back(valueOf(P::Creazione, area(157, 44, 41.8, kLine), value, QStringLiteral("Data creazione")));
    o.push_back(captionOf(P::Scadenza, area(127, 49.6, 28, kLine), label));
    o.push_back(valueOf(P::Scadenza, area(157, 49.6, 41.8, kLine), value, QStringLiteral("Data scadenza")));

    o.push_back(captionOf(P::Utilizzate, area(12, 61, 90, 4), heading));
    o.push_back(memo(P::Utilizzate, 13));
    o.push_back(captionOf(P::Note, area(108, 61, 90, 4), heading));
    o.push_back(memo(P::Note, 109));

    o.push_back(captionOf(P::Descrizione, area(12, 260, 186, 4), heading));
    o.push_back(valueOf(P::Descrizione, area(12, 267, 186, kLine), plain, QStringLiteral("Descrizione")));

    struct Column
    {
        double left, width;
        P::Campo field;
        const char *design;
    };
    for (const Column &c : {Column{12, 83.2, P::Intestatario, "Intestatario"}, Column{98.4, 61.4, P::Email, "E-mail"},
                            Column{163, 35, P::Tel, "Telefono"}}) {
        o.push_back(captionOf(c.field, area(c.left, 276, c.width, 4), heading));
        o.push_back(valueOf(c.field, area(c.left, 283, c.width, kLine), plain, QString::fromUtf8(c.design)));
    }
    return report;
}

void fillCredentialCard(Template &report, const QString &archive, const TSchedaPassword &record)
{
    report.findObject(QStringLiteral("txtArchivio")).lines = QStringList{trimBlanks(archive)};
    fillCardRows(report, record, false);
}

}
