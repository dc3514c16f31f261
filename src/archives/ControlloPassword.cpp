#include "archives/ControlloPassword.h"

#include "archives/SchedaPassword.h"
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

// The expired summary's line of each record the check reports, then its reasons.
void TfrmControlloPassword::lineEntries(std::vector<ListEntry> &entries)
{
    m_esiti = Controllo::controlla(filePath(), programFolder());
    for (const auto &[index, esito] : m_esiti) {
        const QString reasons = esito.motivi.join(QStringLiteral(", "));
        entries.push_back({esito.riga + QStringLiteral("  ") + reasons, index, reasons});
    }
}

// A line with its reasons is wider than the paper: on paper the reasons go on a line of their
// own, under the record's.
QStringList TfrmControlloPassword::printedLines() const
{
    QStringList out;
    const int count = int(lines().size());
    for (int row = 0; row < count; ++row) {
        const Controllo::Esito &esito = m_esiti.at(entryAt(row).record);
        out << esito.riga << QStringLiteral("    ") + esito.motivi.join(QStringLiteral(", "));
    }
    return out;
}
