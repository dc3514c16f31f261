/*
 * Lets the user type a name for a new password archive and asks the archive catalogue of the
 * program folder to make the file. The constructor lays out the heading, picture, advice, the
 * filtered name field and two commands on a centred 800 by 460 grid. Each showing empties the
 * field. Applying runs createArchive under the general error guard. A refusal is shown and focus
 * returns to the field. On success the user is told, then offered to open the archive now:
 * accepting emits archivePicked and leaves this screen open, while declining closes it.
 */
#include "archives/schermate/CreaArchivio.h"

#include "archives/ArchiveCatalogue.h"
#include "archives/ArchiveName.h"
#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/AspettoArchivi.h"
#include "text/TextHelpers.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/FolderOf.h"
#include "ui/Guarded.h"
#include "ui/Guida.h"
#include "ui/MessageBoxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <stdexcept>

namespace {
// Shown only after the catalogue reports no refusal, and before the offer to open the new archive.
const QString kCreated = QStringLiteral(
    "Il file di archivio relativo al nuovo archivio di password è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco degli archivi di password esistenti.");
}

TfrmCreaArchivio::TfrmCreaArchivio(QWidget *parent)
    : SchermataPrincipale(QStringLiteral(" Chiavaro - Creazione archivio password"), parent)
{
    setUpWorkingScreen(this);
    QHBoxLayout *heading = archiveHeading(QStringLiteral("Creazione di un nuovo archivio di password"), icoIcona04,
                                          imgGuida);
    icoIcona02 = namedPicture(QStringLiteral("icoIcona02"), Artwork::icon(Artwork::Icon::NewArchive, 180));
    icoIstruzioni = instructionsNote(
        QStringLiteral("Digitare nel campo sottostante il nome del nuovo archivio di password, ad esempio "
                       "Famiglia o Ufficio, quindi premere il pulsante Applica e chiudi."),
        540, 120);
    icoMano = namedPicture(QStringLiteral("icoMano"), Artwork::icon(Artwork::Icon::Hand, 44));

    txtFile = new QLineEdit;
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setAccessibleName(QStringLiteral("Nome del nuovo archivio"));
    txtFile->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    // The name is capped at 250 typed characters; the key filter below also blocks characters a
    // file name cannot hold.
    txtFile->setMaxLength(250);
    txtFile->setMinimumHeight(38);
    // Typed characters a file name cannot hold never reach the field.
    (new FieldKeys(this))
        ->add({.field = txtFile,
               .filter = [](int, const QString &text) { return typedArchiveNameAllowed(text); },
               .resting = Colori::aliceBlue});

    btnAnnulla = pictureCommand(QStringLiteral("btnAnnulla"), Artwork::Icon::Cancel, QStringLiteral("Annulla"), 150,
                                64);
    btnApplica = pictureCommand(QStringLiteral("btnApplica"), Artwork::Icon::Apply, QStringLiteral("Applica e chiudi"),
                                150, 64);

    // The heading spans both columns of row 0, and the large picture spans rows 1 to 3 of column
    // 0; the advice, the name field and the buttons stack in column 1.
    QGridLayout *grid = centredContent(this, QSize(800, 460), 16);
    grid->addLayout(heading, 0, 0, 1, 2);
    grid->addWidget(icoIcona02, 1, 0, 3, 1, Qt::AlignCenter);
    grid->addWidget(icoIstruzioni, 1, 1);
    auto *field = new QHBoxLayout;
    field->addWidget(icoMano);
    field->addWidget(txtFile, 1);
    grid->addLayout(field, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnApplica);
    grid->addLayout(buttons, 3, 1, Qt::AlignBottom);

    connect(btnApplica, &ComandoImmagine::clicked, this, &TfrmCreaArchivio::btnApplicaClick);
    connect(btnAnnulla, &ComandoImmagine::clicked, this, &TfrmCreaArchivio::btnAnnullaClick);
    connect(imgGuida, &ComandoImmagine::clicked, this, &TfrmCreaArchivio::imgGuidaClick);
}

// The field is cleared on every showing, so a name typed on an earlier visit never carries over.
void TfrmCreaArchivio::FormShow()
{
    txtFile->clear();
    txtFile->setFocus();
}

void TfrmCreaArchivio::btnApplicaClick()
{
    // A file the system refuses to make reaches the general error report.
    guarded(this, [this] { createArchive(); });
}

// create returns an empty string on success and fills path. Any other string is a message shown as
// it stands, and focus goes back to the field for correction.
void TfrmCreaArchivio::createArchive()
{
    QString path;
    if (const QString refusal = ArchiveCatalogue(folderOf(this)).create(txtFile->text(), &path); !refusal.isEmpty()) {
        warningBox(this, refusal);
        txtFile->setFocus();
        return;
    }
    informationBox(this, kCreated);
    // The offer names the typed text with its blanks trimmed. The emitted path and name come from
    // archiveOf on the created file, not from the field.
    if (offerToOpen(this, trimBlanks(txtFile->text()))) {
        const ArchivioAperto made = archiveOf(path);
        emit archivePicked(made.path, made.name);
    } else
        close();
}

void TfrmCreaArchivio::btnAnnullaClick() { close(); }

void TfrmCreaArchivio::imgGuidaClick() { Guida::show(this, Guida::archiveTitle, Guida::archiveParagraphs()); }
