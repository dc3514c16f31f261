/*
 * Reads every record of a record file into sheet rows, keeping the damage message from the scan or
 * from a failing file, and writes a finished sheet through writeWholeFile.
 */
#include "output/SheetExport.h"

#include "folder/ProgramFolder.h"
#include "records/DamageText.h"
#include "system/WholeFile.h"

SheetRows readSheetRows(const ProgramFolder &folder, const QString &source, qint64 recordSize,
                        const std::function<QStringList(const QByteArray &)> &rowOf)
{
    SheetRows read;
    try {
        const auto file = folder.records(source, recordSize);
        file->open();
        read.damage = leftOutText(source, file->scanSkippingDamaged([&](const QByteArray &record, qint64) {
            read.rows.push_back(rowOf(record));
        }));
    } catch (const FileRecordError &error) {
        // Rows pushed before the throw are kept, so a file that fails midway still gives what was
        // read.
        read.damage = damageText(error, source);
    }
    return read;
}

void writeSheet(const QString &path, const QString &worksheet, const std::vector<SheetColumn> &columns,
                const std::vector<QStringList> &rows)
{
    writeWholeFile(path, [&](QIODevice &out) { return writeSpreadsheet(out, worksheet, columns, rows); });
}
