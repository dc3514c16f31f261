/*
 * Runs the import window for the contacts book. Choosing a file reads it into an
 * ImportazioneContatti, which the window keeps in m_import and the preview model shows row by row
 * from that same vector. Pressing Importa checks the format and the count, asks about out-of-place
 * contacts and cut values, and then appends the contacts under a progress bar. A write that stops
 * part of the way still closes the window and hands the first new index to onImported. While
 * reading or writing, the Working object holds the window.
 */
#include "contacts/schermate/ImportaContatti.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "records/DamageText.h"
#include "records/FileRecord.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/ImportParts.h"
#include "ui/MessageBoxes.h"
#include "ui/FileChooser.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using C = TSchedaContatto;

const QString kInstructions = QStringLiteral(
    "Esportare i contatti dalla rubrica di Google, da Outlook, dal telefono o da un altro programma in un file "
    "vCard (.vcf) o CSV, sceglierlo con Sfoglia e controllare l'anteprima; quindi premere Importa: i contatti "
    "vengono aggiunti in fondo alla rubrica, senza toccare le schede già presenti.");
const QString kNoFormat = QStringLiteral(
    "Attenzione: scegliere un file vCard (.vcf) oppure un file CSV esportato da Google Contatti o da Outlook.");
const QString kNoContacts = QStringLiteral("Attenzione: il file scelto non contiene contatti da importare.");
const QString kTooLarge = QStringLiteral(
    "Attenzione: il file scelto è troppo grande per essere una rubrica di contatti (oltre 100 MB).");

// The writing stopped part of the way: what the book has received, and why it stopped.
QString stoppedAfter(qint64 written, qsizetype count)
{
    // The message keeps its own first paragraph, then takes everything after the first "\n\r\n\r"
    // in archiveAccessFailure: for "A\n\r\n\rB" the result ends in "B".
    return QStringLiteral("Attenzione: la scrittura nella rubrica si è interrotta dopo %1 contatti su %2; i contatti "
                          "già scritti restano nella rubrica.\n\r\n\r")
               .arg(written)
               .arg(count)
           + archiveAccessFailure.section(QStringLiteral("\n\r\n\r"), 1);
}
}

// The contacts read, one line each, with the fields a user tells them apart by.
class AnteprimaContatti : public ImportParts::TintedPreview
{
public:
    explicit AnteprimaContatti(QObject *parent)
        : TintedPreview({QStringLiteral("Cognome e nome"), QStringLiteral("Telefono"), QStringLiteral("E-mail"),
                         QStringLiteral("Codice fiscale"), QStringLiteral("Partita IVA"), QStringLiteral("Comune"),
                         QStringLiteral("Avvisi")},
                        parent)
    {}

    // The vector is not copied. The caller keeps it alive while it is shown, and this window
    // passes its own m_import.voci.
    void show(const std::vector<ContattoImportato> *contacts)
    {
        reset([&] { m_contacts = contacts; });
    }

protected:
    // A null pointer, before any file is read, gives an empty table.
    int rows() const override { return m_contacts ? int(m_contacts->size()) : 0; }
    bool tinted(int row) const override { return contact(row).conAvvisi(); }
    QString shown(int row, int column) const override
    {
        // Columns 0 to 5 map, in header order, to these fields. Column 6 falls past the array and
        // shows the joined warnings.
        static constexpr C::Campo kFields[] = {C::Cliente, C::Recapito,   C::Email,
                                               C::CodFisc, C::PartitaIva, C::ComuneRes};
        if (column < int(std::size(kFields)))
            return contact(row).testo(kFields[column]);
        return contact(row).avvisi().join(QLatin1String("; "));
    }
    // The warnings one a line; any other value whole.
    QString tip(int row, int column) const override
    {
        return column == kWarnings ? contact(row).avvisi().join(u'\n') : shown(row, column);
    }

private:
    // Must equal std::size(kFields), the index of the "Avvisi" header.
    static constexpr int kWarnings = 6;
    // at() throws on a row out of range instead of reading past the vector.
    const ContattoImportato &contact(int row) const { return m_contacts->at(std::size_t(row)); }

    const std::vector<ContattoImportato> *m_contacts = nullptr;
};

TfrmImportaContatti::TfrmImportaContatti(QWidget *parent)
    : SchermataModale(QStringLiteral(" Importa contatti"), 1000, 640, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(926, 72, QStringLiteral("Importa contatti")));
    lblIstruzioni = ImportParts::instructions(kInstructions);
    txtFile = ImportParts::chosenFileField();
    btnSfoglia = windowButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));
    lblFormato = ImportParts::formatLabel();
    m_preview = new AnteprimaContatti(this);
    grdAnteprima = ImportParts::previewTable(m_preview, QStringLiteral("Anteprima dei contatti"));
    btnImporta = windowButton(QStringLiteral("btnImporta"), QStringLiteral("Importa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // Enter presses Importa.
    btnImporta->setDefault(true);
    prgAvanzamento = ImportParts::progressBar();
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImportaContatti::btnSfogliaClick);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImportaContatti::btnImportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImportaContatti::btnChiudiClick);

    auto *file = new QHBoxLayout;
    file->addWidget(txtFile, 1);
    file->addWidget(btnSfoglia);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(prgAvanzamento, 1);
    buttons->addStretch();
    buttons->addWidget(btnImporta);
    buttons->addWidget(btnChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addWidget(lblIstruzioni);
    layout->addLayout(file);
    layout->addWidget(lblFormato);
    layout->addWidget(grdAnteprima, 1);
    layout->addLayout(buttons);
    // Nothing else can be pressed while a file is read or the book written.
    m_working = std::make_unique<ImportParts::Working>(prgAvanzamento,
                                                       QList<QWidget *>{btnSfoglia, btnImporta, btnChiudi});
}

