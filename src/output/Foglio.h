#pragma once
// The spreadsheet export: one HTML table in the Office markup that spreadsheet programs open as
// a worksheet, saved as ".xls", in Windows-1252. No widgets.
#include "text/TextHelpers.h"
#include "records/RecordLayout.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

struct SheetColumn
{
    const char *gridHeader;  // in the preview grid
    const char *header;      // in the spreadsheet
    int width;
    bool editable;  // in the preview grid
};

// The exported columns of a record type, in their order (the preview's position column is not
// one of them).
template <class Scheda> const std::vector<SheetColumn> &sheetColumns()
{
    static const std::vector<SheetColumn> columns = [] {
        std::vector<SheetColumn> made;
        for (const auto field : fieldsByPlace<Scheda>([](const LayoutField &c) { return c.sheet.column; })) {
            const CampoFoglio &sheet = Scheda::campo(field).sheet;
            made.push_back(
                {sheet.gridHeader ? sheet.gridHeader : sheet.header, sheet.header, sheet.width, sheet.editable});
        }
        return made;
    }();
    return columns;
}

// A record's cells in the order of its columns: each field trimmed, the one that follows it in
// its cell after a blank, and the cell trimmed again.
template <class Scheda> QStringList sheetRow(const Scheda &record)
{
    static const auto fields = fieldsByPlace<Scheda>([](const LayoutField &c) { return c.sheet.column; });
    QStringList cells;
    cells.reserve(qsizetype(fields.size()));
    for (const auto field : fields) {
        const int with = Scheda::campo(field).sheet.with;
        const QString cell = trimBlanks(record.text(field));
        cells.append(with < 0 ? cell : trimBlanks(cell + u' ' + trimBlanks(record.text(typename Scheda::Campo(with)))));
    }
    return cells;
}

// The whole file, one line with no separator between its pieces, in Windows-1252 ("?" for a
// character it cannot hold). rows hold the exported cells of each record, trimmed. In a cell
// "&", "<", ">" and '"' are character references. A cell starting as a formula would ("=", "+",
// "-", "@", a tab or a carriage return), and a cell of digits alone that starts with "0" or is
// longer than 15 (a partita IVA, a CAP, a card number), are in the text format both of Excel
// and of LibreOffice, so that either program shows exactly what was typed, runs nothing of it
// and turns none of it into a number.
QByteArray spreadsheet(const QString &worksheet, const std::vector<SheetColumn> &columns,
                       const std::vector<QStringList> &rows);
// The same written onto a device as it is made, a megabyte at a time; false when a write failed.
bool writeSpreadsheet(QIODevice &out, const QString &worksheet, const std::vector<SheetColumn> &columns,
                      const std::vector<QStringList> &rows);
