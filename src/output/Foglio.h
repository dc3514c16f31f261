#pragma once
// The spreadsheet export: one HTML table in the Office markup that spreadsheet programs open as
// a worksheet, saved as ".xls", in Windows-1252. No widgets.
#include "archives/SchedaPassword.h"
#include "contacts/SchedaContatto.h"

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

// The exported columns (the preview's position column is not one of them).
const std::vector<SheetColumn> &passwordSheetColumns();
const std::vector<SheetColumn> &contactSheetColumns();
// One record's cells, trimmed, in the order of its columns.
QStringList passwordSheetRow(const TSchedaPassword &record);
QStringList contactSheetRow(const TSchedaContatto &record);

// The whole file, one line with no separator between its pieces, in Windows-1252 ("?" for a
// character it cannot hold). rows hold the exported cells of each record, trimmed. In a cell
// "&", "<", ">" and '"' are character references, and a cell starting as a formula would
// ("=", "+", "-", "@", a tab or a carriage return) is in the text format both of Excel and of
// LibreOffice, so that either program shows exactly what was typed and runs nothing of it.
QByteArray spreadsheet(const QString &worksheet, const std::vector<SheetColumn> &columns,
                       const std::vector<QStringList> &rows);
// The same written onto a device as it is made, a megabyte at a time; false when a write failed.
bool writeSpreadsheet(QIODevice &out, const QString &worksheet, const std::vector<SheetColumn> &columns,
                      const std::vector<QStringList> &rows);
