#pragma once
// A spreadsheet export as the export screens make it: every record of a record file of a program
// folder read into rows (damaged records left out and told), then the sheet written whole.
#include "output/Foglio.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ProgramFolder;

struct SheetRows
{
    std::vector<QStringList> rows;
    QString damage;  // what the user is told of records left out or a file that fails its check; null when nothing
};

// The rows of the record file at source in folder (records of recordSize bytes), a record's cells
// given by rowOf. A file that cannot be read (or is shortened) gives the rows read until then.
SheetRows readSheetRows(const ProgramFolder &folder, const QString &source, qint64 recordSize,
                        const std::function<QStringList(const QByteArray &)> &rowOf);

// Writes the sheet at path whole, in place of any file there; throws WholeFileError, and then
// the file that was there stays.
void writeSheet(const QString &path, const QString &worksheet, const std::vector<SheetColumn> &columns,
                const std::vector<QStringList> &rows);
