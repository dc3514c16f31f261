/*
 * Makes a new archive from a CSV file in a modal dialog. Sfoglia, or loadFile called directly,
 * reads the chosen file with a size cap and turns a read error into an Italian warning. Otherwise
 * it parses the bytes with leggiCsv and keeps the result in m_import. The preview model holds a
 * pointer to m_import.voci rather than a copy, so the rows it shows are the ones Importa writes.
 * Importa checks, in order, the format, the logins, the archive name and the cut texts, and stops
 * at the first refusal. Only then does it write the archive and close the dialog.
 */
#include "archives/Importa.h"

#include "archives/NomeArchivio.h"
#include "records/FileIntero.h"
#include "records/Messaggi.h"
#include "records/MotiviSistema.h"
#include "records/Testi.h"
#include "ui/Aspetto.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/SceltaFile.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cerrno>

namespace {
// The cap handed to readChosenFile: 100 * 1024 * 1024 = 104,857,600 bytes, the "100 MB" that
// kTooLarge names.
constexpr qint64 kLargestFile = 100 * 1024 * 1024;

const QString kInstructions = QStringLiteral(
    "Esportare le password dall'altro programma o dal browser in un file CSV, sceglierlo con Sfoglia e controllare "
    "l'anteprima; quindi indicare il nome del nuovo archivio di password e premere Importa.");
const QString kNoFormat = QStringLiteral(
    "Attenzione: scegliere un file CSV esportato da KeePassXC, Bitwarden, Firefox, Chrome o Edge.");
const QString kNoLogins = QStringLiteral("Attenzione: il file scelto non contiene voci di accesso da importare.");
const QString kNotDocument = QStringLiteral(
    "Attenzione: il file scelto non è un documento e non può essere importato.");
const QString kTooLarge = QStringLiteral(
    "Attenzione: il file scelto è troppo grande per essere un elenco di password (oltre 100 MB).");

// Maps the errno of a failed read to a message; EACCES and EPERM share one, and any other code
// falls back to systemReason's text.
QString readFailure(int error)
{
    switch (error) {
    case EINVAL: return kNotDocument;
    case EFBIG: return kTooLarge;
    case EACCES:
    case EPERM: return QStringLiteral("Attenzione: non si hanno i permessi per leggere il file scelto.");
    case ENOENT: return QStringLiteral("Attenzione: il file scelto non esiste più.");
    default: return QStringLiteral("Attenzione: impossibile leggere il file scelto: %1.").arg(systemReason(error));
    }
}

// What the preview shows for a password: never the password, nor its length.
const QString kDots(8, QChar(0x2022));
}

// The logins read, one line each, as the new archive's records will hold them.
class AnteprimaImportazione : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the pointer, not the list; the reset around the swap makes the view drop its rows and
    // ask rowCount again.
    void show(const std::vector<VoceImportata> *logins)
    {
        beginResetModel();
        m_logins = logins;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        // Before any file is shown m_logins is null and the table has no rows; a valid parent
        // would ask for child rows, which a flat table has none of.
        return parent.isValid() || !m_logins ? 0 : int(m_logins->size());
    }
    // Eight columns: the seven texts in shown's cases 0 to 6, then the warnings as its default.
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 8; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles{QStringLiteral("Titolo"),         QStringLiteral("URL"),
                                        QStringLiteral("Nome utente"),    QStringLiteral("Password"),
                                        QStringLiteral("Note"),           QStringLiteral("Descrizione"),
                                        QStringLiteral("Data creazione"), QStringLiteral("Avvisi")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return titles.value(section);
        // Rows are numbered from 1, so row 0 shows "1".
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return section + 1;
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Views ask only for rows below rowCount, which is 0 while m_logins is null, so a row
        // reached here exists.
        const VoceImportata &login = m_logins->at(std::size_t(index.row()));
        switch (role) {
        // A login with any warning gets a pale yellow row; the others keep the view's background.
        case Qt::BackgroundRole: return login.avvisi.isEmpty() ? QVariant() : QColor(0xFF, 0xF4, 0xC8);
        case Qt::DisplayRole: return shown(login, index.column());
        case Qt::ToolTipRole: return tip(login, index.column());
        default: return {};
        }
    }

