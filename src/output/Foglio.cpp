#include "output/Foglio.h"

#include "records/Testi.h"

#include <QBuffer>

namespace {
using P = TSchedaPassword;
using C = TSchedaContatto;

QString trimmed(const P &record, P::Campo field) { return trimBlanks(record.text(field)); }

// Two fields each trimmed, then joined by one blank; the cell itself is trimmed again.
QString joined(const C &record, C::Campo first, C::Campo second)
{
    return trimBlanks(record.text(first) + u' ' + record.text(second));
}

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
}

const std::vector<SheetColumn> &passwordSheetColumns()
{
    static const std::vector<SheetColumn> columns = {
        {"Titolo sito Web", "Titolo sito Web", 400, true},
        {"URL", "URL", 400, true},
        {"Proprietario sito Web", "Proprietario sito Web", 350, false},
        {"Descrizione", "Descrizione", 400, false},
        {"Nome Utente", "Nome Utente", 250, false},
        {"Password", "Password", 250, false},
        {"Data creazione", "Data creazione", 200, true},
        {"Data scadenza", "Data scadenza", 200, true},
        {"Domanda segreta", "Domanda segreta", 400, true},
        {"Risposta segreta", "Risposta segreta", 400, true},
        {"Intestatario account", "Intestatario account", 350, true},
        {"Codice fiscale", "Codice fiscale", 250, true},
        {"E-mail", "E-mail", 250, true},
        {"Tel.", "Tel.", 250, true},
    };
    return columns;
}

const std::vector<SheetColumn> &contactSheetColumns()
{
    static const std::vector<SheetColumn> columns = {
        {"Cognome e nome", "Cognome e nome", 250, false},
        {"Data di nascita", "Data di nascita", 200, false},
        {"Comune / Stato estero di nascita", "Comune di nascita", 250, false},
        {"Tel. preferenziale", "Tel. preferenziale", 250, false},
        {"Indirizzo di residenza", "Indirizzo di residenza", 300, false},
        {"Comune di residenza", "Comune di residenza", 250, true},
        {"Modalità di pagamento", "Modalità di pagamento", 250, false},
        {"Tel. casa", "Tel. casa", 250, false},
        {"Tel. ufficio", "Tel. ufficio", 250, false},
        {"Tel. cellulare", "Tel. cellulare", 250, false},
        {"PEC", "PEC", 250, false},
        {"E-mail", "E-mail", 250, false},
        {"Codice fiscale", "Codice fiscale", 250, false},
        {"Partita IVA", "Partita IVA", 250, true},
        {"Carta di credito n.", "Carta di credito n.", 300, false},
        {"Scadenza", "Scadenza", 150, true},
        {"IBAN", "IBAN", 300, true},
        {"Estremi documento", "Estremi documento", 280, true},
        {"Occupazione", "Occupazione", 250, true},
        {"Stato civile", "Stato civile", 250, false},
        {"Titoli e qualifiche", "Titoli e qualifiche", 280, true},
        {"Prodotti e servizi di interesse", "Prodotti e servizi di interesse", 300, false},
        {"Zona", "Zona", 250, false},
        {"Questioni in sospeso", "Questioni in sospeso", 300, true},
        {"Note", "Note", 300, true},
    };
    return columns;
}

QStringList passwordSheetRow(const TSchedaPassword &r)
{
    return {trimmed(r, P::Titolo),  trimmed(r, P::URL),      trimmed(r, P::Proprietario), trimmed(r, P::Descrizione),
            trimmed(r, P::Utente),  trimmed(r, P::Password), trimmed(r, P::Creazione),    trimmed(r, P::Scadenza),
            trimmed(r, P::Domanda), trimmed(r, P::Risposta), trimmed(r, P::Intestatario), trimmed(r, P::CodFisc),
            trimmed(r, P::Email),   trimmed(r, P::Tel)};
}

QStringList contactSheetRow(const TSchedaContatto &r)
{
    return {r.text(C::Cliente),     r.text(C::DataNasc),     joined(r, C::ComuneNasc, C::ProvNasc),
            r.text(C::Recapito),    r.text(C::IndirizzoRes), joined(r, C::ComuneRes, C::ProvRes),
            r.text(C::Estremi),     r.text(C::TelCasa),      r.text(C::TelUff),
            r.text(C::TelCel),      r.text(C::Fax),          r.text(C::Email),
            r.text(C::CodFisc),     r.text(C::PartitaIva),   r.text(C::Carta),
            r.text(C::ScadeCarta),  r.text(C::Iban),         r.text(C::Documento),
            r.text(C::Occupazione), r.text(C::Civile),       r.text(C::Titoli),
            r.text(C::Prodotti),    r.text(C::Zona),         r.text(C::Questioni),
            r.text(C::Note)};
}

namespace {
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
