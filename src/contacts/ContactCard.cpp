/*
 * Builds the contact card template and fills it for one record. contactCard lays out the objects
 * in millimetres: a logo, an orange title banner, 24 rows of a teal caption beside a value, two
 * rules and a footer. fillContactCard then sets the title, lets fillCardRows write the rows, and
 * writes the footer from the time given.
 */
#include "contacts/ContactCard.h"

#include "output/Carta.h"

namespace Report {
namespace {
// Colours are ARGB with an alpha of FF, so every one of them is opaque.
constexpr Argb kDarkOrange = 0xFFFF8C00;
constexpr Argb kTeal = 0xFF008080;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;
constexpr int kRows = 24;

// The design text is what the object shows until fillContactCard or fillCardRows sets the real
// text.
Object text(const QString &name, const QRectF &rect, const TextStyle &style, const QString &design)
{
    Object object;
    object.name = name;
    object.rect = rect;
    object.style = style;
    object.setText(design);
    return object;
}

// A zero-height Line object, i.e. a horizontal rule width millimetres long from left, top.
Object rule(const QString &name, double left, double top, double width)
{
    Object object;
    object.name = name;
    object.kind = Kind::Line;
    object.rect = QRectF(mm(left), mm(top), mm(width), 0);
    return object;
}
}

Template contactCard()
{
    Template card;
    card.name = QStringLiteral("Scheda informativa");
    Object logo;
    logo.name = QStringLiteral("imgLogo");
    logo.kind = Kind::Picture;
    logo.rect = QRectF(mm(3), mm(3), mm(17), mm(13));
    card.objects.push_back(logo);
    // The title sits 20 mm right of the logo's left edge (3 + 20 = 23) and is 165 mm wide, ending
    // at 188 mm like the footer.
    const TextStyle banner{QStringLiteral("Arial"), 16, false, kWhite, kDarkOrange, Align::Centre, true};
    card.objects.push_back(text(QStringLiteral("txtTitolo"), QRectF(mm(3 + 20), mm(3), mm(165), mm(9)), banner,
                                QStringLiteral("Titolo Scheda")));
    card.objects.push_back(rule(QStringLiteral("linSepara01"), 23, 16, 165));
    const TextStyle caption{QStringLiteral("Arial"), 9, false, kWhite, kTeal, Align::Left, true};
    const TextStyle value{QStringLiteral("Arial"), 10, false, kBlack, std::nullopt, Align::Left, true};
    for (int n = 1; n <= kRows; ++n) {
        // Rows are 10 mm apart from 24 mm: row 1 at 24, row 24 at 24 + 230 = 254, whose 6 mm
        // height ends at 260, above the rule at 265.
        const double top = 24 + 10 * (n - 1);
        const QString design = QStringLiteral("Campo %1").arg(n);
        // Captions run from 3 to 55 mm and values from 60 to 188 mm, leaving a 5 mm gap between
        // them.
        card.objects.push_back(text(cardCaption(n), QRectF(mm(3), mm(top), mm(52), mm(6)), caption, design));
        card.objects.push_back(text(cardValue(n), QRectF(mm(60), mm(top), mm(128), mm(6)), value, design));
    }
    card.objects.push_back(rule(QStringLiteral("linSepara02"), 3, 265, 185));
    // The footer copies the banner's white-on-orange style, only at 10 points.
    TextStyle footer = banner;
    footer.points = 10;
    card.objects.push_back(text(QStringLiteral("txtCalce"), QRectF(mm(3), mm(269), mm(185), mm(6)), footer,
                                QStringLiteral("Termine scheda")));
    return card;
}

void fillContactCard(Template &card, const TSchedaContatto &record, bool forPdf, const QDateTime &now)
{
    card.landscape = false;
    card.findObject(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA ANAGRAFICA CONTATTO"));
    fillCardRows(card, record, forPdf);
    // The footer reads "Stampa eseguita in data " plus the date in dd/MM/yyyy form, " alle ore ",
    // and the time in HH:mm:ss form, all taken from now.
    card.findObject(QStringLiteral("txtCalce"))
        .setText(QStringLiteral("Stampa eseguita in data ") + now.date().toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(" alle ore ") + now.time().toString(QStringLiteral("HH:mm:ss")));
}

}
