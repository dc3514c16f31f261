#pragma once
// What the user is told about a record file whose records or header fail their check (a
// protected folder's file changed, cut short, or with records moved or taken from another
// file): the same words from every screen that reads archives or the contacts book.
#include "records/FileRecord.h"

#include <QString>

// The name the user knows the record file at path by: an archive's own name, "Rubrica
// contatti" for the contacts book.
QString shownFileName(const QString &path);
// A record that fails its check; number is 1-based, as the editors show it.
QString damagedRecordText(const QString &path, qint64 number);
// A header or a count that fails its check: nothing of the file is read.
QString damagedFileText(const QString &path);
// Records a whole-file reading left out as damaged; a null text for none.
QString leftOutText(const QString &path, qint64 records);
// The text for a failure of the file at path that is damage (a record or the header); a null
// text for any other failure, which each screen reports its own way.
QString damageText(const FileRecordError &error, const QString &path);
