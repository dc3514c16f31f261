/*
 * Lists the password archives in the program folder so the user can open one in the record editor
 * or delete one. Each time the screen is shown it rebuilds the list, with no row selected. Open
 * and delete both insist on a selection first. Delete first tries to save a copy, then removes the
 * file and refills the list. When the screen closes, m_opening, which only the open command sets,
 * decides which signal is emitted: archivePicked with the chosen path and name, or plain closed.
 */
#include "archives/schermate/ApriArchivio.h"

#include "archives/ArchiveCatalogue.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/AspettoArchivi.h"
#include "text/TextHelpers.h"
#include "ui/FolderOf.h"
#include "ui/Artwork.h"
#include "ui/Guarded.h"
#include "ui/Guida.h"
#include "ui/MessageBoxes.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <algorithm>

namespace {
// Shown instead of the "select first" warnings whenever the list has no entries at all.
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun archivio di password.");
const QString kSelectToOpen = QStringLiteral(
    "Attenzione: selezionare l'archivio di password dall'elenco prima di premere il pulsante Apri archivio.");
const QString kSelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'archivio di password da eliminare prima di premere il pulsante del cestino.");
// The archive named as the list shows it; deleting first copies it to the daily copies.
QString confirmDelete(const QString &listed)
{
    // The text quoted is the list entry as displayed, not the full path that is actually removed.
    return QStringLiteral("Si vuole eliminare l'archivio «%1»? Una copia resterà nelle copie di sicurezza.")
        .arg(listed);
}
const QString kDeleted = QStringLiteral("L'archivio di password è stato eliminato con successo.");
const QString kNotDeleted = QStringLiteral(
    "Attenzione: non è stato possibile eliminare l'archivio di password selezionato.\r\n\r\n"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

// The path is trimmed before the catalogue name is derived from its file part, so a path with
// stray blanks still yields the listed name.
ArchivioAperto archiveOf(const QString &path)
{
    const QString file = trimBlanks(path);
    return {file, archiveName(QFileInfo(file).fileName())};
}

bool offerToOpen(QWidget *parent, const QString &name)
{
    // confirmationBox answers true when the user agrees. The caller decides whether to open the
    // archive afterwards.
    return confirmationBox(parent, QStringLiteral("Aprire ora l'archivio «%1»?").arg(name));
}

TfrmApriArchivio::TfrmApriArchivio(QWidget *parent)
    : SchermataPrincipale(QStringLiteral(" Chiavaro - Apertura archivio password"), parent)
{
    // Done before any widget is created, so the window's common look is in place when the controls
    // are added.
    setUpWorkingScreen(this);
    QHBoxLayout *heading = archiveHeading(QStringLiteral("Archivi di password esistenti"), icoIcona04, imgGuida);
    icoIstruzioni = instructionsNote(
        QStringLiteral("Selezionare dall'elenco l'archivio di password desiderato e premere il pulsante Apri "
                       "archivio per visualizzarne le schede, oppure premere il cestino per eliminarlo."),
        300, 230);
    icoMano = namedPicture(QStringLiteral("icoMano"), Artwork::icon(Artwork::Icon::Hand, 64));
    btnElimina = pictureCommand(QStringLiteral("btnElimina"), Artwork::Icon::Trash, QStringLiteral("Elimina"), 90, 72);

    // Single selection keeps selectedPath's use of the first selected item unambiguous.
    lstFiles = new QListWidget;
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setAccessibleName(QStringLiteral("Archivi di password esistenti"));
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles->setFont(uiFont(QStringLiteral("Courier New"), 14));
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; border: 1px solid %1; }")
                                .arg(Colori::skyBlue.name()));
    // Starts at 0 and is rewritten by listArchives each time the list is filled.
    lblCreati = new QLabel(QStringLiteral("Sono stati creati 0 archivi di password."));
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(uiFont(QStringLiteral("Verdana"), 12));
    lblCreati->setStyleSheet(QStringLiteral("color: #006400; background: rgba(255,255,255,200); padding: 4px;"));

    btnAnnulla = pictureCommand(QStringLiteral("btnAnnulla"), Artwork::Icon::Cancel, QStringLiteral("Annulla"), 150,
                                64);
    btnApri = pictureCommand(QStringLiteral("btnApri"), Artwork::Icon::OpenArchive, QStringLiteral("Apri archivio"),
                             150, 64);

    // The grid has three rows: the heading across both columns, then the side column next to the
    // list, then the command buttons across both columns.
    QGridLayout *grid = centredContent(this, QSize(860, 560), 14);
    grid->addLayout(heading, 0, 0, 1, 2);
    auto *side = new QVBoxLayout;
    side->addWidget(icoIstruzioni);
    side->addWidget(icoMano, 0, Qt::AlignRight);
    side->addStretch();
    side->addWidget(btnElimina, 0, Qt::AlignLeft);
    grid->addLayout(side, 1, 0);
    auto *list = new QVBoxLayout;
    list->addWidget(lstFiles, 1);
    list->addWidget(lblCreati);
    grid->addLayout(list, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnApri);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Only the list column grows when the window is widened. The side column keeps its natural
    // width.
    grid->setColumnStretch(1, 1);

