#include "output/Report.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Report {
namespace {
constexpr QSizeF kA4Mm{210, 297};
constexpr double kEpsilon = 1e-6;  // report units: well below anything printed

Object *find(std::vector<Object> &objects, const QString &name)
{
    for (Object &object : objects) {
        if (object.name == name)
            return &object;
        if (Object *inside = find(object.children, name))
            return inside;
    }
    return nullptr;
}

// Only "[DATE]" is an expression, and only where the template allows expressions: whatever
// the user typed prints as typed.
QStringList printedLines(const Object &object, const QDate &today)
{
    if (!object.expressions)
        return object.lines;
    QStringList lines = object.lines;
    for (QString &line : lines)
        line.replace(QStringLiteral("[DATE]"), today.toString(QStringLiteral("dd/MM/yyyy")));
    return lines;
}

class Layout
{
public:
    Layout(const Template &report, const QDate &today) : m_today(today), m_height(report.printableSize().height())
    {
        m_prepared.title = report.name;
        m_prepared.landscape = report.landscape;
        m_prepared.marginsMm = report.marginsMm;
        m_prepared.pages.emplace_back();
    }

    void place(const Object &object, double top)
    {
        Placed placed{&object, object.rect.translated(0, top), printedLines(object, m_today)};
        if (object.kind == Kind::Text && placed.lines.size() > 1 && !object.style.wordWrap)
            placed.lineHeight = object.rect.height() / placed.lines.size();
        m_prepared.pages.back().items.push_back(placed);
    }

    // A band stacks under the one before; one that does not fit starts a new page, unless it
    // may split, when its lines go on page after page.
    void band(const Object &band)
    {
        if (m_y + band.rect.height() > m_height && m_y > 0 && !band.maySplit)
            newPage();
        if (!band.maySplit || m_y + band.rect.height() <= m_height) {
            for (const Object &child : band.children)
                place(child, m_y);
            m_y += band.rect.height();
            return;
        }
        splitBand(band);
    }

    Prepared result() { return std::move(m_prepared); }

private:
    void newPage()
    {
        m_prepared.pages.emplace_back();
        m_y = 0;
    }

    // Each text of the band is printed line under line (its height shared by its lines); a
    // line never breaks across pages, so a page takes the lines that fit whole.
    void splitBand(const Object &band)
    {
        double offset = 0;  // how much of the band the pages before have taken
        const double total = band.rect.height();
        while (offset < total) {
            const double room = m_height - m_y;
            double next = std::min(offset + room, total);  // where the next page's part begins
            // A text line crossing the end of the room starts the next page instead.
            for (const Object &child : band.children) {
                const double lineHeight = child.lines.isEmpty() ? 0 : child.rect.height() / child.lines.size();
                if (child.kind != Kind::Text || lineHeight <= 0)
                    continue;
                const double end = offset + room;
                const auto crossing = qsizetype(std::floor((end - child.rect.top()) / lineHeight));
                if (crossing < 0 || crossing >= child.lines.size())
                    continue;
                const double top = child.rect.top() + crossing * lineHeight;
                if (top >= offset && top < end && top + lineHeight > end + kEpsilon)
                    next = std::min(next, top);
            }
            if (next <= offset) {
                if (m_y == 0)  // not even one line fits an empty page: print it cut
                    next = offset + room;
                else {
                    newPage();
                    continue;
                }
            }
            placePart(band, offset, next);
            m_y += next - offset;
            offset = next;
            if (offset < total)
                newPage();
        }
    }

    // The part [from, to) of the band, at the current height of the page.
    void placePart(const Object &band, double from, double to)
    {
        for (const Object &child : band.children) {
            const QRectF rect = child.rect;
            if (rect.bottom() <= from || rect.top() >= to)
                continue;
            if (child.kind != Kind::Text || child.lines.size() < 2) {
                place(child, m_y - from);
                continue;
            }
            const double lineHeight = rect.height() / child.lines.size();
            // The lines whose top lies in [from, to), found by arithmetic: a list of many
            // thousand lines is laid out in one pass.
            const auto first = std::max<qsizetype>(0,
                                                   qsizetype(std::ceil((from - rect.top()) / lineHeight - kEpsilon)));
            const auto last = std::min<qsizetype>(child.lines.size(),
                                                  qsizetype(std::ceil((to - rect.top()) / lineHeight - kEpsilon)));
            if (first >= last)
                continue;
            const QStringList lines = printedLines(child, m_today).mid(first, last - first);
            const double firstTop = rect.top() + first * lineHeight;
            if (lines.isEmpty())
                continue;
            Placed placed{&child, QRectF(rect.left(), m_y + firstTop - from, rect.width(), lines.size() * lineHeight),
                          lines, lineHeight};
            m_prepared.pages.back().items.push_back(placed);
        }
    }

    QDate m_today;
    double m_height;
    double m_y = 0;
    Prepared m_prepared;
};
}

Object &Template::findObject(const QString &objectName)
{
    if (Object *object = find(objects, objectName))
        return *object;
    throw std::logic_error(
        QStringLiteral("Oggetto \"%1\" assente nel modello di stampa \"%2\".").arg(objectName, name).toStdString());
}

QSizeF Template::printableSize() const
{
    const QSizeF paper = landscape ? kA4Mm.transposed() : kA4Mm;
    return QSizeF(mm(paper.width() - marginsMm.left() - marginsMm.right()),
                  mm(paper.height() - marginsMm.top() - marginsMm.bottom()));
}

Prepared Template::prepare(const QDate &today) const
{
    Layout layout(*this, today);
    for (const Object &object : objects) {
        if (object.kind == Kind::Band)
            layout.band(object);
        else
            layout.place(object, 0);
    }
    return layout.result();
}

}
