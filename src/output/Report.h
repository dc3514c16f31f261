#pragma once
// The program's reports: a template of named objects on one A4 page (texts, rules, boxes,
// pictures, and bands that stack down the page), filled by name at run time and laid out into
// pages. Geometry is in report units of 1/96 inch. Laying out needs no widgets; painting the
// pages is the business of ReportOutput.
#include <QByteArray>
#include <QDate>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace Report {

constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double mm(double millimetres) { return millimetres * kUnitsPerMm; }

using Argb = quint32;  // a colour, 0xAARRGGBB

enum class Kind { Text, Line, Box, Picture, Band };
enum class BandKind { Title, MasterData, Footer };
enum class Align { Left, Centre };

struct TextStyle
{
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    Argb colour = 0xFF000000;
    std::optional<Argb> fill;
    Align align = Align::Left;
    bool centredVertically = false;
    bool wordWrap = false;
};

// One object of a template. A text's lines are printed literally unless expressions are
// allowed, and then only "[DATE]" is replaced. A band holds objects placed relative to it.
struct Object
{
    QString name;
    Kind kind = Kind::Text;
    QRectF rect;      // units; relative to the band, or to the printable area
    TextStyle style;  // texts
    bool expressions = false;
    QStringList lines;
    Argb colour = 0xFF000000;  // rules and box frames
    std::optional<Argb> fill;  // boxes
    QByteArray png;            // pictures
    BandKind band = BandKind::MasterData;
    bool maySplit = false;
    std::vector<Object> children;  // bands

    QString text() const { return lines.join(u'\n'); }
    void setText(const QString &text) { lines = text.split(u'\n'); }
    void setHeight(double units) { rect.setHeight(units); }
};

// One piece of an object on a prepared page: where it stands on the printable area and, for
// a text, the lines that fall on this page.
struct Placed
{
    const Object *object;
    QRectF rect;
    QStringList lines;
    double lineHeight = 0;  // a text of several lines printed one under the other
};

struct PreparedPage
{
    std::vector<Placed> items;
};

struct Prepared
{
    QString title;
    bool landscape = false;
    QMarginsF marginsMm;
    std::vector<PreparedPage> pages;
};

class Template
{
public:
    QString name;  // the document's title
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<Object> objects;  // on the page, bands among them in the order they stack

    // The object of that name, anywhere in the template; a missing name is a fault of the
    // program and throws.
    Object &findObject(const QString &objectName);
    // The printable area in units (A4 less the margins, in the page's orientation).
    QSizeF printableSize() const;
    // Lays out the pages as the template now stands; "[DATE]" becomes today's date.
    Prepared prepare(const QDate &today) const;
};

}
