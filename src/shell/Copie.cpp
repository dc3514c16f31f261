/*
 * Lists the backup copies and restores the chosen one after the user confirms. lineEntries reads
 * the copies into m_copies and gives each line its index there. A double-click or the Ripristina
 * button ends in btnRipristinaClick, which maps the selected line back to its copy through that
 * index. So m_copies must match the lines on screen.
 */
#include "shell/Copie.h"

#include "archives/SchedaPassword.h"
#include "contacts/SchedaContatto.h"
#include "records/Messaggi.h"

#include <QLocale>
#include <QPushButton>

namespace {
const QString kNoneChosen = QStringLiteral("Attenzione: selezionare la copia da ripristinare.");
const QString kRestored = QStringLiteral("Copia ripristinata.");
const QString kNotRestored = QStringLiteral(
    "Attenzione: non è stato possibile ripristinare la copia.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// How many records a copy holds, by the kind of file; none for the credentials file.
QString recordsOf(const CopieSicurezza::Copia &copy)
{
    // Stays 0 for a file of neither kind, which then shows "-" instead of a count.
    qint64 size = 0;
    if (copy.file.endsWith(QLatin1String(".vlt")))
        size = TSchedaPassword::Size;
    else if (copy.file.endsWith(QLatin1String(".pro")))
        size = TSchedaContatto::Size;
    // Whole division: a .vlt copy of 3 × TSchedaPassword::Size bytes shows "3 schede".
    return size > 0 ? QStringLiteral("%1 schede").arg(copy.size / size) : QStringLiteral("-");
}

QString lineOf(const CopieSicurezza::Copia &copy)
{
    // leftJustified pads the name to 28 and the count to 12, so the columns line up. The Italian
    // locale groups the size, as in 12345 → "12.345".
    return QStringLiteral("%1  del %2  %3  %4 byte")
        .arg(copy.file.leftJustified(28), copy.day.toString(QStringLiteral("dd/MM/yyyy")),
             recordsOf(copy).leftJustified(12), QLocale(QLocale::Italian).toString(copy.size));
}
}

TfrmCopie::TfrmCopie(QWidget *parent)
    : ResultListScreen({.caption = QStringLiteral(" Copie di sicurezza"),
                        .subtitle = QStringLiteral("Copie di sicurezza"),
                        .search = false,
                        .recordSize = 1,
                        .printTitle = {},
                        .commandName = QStringLiteral("btnRipristina"),
                        .commandText = QStringLiteral("Ripristina"),
                        .howToPick = QStringLiteral("Per ripristinare una copia, selezionarla e premere Ripristina."),
                        .sorted = false},
                       parent)
{
    // The base screen's command button btnStampa serves as the restore button under this name.
    btnRipristina = btnStampa;
}

void TfrmCopie::lineEntries(std::vector<ListEntry> &entries)
{
    // Read afresh on each fill, so the stored indexes always refer to this list.
    m_copies = CopieSicurezza::copies();
    for (qsizetype i = 0; i < m_copies.size(); ++i)
        entries.push_back({lineOf(m_copies.at(i)), i});
}

void TfrmCopie::lineChosen(int row)
{
    // A pick on a real line goes through the same check and confirmation as the button.
    if (row >= 0)
        btnRipristinaClick();
}

void TfrmCopie::btnRipristinaClick()
{
    const int row = selectedLine();
    // A negative line means none is selected.
    if (row < 0) {
        warningBox(this, kNoneChosen);
        return;
    }
    // entryAt(row).record is the index into m_copies stored by lineEntries.
    const CopieSicurezza::Copia copy = m_copies.at(entryAt(row).record);
    if (!confirmationBox(this, QStringLiteral("Si vuole sostituire «%1» con la copia del %2? Il file attuale sarà "
                                              "conservato tra le copie di sicurezza.")
                                   .arg(copy.file, copy.day.toString(QStringLiteral("dd/MM/yyyy")))))
        return;
    if (CopieSicurezza::restore(copy))
        informationBox(this, kRestored);
    else
        errorBox(this, kNotRestored);
    // Refilled after either outcome, since a restore may have changed the set of copies.
    refill();
}
