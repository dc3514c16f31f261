/*
 * Lists the folder's daily copies and restores the one chosen. ResultListScreen supplies the list
 * and its command button. lineEntries fills the list straight from DailyCopies rather than from a
 * file, so filePath and lineFor return nothing, and each entry's record is the copy's index in
 * m_copies. A restore maps the row back to that index, asks one or two questions, calls
 * DailyCopies::restore and refills the list.
 */
#include "shell/schermate/Copie.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "keys/KeyFile.h"
#include "text/Date.h"
#include "ui/MessageBoxes.h"

#include <QLocale>
#include <QPushButton>

namespace {
const QString kNoneChosen = QStringLiteral("Attenzione: selezionare la copia da ripristinare.");
const QString kRestored = QStringLiteral("Copia ripristinata.");
const QString kNotRestored = QStringLiteral(
    "Attenzione: non è stato possibile ripristinare la copia.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// A copy's file name is matched against this to label the credentials copy and to add the password
// warning to the restore question.
const QString kCredentials = QStringLiteral("unins000.dll");

QString shownName(const QString &file)
{
    if (file == kCredentials)
        return QStringLiteral("Password di accesso (unins000.dll)");
    if (file == KeyFile::fileName())
        return QStringLiteral("Chiavi dei file protetti (%1)").arg(file);
    return file;
}

QString dayOf(const DailyCopies::Copy &copy) { return dateText(copy.day); }

QString lineOf(const DailyCopies::Copy &copy)
{
    // A negative count shows "-", 1 gives "1 scheda", and 7 gives "7 schede".
    const QString records = copy.records < 0    ? QStringLiteral("-")
                            : copy.records == 1 ? QStringLiteral("1 scheda")
                                                : QStringLiteral("%1 schede").arg(copy.records);
    // Fixed widths keep the columns lined up: the name is padded to 34 characters and the count to
    // 12. The size is grouped the Italian way, so 1234567 becomes 1.234.567.
    const QString line = QStringLiteral("%1  del %2 %3  %4  %5 byte")
                             .arg(shownName(copy.file).leftJustified(34), dayOf(copy),
                                  copy.modified.toString(QStringLiteral("hh:mm")), records.leftJustified(12),
                                  QLocale(QLocale::Italian).toString(copy.size));
    return copy.incomplete ? line + QStringLiteral("  incompleta") : line;
}

// The confirmation of a restore; the credentials file brings back that day's password.
QString restoreQuestion(const DailyCopies::Copy &copy)
{
    QString question = QStringLiteral("Si vuole sostituire «%1» con la copia del %2? Il file attuale sarà conservato "
                                      "tra le copie di sicurezza.")
                           .arg(shownName(copy.file), dayOf(copy));
    if (copy.file == kCredentials)
        question += QStringLiteral(
                        " D'ora in poi il programma chiederà di nuovo la password di accesso che era in uso il %1.")
                        .arg(dayOf(copy));
    return question;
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
                        .sorted = false,
                        .instruction = QStringLiteral(
                            "Ogni riga è una copia fatta prima della prima modifica di un giorno a un archivio, alla "
                            "rubrica o alla password di accesso, dalla più recente: il file, il giorno e l'ora, le "
                            "schede e le dimensioni."),
                        .instructionMore = QStringLiteral("Per trovare una copia immettere una parte del nome del file "
                                                          "o il giorno (GG/MM/AAAA) e premere Trova."),
                        .help = Guida::copiesTopic},
                       parent, nullptr)
{
    // btnRipristina is another name for the base screen's btnStampa; no second button is made.
    btnRipristina = btnStampa;
}

void TfrmCopie::lineEntries(std::vector<ListEntry> &entries)
{
    // Reloaded on every fill, so it stays in step with the entries, whose record is an index into
    // it.
    m_copies = folderOf(this).copies().copies();
    for (qsizetype i = 0; i < m_copies.size(); ++i)
        entries.push_back({lineOf(m_copies.at(i)), i});
}

void TfrmCopie::lineChosen(int row)
{
    // A negative row means no line; any chosen line goes through the same checks as the button.
    if (row >= 0)
        btnRipristinaClick();
}

void TfrmCopie::btnRipristinaClick()
{
    const int row = selectedLine();
    if (row < 0) {
        warningBox(this, kNoneChosen);
        return;
    }
    // The row maps back through the entry's record rather than being used directly as an index.
    const DailyCopies::Copy copy = m_copies.at(entryAt(row).record);
    // An incomplete copy needs two yeses: first this warning, giving its count of whole records,
    // then the usual question.
    if (copy.incomplete
        && !confirmationBox(this, QStringLiteral("La copia del %1 è incompleta: contiene %2 schede intere e parte di "
                                                 "un'altra, che andrebbe persa. Ripristinarla comunque?")
                                      .arg(dayOf(copy))
                                      .arg(copy.records)))
        return;
    if (!confirmationBox(this, restoreQuestion(copy)))
        return;
    // An incomplete copy gives back its whole records only.
    if (folderOf(this).copies().restore(copy))
        informationBox(this, kRestored);
    else
        errorBox(this, kNotRestored);
    // Refilled whether or not the restore succeeded, so the list matches the copies as they are
    // now.
    refill();
}