private:
    static QString shown(const VoceImportata &login, int column)
    {
        switch (column) {
        case 0: return login.titolo;
        case 1: return login.url;
        case 2: return login.utente;
        // Eight bullets for any non-empty password and nothing for an empty one, so neither the
        // text nor its length shows.
        case 3: return login.password.isEmpty() ? QString() : kDots;
        // In a one-line cell each CR LF of the notes becomes one blank; the tooltip keeps the
        // breaks.
        case 4: return QString(login.note).replace(QLatin1String("\r\n"), QLatin1String(" "));
        case 5: return login.descrizione;
        case 6: return login.creazione;
        default: return login.avvisi.join(QLatin1String("; "));
        }
    }
    // A value the column cuts, whole: the notes on their lines, the warnings one a line; never
    // the password.
    static QString tip(const VoceImportata &login, int column)
    {
        switch (column) {
        // No tooltip for the password column, so hovering never shows it.
        case 3: return {};
        case 4: return login.note;
        case 7: return login.avvisi.join(u'\n');
        default: return shown(login, column);
        }
    }

    const std::vector<VoceImportata> *m_logins = nullptr;
};

TfrmImporta::TfrmImporta(QWidget *parent) : SchermataModale(QStringLiteral(" Importa password"), 1000, 640, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(976, 72, QStringLiteral("Importa password")));
    lblIstruzioni = new QLabel(kInstructions);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblIstruzioni->setWordWrap(true);

    txtFile = new QLineEdit;
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setFont(uiFont(QStringLiteral("Verdana"), 9));
    txtFile->setPlaceholderText(QStringLiteral("Nessun file scelto"));
    btnSfoglia = windowButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));

    lblFormato = new QLabel;
    lblFormato->setObjectName(QStringLiteral("lblFormato"));
    lblFormato->setFont(uiFont(QStringLiteral("Verdana"), 10, true));

    // Parented to the dialog so it is deleted with it; it shows no rows until showImport gives it
    // a list.
    m_preview = new AnteprimaImportazione(this);
    grdAnteprima = new QTableView;
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setModel(m_preview);
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAnteprima->setWordWrap(false);
    grdAnteprima->setFont(uiFont(QStringLiteral("Verdana"), 9));
    grdAnteprima->verticalHeader()->setDefaultSectionSize(22);
    grdAnteprima->horizontalHeader()->setDefaultSectionSize(130);
    // The last column, the warnings, takes whatever width the others leave.
    grdAnteprima->horizontalHeader()->setStretchLastSection(true);

    txtArchivio = new QLineEdit;
    txtArchivio->setObjectName(QStringLiteral("txtArchivio"));
    txtArchivio->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    txtArchivio->setMaxLength(250);
    // Typed characters an archive's name cannot hold never reach the field.
    (new FieldKeys(this))
        ->add({.field = txtArchivio,
               .filter = [](int, const QString &text) { return typedArchiveNameAllowed(text); },
               .resting = Colori::aliceBlue});
    lblArchivio = new QLabel(QStringLiteral("Nome del nuovo archivio di password:"));
    lblArchivio->setObjectName(QStringLiteral("lblArchivio"));
    lblArchivio->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    lblArchivio->setBuddy(txtArchivio);

    btnImporta = windowButton(QStringLiteral("btnImporta"), QStringLiteral("Importa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // Enter in the dialog presses Importa.
    btnImporta->setDefault(true);
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImporta::btnSfogliaClick);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImporta::btnImportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImporta::btnChiudiClick);

    auto *file = new QHBoxLayout;
    file->addWidget(txtFile, 1);
    file->addWidget(btnSfoglia);
    auto *name = new QHBoxLayout;
    name->addWidget(lblArchivio);
    name->addWidget(txtArchivio, 1);
    auto *buttons = new QHBoxLayout;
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
    layout->addLayout(name);
    layout->addLayout(buttons);
    // Keyboard focus goes from Sfoglia through the preview and the name to the two buttons.
    setTabOrder(btnSfoglia, grdAnteprima);
    setTabOrder(grdAnteprima, txtArchivio);
    setTabOrder(txtArchivio, btnImporta);
    setTabOrder(btnImporta, btnChiudi);
}

// Nothing can be imported before a file is chosen, so focus starts on Sfoglia.
void TfrmImporta::FormShow() { btnSfoglia->setFocus(); }

