#include "archives/schermate/ControlloPassword.h"

#include "archives/SchedaPassword.h"
#include "output/schermate/StampaReport.h"
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "ui/MessageBoxes.h"

#include <algorithm>

namespace {
QString reasonsOf(const Controllo::Esito &esito) { return esito.motivi.join(QStringLiteral(", ")); }

// Said once the list is in sight: the other archives whose passwords were not compared.
QString unreadableWarning(const QStringList &names)
{
    const QString listed = QStringLiteral("«") + names.join(QStringLiteral("», «")) + QStringLiteral("»");
    return names.size() == 1
               ? QStringLiteral("Attenzione: non è stato possibile leggere l'archivio di password %1: le password "
                                "delle sue schede non sono state confrontate con quelle dell'archivio aperto.")
                     .arg(listed)
               : QStringLiteral("Attenzione: non è stato possibile leggere gli archivi di password %1: le password "
                                "delle loro schede non sono state confrontate con quelle dell'archivio aperto.")
                     .arg(listed);
}
}

TfrmControlloPassword::TfrmControlloPassword(QWidget *parent)
    : ResultListScreen({.caption = QStringLiteral(" Controllo password"),
                        .subtitle = QStringLiteral("Controllo password"),
                        .search = false,
                        .recordSize = TSchedaPassword::Size,
                        .printTitle = QStringLiteral("Controllo password"),
                        .howToPick = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio "
                                                    "clic. I motivi del controllo sono all'inizio di ogni riga."),
                        .sorted = false,
                        .instruction = QStringLiteral(
                            "Sono elencate le schede dell'archivio la cui password andrebbe cambiata perché vuota, "
                            "debole, ripetuta o contenente il nome dell'utente o dell'intestatario."),
                        .instructionMore = QStringLiteral("Per trovare una scheda immettere una o più parole della sua "
                                                          "riga e premere Trova. Le password non compaiono mai."),
                        .help = Guida::checkTopic},
                       parent, ReportOutput::printList)
{}

QString TfrmControlloPassword::filePath() const { return openFile; }

// A record's reasons depend on the other records and archives: the lines come from the check
// of the whole archive, in lineEntries.
QString TfrmControlloPassword::lineFor(const QByteArray &) const { return {}; }

// Each record the check reports, in the order of the expired summary's lines: its reasons first,
// in a column as wide as the widest, then its line. The tip holds the whole line in sight.
void TfrmControlloPassword::lineEntries(std::vector<ListEntry> &entries)
{
    Controllo::Risultato result = Controllo::controlla(folderOf(this), filePath());
    m_esiti = std::move(result.esiti);
    for (const Controllo::Tralasciate &left : result.tralasciate)
        noteLeftOut(left.path, left.schede);
    int width = 0;
    for (const auto &[index, esito] : m_esiti) {
        width = std::max(width, int(reasonsOf(esito).size()));
        entries.push_back({esito.riga, index});
    }
    sortEntries(entries);
    for (ListEntry &entry : entries) {
        const Controllo::Esito &esito = m_esiti.at(entry.record);
        const QString reasons = reasonsOf(esito);
        entry.line = fitted(reasons, width) + QStringLiteral("  ") + esito.riga;
        entry.tip = reasons + u'\n' + esito.riga.simplified();
    }
    if (!result.illeggibili.isEmpty())
        whenFirstPainted(this, [this, text = unreadableWarning(result.illeggibili)] { warningBox(this, text); });
}

// A line with its reasons is wider than the paper: on paper the reasons go first, on a line of
// their own, and the record's line under them.
QStringList TfrmControlloPassword::printedLines() const
{
    QStringList out;
    const int count = int(lines().size());
    for (int row = 0; row < count; ++row) {
        const Controllo::Esito &esito = m_esiti.at(entryAt(row).record);
        out << reasonsOf(esito) << QStringLiteral("    ") + esito.riga;
    }
    return out;
}
