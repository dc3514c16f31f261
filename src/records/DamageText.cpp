/*
 * Builds the Italian warnings about damaged record files, naming each file the way the user knows
 * it. damageText maps a FileRecordError to the record or header text, or to a null text.
 */
#include "records/DamageText.h"

#include <QFileInfo>

QString shownFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Any name whose record size is not the archive size is shown as the contacts book.
    return recordSizeOf(name) == kArchiveRecordSize ? archiveName(name) : QStringLiteral("Rubrica contatti");
}

QString damagedRecordText(const QString &path, qint64 number)
{
    return QStringLiteral("Attenzione: la scheda %1 dell'archivio «%2» è danneggiata o è stata modificata e non può "
                          "essere letta.")
        .arg(number)
        .arg(shownFileName(path));
}

QString damagedFileText(const QString &path)
{
    return QStringLiteral("Attenzione: l'archivio «%1» è danneggiato o è stato modificato e non può essere letto.")
        .arg(shownFileName(path));
}

QString leftOutText(const QString &path, qint64 records)
{
    // Zero or fewer records give a null text, so the caller can skip the warning.
    if (records <= 0)
        return {};
    if (records == 1)
        return QStringLiteral("Attenzione: 1 scheda dell'archivio «%1» è danneggiata o è stata modificata ed è stata "
                              "tralasciata.")
            .arg(shownFileName(path));
    return QStringLiteral("Attenzione: %1 schede dell'archivio «%2» sono danneggiate o sono state modificate e sono "
                          "state tralasciate.")
        .arg(records)
        .arg(shownFileName(path));
}

QString damageText(const FileRecordError &error, const QString &path)
{
    if (const auto *record = dynamic_cast<const RecordDamagedError *>(&error))
        return damagedRecordText(path, record->index() + 1);
    if (dynamic_cast<const HeaderDamagedError *>(&error))
        return damagedFileText(path);
    return {};
}