void TfrmImporta::btnSfogliaClick()
{
    const QString path = chooseFile(this, QStringLiteral("Scegli il file CSV da importare"),
                                    QStringLiteral("File CSV (*.csv)"));
    // An empty path means the chooser was cancelled; the current import stays as it is.
    if (!path.isEmpty())
        loadFile(path);
}

void TfrmImporta::loadFile(const QString &path)
{
    const ChosenFile file = readChosenFile(path, kLargestFile);
    // On a failed read the previous file name, preview and archive name are left untouched.
    if (file.error != 0) {
        warningBox(this, readFailure(file.error));
        return;
    }
    txtFile->setText(QFileInfo(path).absoluteFilePath());
    // Replaces the import even when the format is unknown or there are no logins; Importa then
    // refuses with the matching warning.
    showImport(leggiCsv(file.bytes));
    // The file's own name is a fair first name for the archive.
    if (txtArchivio->text().isEmpty() && !m_import.voci.empty())
        txtArchivio->setText(archiveNameFrom(QFileInfo(path).completeBaseName()));
}

void TfrmImporta::showImport(Importazione import)
{
    // The model points at m_import.voci itself: after the move replaces its contents, the reset
    // inside show makes the view read the new rows.
    m_import = std::move(import);
    m_preview->show(&m_import.voci);
    lblFormato->setText(m_import.descrizioneFormato());
    // Fitted to the contents first, then columns 0 to 6 are capped at 120 px: a 300 px URL column
    // becomes 120, a 60 px one stays 60.
    grdAnteprima->resizeColumnsToContents();
    // Narrow enough that the warnings, last, are in sight; a cut value shows whole as a tip.
    for (int column = 0; column < 7; ++column)
        grdAnteprima->setColumnWidth(column, std::min(grdAnteprima->columnWidth(column), 120));
}

bool TfrmImporta::confirmCuts()
{
    // No login with warnings means nothing is cut, so there is nothing to ask.
    const int marked = m_import.conAvvisi();
    if (marked == 0)
        return true;
    // Returns the user's answer; false stops the import before anything is written.
    return confirmationBox(
        this, marked == 1 ? QStringLiteral("1 scheda contiene testi che non entrano nei campi dell'archivio: "
                                           "importarla comunque, tagliando i testi?")
                          : QStringLiteral("%1 schede contengono testi che non entrano nei campi dell'archivio: "
                                           "importarle comunque, tagliando i testi?")
                                .arg(marked));
}

void TfrmImporta::btnImportaClick()
{
    // Each refusal puts focus on the control that fixes it, the file button or the name, and
    // returns before any write.
    if (m_import.formato == FormatoCsv::Sconosciuto) {
        warningBox(this, kNoFormat);
        btnSfoglia->setFocus();
        return;
    }
    if (m_import.voci.empty()) {
        warningBox(this, kNoLogins);
        btnSfoglia->setFocus();
        return;
    }
    // archiveNameRefusal gives an empty text for a name it accepts; otherwise its text is shown as
    // it is.
    if (const QString refusal = archiveNameRefusal(txtArchivio->text()); !refusal.isEmpty()) {
        warningBox(this, refusal);
        txtArchivio->setFocus();
        return;
    }
    if (!confirmCuts())
        return;
    const QString path = archiveFile(txtArchivio->text());
    try {
        scriviArchivioImportato(path, m_import.voci);
    } catch (const WholeFileError &e) {
        errorBox(
            this,
            QStringLiteral("Attenzione: l'archivio non è stato creato.\n\r\n\r%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    const int n = int(m_import.voci.size());
    // arg replaces the lowest-numbered placeholder, so the single arg at the next step always
    // fills in the name. For n = 3, "%1" becomes 3 here and "%2" waits for the name; in the
    // singular text only "%2" exists, so the name lands there.
    const QString done = n == 1 ? QStringLiteral("Importata 1 scheda nell'archivio «%2».")
                                : QStringLiteral("Importate %1 schede nell'archivio «%2».").arg(n);
    informationBox(this, done.arg(trimBlanks(txtArchivio->text())));
    // Closes the dialog as accepted only after the archive has been written.
    accept();
}

// Closes without writing anything.
void TfrmImporta::btnChiudiClick() { reject(); }