    connect(btnApri, &ComandoImmagine::clicked, this, &TfrmApriArchivio::btnApriClick);
    // A double click or Enter on a name opens it as "Apri archivio" does.
    // Enter or a double click opens the line it lands on, chosen or only reached by the arrows.
    connect(lstFiles, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Arrow keys move the current row without selecting it. Selecting here lets archiveChosen
        // find the entry the user activated.
        item->setSelected(true);
        btnApriClick();
    });
    connect(btnElimina, &ComandoImmagine::clicked, this, &TfrmApriArchivio::btnEliminaClick);
    connect(btnAnnulla, &ComandoImmagine::clicked, this, &TfrmApriArchivio::btnAnnullaClick);
    connect(imgGuida, &ComandoImmagine::clicked, this, &TfrmApriArchivio::imgGuidaClick);
}

void TfrmApriArchivio::FormShow()
{
    // Cleared on every show, so an open from an earlier visit does not make this visit's close
    // report a pick.
    m_opening = false;
    listArchives();
    // The keyboard starts in the list: Down picks the first archive, Enter opens it.
    lstFiles->setFocus();
}

// Rebuilds the list from the catalogue, updates the count label from the rows actually added, and
// leaves no current or selected row, so the user has to pick one.
void TfrmApriArchivio::listArchives()
{
    lstFiles->clear();
    for (const QString &name : ArchiveCatalogue(folderOf(this)).fileNames()) {
        auto *item = new QListWidgetItem(name, lstFiles);
        item->setForeground(Qt::black);
    }
    lblCreati->setText(QStringLiteral("Sono stati creati %1 archivi di password.").arg(lstFiles->count()));
    // With no current row either, the first Down key lands on the first archive instead of
    // skipping past a current row.
    lstFiles->setCurrentRow(-1);
    lstFiles->clearSelection();
}

// Callers must make sure a row is selected first, because constFirst on an empty selection is
// invalid. archiveChosen and FormClose both check before calling.
QString TfrmApriArchivio::selectedPath() const
{
    return ArchiveCatalogue(folderOf(this)).pathOf(lstFiles->selectedItems().constFirst()->text());
}

// An empty list always gets the empty-list warning whatever chooseFirst says. Only a non-empty
// list without a selection gets the caller's own message.
bool TfrmApriArchivio::archiveChosen(const QString &chooseFirst)
{
    if (lstFiles->count() == 0) {
        warningBox(this, kEmptyList);
        return false;
    }
    if (lstFiles->selectedItems().isEmpty()) {
        warningBox(this, chooseFirst);
        return false;
    }
    return true;
}

void TfrmApriArchivio::btnApriClick()
{
    if (!archiveChosen(kSelectToOpen))
        return;
    // Set before close so that FormClose, which runs during the close, reports the selection as a
    // pick.
    m_opening = true;
    close();
}

void TfrmApriArchivio::btnEliminaClick()
{
    if (!archiveChosen(kSelectToDelete))
        return;
    // Declining the confirmation leaves the file and the list untouched.
    if (!confirmationBox(this, confirmDelete(lstFiles->selectedItems().constFirst()->text())))
        return;
    // The archive goes to the daily copies first; without a copy it is not deleted. Success is
    // reported only when the file is really gone.
    switch (ArchiveCatalogue(folderOf(this)).remove(selectedPath())) {
    // When the copy fails nothing is deleted. The copy failures are reported and the list stays as
    // it was.
    case ArchiveCatalogue::Deletion::NotCopied: reportCopyFailures(this); return;
    case ArchiveCatalogue::Deletion::NotDeleted: errorBox(this, kNotDeleted); return;
    case ArchiveCatalogue::Deletion::Deleted: break;
    }
    informationBox(this, kDeleted);
    // The list is refilled so the deleted entry and the old count disappear, which also clears the
    // selection.
    listArchives();
}

// Closing here leaves m_opening false, so FormClose emits only closed.
void TfrmApriArchivio::btnAnnullaClick() { close(); }

void TfrmApriArchivio::FormClose()
{
    // Closed by "Apri archivio" with an archive chosen, it says which; otherwise only that it
    // closed.
    if (!m_opening || lstFiles->selectedItems().isEmpty()) {
        emit closed();
        return;
    }
    // The selected entry is turned back into a full path and a trimmed name through archiveOf, the
    // same derivation the editor uses for an archive it opens.
    const ArchivioAperto chosen = archiveOf(selectedPath());
    emit archivePicked(chosen.path, chosen.name);
}

// Shows the same help title and paragraphs as the password editor's own help command.
void TfrmApriArchivio::imgGuidaClick() { Guida::show(this, Guida::archiveTitle, Guida::archiveParagraphs()); }
