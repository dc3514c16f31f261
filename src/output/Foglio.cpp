#include "output/Foglio.h"

#include "text/TextHelpers.h"

#include <QBuffer>

#include <algorithm>

namespace {
const char *const kHead[] = {
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
};
const char *const kOptions[] = {
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
};

const char kCell[] = "<td style=\"text-align: left;\">";
// The same cell in the text format, said the way each spreadsheet program reads it: Excel
// from the style's number format, LibreOffice from sdnum. Either shows what follows as it stands
// and never reads it as a formula, a link or a number. The style is in single quotes, as Office
// writes it, since its number format holds double ones.
const char kTextCell[] = "<td style='text-align: left; mso-number-format:\"\\@\";' sdnum=\"1040;0;@\">";

// A cell a spreadsheet program must take as text, not as what it looks like: a text that would
// run as a formula (a note starting with "=HYPERLINK(...)"), and digits that would become a
// number and lose what they are: the leading zeros of a partita IVA, a CAP or a telephone
// number, and the digits past the fifteenth of a card number.
bool keptAsText(QStringView text)
{
    const QStringView cell = trimBlanks(text);
    if (cell.isEmpty())
        return false;
    if (QStringView(u"=+-@\t\r").contains(cell.front()))
        return true;
    const bool digits = std::all_of(cell.begin(), cell.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && ((cell.size() > 1 && cell.front() == u'0') || cell.size() > 15);
}

// A cell's text, trimmed, escaped and encoded in one pass onto the bytes being built.
void appendCell(QByteArray &out, QStringView text)
{
    for (const QChar c : trimBlanks(text)) {
        switch (c.unicode()) {
        case u'&': out += "&amp;"; break;
        case u'<': out += "&lt;"; break;
        case u'>': out += "&gt;"; break;
        case u'"': out += "&quot;"; break;
        default: appendWindows1252(out, QStringView(&c, 1));
        }
    }
}
}

bool writeSpreadsheet(QIODevice &out, const QString &worksheet, const std::vector<SheetColumn> &columns,
                      const std::vector<QStringList> &rows)
{
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray bytes;
    bytes.reserve(kChunk + qsizetype{64} * 1024);
    const auto flush = [&out, &bytes] {
        const bool written = out.write(bytes) == bytes.size();
        bytes.clear();
        return written;
    };
    bytes +=
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">";
    for (const char *piece : kHead)
        bytes += piece;
    bytes += "<x:Name>";
    appendWindows1252(bytes, worksheet);
    bytes += "</x:Name>";
    for (const char *piece : kOptions)
        bytes += piece;
    bytes += "<tr>";
    for (const SheetColumn &column : columns) {
        bytes += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(column.width) + '>';
        appendWindows1252(bytes, QString::fromUtf8(column.header));
        bytes += "</td>";
    }
    bytes += "</tr>";
    for (const QStringList &row : rows) {
        bytes += "<tr>";
        for (const QString &cell : row) {
            bytes += keptAsText(cell) ? kTextCell : kCell;
            appendCell(bytes, cell);
            bytes += "</td>";
        }
        bytes += "</tr>";
        if (bytes.size() >= kChunk && !flush())
            return false;
    }
    bytes += "</table></body></html>";
    return flush();
}

QByteArray spreadsheet(const QString &worksheet, const std::vector<SheetColumn> &columns,
                       const std::vector<QStringList> &rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeSpreadsheet(buffer, worksheet, columns, rows);
    return buffer.data();
}