TfrmImportaContatti::~TfrmImportaContatti() = default;

void TfrmImportaContatti::FormShow()
{
    // Tab: the file, Sfoglia, the preview, Importa, Chiudi. Set once the window is shown: the
    // preview's headers and scroll bars take their places in the Tab order only then, and an
    // order set earlier leaves Sfoglia among them, so that Tab from it passes the preview by.
    setTabOrder(txtFile, btnSfoglia);
    setTabOrder(grdAnteprima, btnImporta);
    setTabOrder(btnImporta, btnChiudi);
    btnSfoglia->setFocus();
}

void TfrmImportaContatti::btnSfogliaClick()
{
    const QString path = chooseFile(this, QStringLiteral("Scegli il file dei contatti da importare"),
                                    QStringLiteral("Contatti (*.vcf *.csv)"), downloadsFolder());
    // A cancelled dialog gives an empty path, and the current preview stays as it was.
    if (!path.isEmpty())
        loadFile(path);
}

void TfrmImportaContatti::loadFile(const QString &path)
{
    // Filled by reference inside the reader callback and moved into the window only when the read
    // succeeds.
    ImportazioneContatti import;
    const bool read = ImportParts::readChosenFile(
        this, *m_working, path, kTooLarge,
        [this] {
            txtFile->clear();
            showImport({});
        },
        [&](ChosenFileReader &file, const ImportParts::Progress &step) {
            import = leggiContatti(file, step);
            // The open-quote flag goes back to readChosenFile along with the contacts read.
            return import.virgolettaAperta;
        });
    // On failure the path is not shown and the import is not installed. Whatever the first lambda
    // left in the field and preview stays.
    if (!read)
        return;
    txtFile->setText(QFileInfo(path).absoluteFilePath());
    showImport(std::move(import));
}

void TfrmImportaContatti::showImport(ImportazioneContatti import)
{
    // The member is assigned first so that the preview points at m_import, not at the parameter,
    // which dies at return.
    m_import = std::move(import);
    m_preview->show(&m_import.voci);
    lblFormato->setText(m_import.descrizioneFormato());
    // The columns are fitted after the new rows are in place.
    ImportParts::fitColumns(grdAnteprima);
}

void TfrmImportaContatti::btnImportaClick()
{
    // An unknown format is tested first, so its warning wins over the empty-list one.
    if (m_import.formato == FormatoContatti::Sconosciuto || m_import.voci.empty()) {
        warningBox(this, m_import.formato == FormatoContatti::Sconosciuto ? kNoFormat : kNoContacts);
        btnSfoglia->setFocus();
        return;
    }
    // A contact whose values may be in the wrong columns is written only when the user says so.
    const int outOfPlace = m_import.fuoriPosto();
    // Short-circuit: no question is asked when no contact is out of place.
    const bool withOutOfPlace = outOfPlace == 0
                                || confirmationBox(
                                    this, ImportParts::outOfPlaceQuestion(outOfPlace, ImportParts::Repeats::Never));
    // The count can be 0 even with contacts listed, depending on the choice just made, so it is
    // checked again.
    const qsizetype count = m_import.daScrivere(withOutOfPlace);
    if (count == 0) {
        warningBox(this, kNoContacts);
        return;
    }
    // The cuts are confirmed over the same set that will be written, so declining the out-of-place
    // contacts also leaves their cuts out.
    if (!ImportParts::confirmCuts(this, m_import.daAdattare(withOutOfPlace), QStringLiteral("della rubrica")))
        return;
    ContattiAccodati added;
    // false means nothing was written. append has already shown the reason, and the window stays
    // open.
    if (!append(withOutOfPlace, count, added))
        return;
    // After a partial write no success box appears, since append has already reported the stop,
    // but the window still closes and the opener still hears.
    if (added.scritti == count)
        informationBox(this, count == 1 ? QStringLiteral("Importato 1 contatto nella rubrica.")
                                        : QStringLiteral("Importati %1 contatti nella rubrica.").arg(count));
    // accept comes before onImported, so the opener's reaction runs once this screen has closed.
    accept();
    if (onImported)
        onImported(added.primo);
}

bool TfrmImportaContatti::append(bool withOutOfPlace, qsizetype count, ContattiAccodati &added)
{
    // Read once, so the same path names the file in the damaged-file text.
    const QString path = folderOf(this).contactsFile();
    try {
        // %p% is QProgressBar's percentage placeholder.
        m_working->run(QStringLiteral("Scrittura della rubrica: %p%"), [&](const ImportParts::Progress &step) {
            accodaContatti(folderOf(this), path, m_import.voci, withOutOfPlace, added, step);
        });
    } catch (const HeaderDamagedError &) {
        warningBox(this, damagedFileText(path));
    } catch (const FileRecordError &) {
        // With nothing written the plain access failure is shown; otherwise the count written so
        // far is shown, e.g. 40 of 120.
        errorBox(this, added.scritti == 0 ? archiveAccessFailure : stoppedAfter(added.scritti, count));
    }
    // Runs whether or not the write threw.
    reportCopyFailures(this);
    // A partial write counts as added, so the caller still closes the window and reports the first
    // index.
    return added.scritti > 0;
}

void TfrmImportaContatti::reject()
{
    // Chiudi comes here too, so closing is ignored until the work ends.
    if (!m_working->busy())
        SchermataModale::reject();
}

void TfrmImportaContatti::btnChiudiClick() { reject(); }
