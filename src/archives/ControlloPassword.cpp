#include "archives/ControlloPassword.h"

#include "archives/Controllo.h"
#include "archives/RigaPassword.h"
#include "records/CartellaProgramma.h"
#include "shell/Sessione.h"

TfrmControlloPassword::TfrmControlloPassword(QWidget *parent)
    : ResultListScreen({.caption = QStringLiteral(" Controllo password"),
                        .subtitle = QStringLiteral("Controllo password"),
                        .search = false,
                        .recordSize = TSchedaPassword::Size,
                        .printTitle = QStringLiteral("Controllo password"),
                        .howToPick = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio "
                                                    "clic. I motivi del controllo sono alla fine di ogni riga.")},
                       parent)
{}

QString TfrmControlloPassword::filePath() const { return Sessione::archivePath(); }

// A record's reasons depend on the other records and archives: the lines come from the check
// of the whole archive, in lineEntries.
QString TfrmControlloPassword::lineFor(const QByteArray &) const { return {}; }

// The expired summary's line of each record the check reports, then its reasons. Only those
// records are read again, for their lines.
void TfrmControlloPassword::lineEntries(std::vector<ListEntry> &entries)
{
    m_parts.clear();
    const std::map<qint64, QStringList> reasons = Controllo::motivi(filePath(), programFolder());
    FilePassword file(filePath());
    file.openExisting();
    TSchedaPassword record;
    for (const auto &[index, why] : reasons) {
        if (index >= file.count())
            break;  // the file shortened meanwhile
        file.seek(index);
        file.read(record);
        QString line = passwordLine(record), joined = why.join(QStringLiteral(", "));
        entries.push_back({line + QStringLiteral("  ") + joined, index, joined});
        m_parts.emplace(index, std::pair{std::move(line), std::move(joined)});
    }
}

// A line with its reasons is wider than the paper: on paper the reasons go on a line of their
// own, under the record's.
QStringList TfrmControlloPassword::printedLines() const
{
    QStringList out;
    const int count = int(lines().size());
    for (int row = 0; row < count; ++row) {
        const auto &[line, reasons] = m_parts.at(entryAt(row).record);
        out << line << QStringLiteral("    ") + reasons;
    }
    return out;
}
