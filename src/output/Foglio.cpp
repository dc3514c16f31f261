#include "output/Foglio.h"

#include "records/Testi.h"

#include <QBuffer>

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
// and never reads it as a formula or a link. The style is in single quotes, as Office writes it,
// since its number format holds double ones.
const char kTextCell[] = "<td style='text-align: left; mso-number-format:\"\\@\";' sdnum=\"1040;0;@\">";

// A text a spreadsheet program would take for a formula: typed by a user (a note starting with
// "=HYPERLINK(...)"), it must never run as one.
bool readAsFormula(QStringView text)
{
    const QStringView cell = trimBlanks(text);
    return !cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front());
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
    bytes.reserve(kChunk + 64 * 1024);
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
            bytes += readAsFormula(cell) ? kTextCell : kCell;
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
