/*
 * Builds the import window. A CSV chosen with Sfoglia is read by loadFile through
 * ImportParts::readChosenFile and leggiCsv, and the result goes into m_import through showImport,
 * which hands the preview model a pointer into it. The expiry and holder fields under the preview
 * feed completion(), which both the preview's two completed columns and the archive writer read.
 * btnImportaClick checks format, logins, name, both completion fields, out-of-place rows, cuts and
 * size, in that order, before scriviArchivioImportato writes under m_working. It then offers to
 * delete the CSV and to open the new archive.
 */
#include "archives/schermate/Importa.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "archives/ArchiveName.h"
#include "archives/schermate/ApriArchivio.h"
#include "attachments/schermate/Calendario.h"
#include "text/Date.h"
#include "system/WholeFile.h"
#include "system/SystemReason.h"
#include "system/System.h"
#include "text/TextHelpers.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/ImportParts.h"
#include "ui/MessageBoxes.h"
#include "ui/FileChooser.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// An archive of more records than this takes over 130 MB: the user hears its size first.
constexpr qsizetype kManyRecords = 10000;

// Shown above the file field through ImportParts::instructions.
const QString kInstructions = QStringLiteral(
    "Esportare le password dall'altro programma o dal browser in un file CSV, sceglierlo con Sfoglia e controllare "
    "l'anteprima; quindi indicare il nome del nuovo archivio di password e premere Importa.");
// Shown when Importa is pressed while the read file's format is FormatoCsv::Sconosciuto, including
// before any file is read.
const QString kNoFormat = QStringLiteral(
    "Attenzione: scegliere un file CSV esportato da KeePassXC, Bitwarden, Firefox, Chrome o Edge.");
// Used twice: when the file yields no logins, and when none remain to write after the out-of-place
// choice.
const QString kNoLogins = QStringLiteral("Attenzione: il file scelto non contiene voci di accesso da importare.");
// Handed to ImportParts::readChosenFile as its message for a file it finds too large.
const QString kTooLarge = QStringLiteral(
    "Attenzione: il file scelto è troppo grande per essere un elenco di password (oltre 100 MB).");

// What the preview shows for a password: never the password, nor its length.
const QString kDots(8, QChar(0x2022));

// Example: with 12000 records the count reads "12.000" in Italian grouping, and the size is
// records times TSchedaPassword::Size in SI units with one decimal.
QString manyRecordsQuestion(qsizetype records)
{
    // The Italian locale gives the dot as group separator and the comma as decimal mark in both
    // numbers.
    const QLocale italian(QLocale::Italian);
    return QStringLiteral("Il nuovo archivio conterrà %1 schede e occuperà %2 sul disco. Creare l'archivio?")
        .arg(italian.toString(records),
             italian.formattedDataSize(records * TSchedaPassword::Size, 1, QLocale::DataSizeSIFormat));
}
}

// The logins read, one line each, as the new archive's records will hold them.
class AnteprimaImportazione : public ImportParts::TintedPreview
{
public:
    // The ten headings are columns 0 to 9. The default branch of shown casts the column straight
    // to VoceImportata::Testo, so headings 0–2, 5 and 6 must keep the order of those enum values.
    explicit AnteprimaImportazione(QObject *parent)
        : TintedPreview({QStringLiteral("Titolo"), QStringLiteral("URL"), QStringLiteral("Nome utente"),
                         QStringLiteral("Password"), QStringLiteral("Note"), QStringLiteral("Descrizione"),
                         QStringLiteral("Data creazione"), QStringLiteral("Data scadenza"),
                         QStringLiteral("Intestatario"), QStringLiteral("Avvisi")},
                        parent)
    {}

    // Only the pointer is kept, not the vector, so the vector must live while the preview shows
    // it. TfrmImporta passes its own m_import.voci.
    void show(const std::vector<VoceImportata> *logins)
    {
        reset([&] { m_logins = logins; });
    }
    // What the logins without an expiry date or a holder take, shown in their columns.
    void complete(const Completamento &completion)
    {
        // Kept even with no rows, so a file read later shows the current completion at once.
        m_completion = completion;
        // With no rows, index(0, …) would be invalid, so no signal is sent. Otherwise the range
        // spans every row but only columns 7 and 8.
        if (rowCount({}) > 0)
            emit dataChanged(index(0, kExpiry), index(rowCount({}) - 1, kHolder));
    }

    // Column indexes matching the headings' order.
    static constexpr int kExpiry = 7, kHolder = 8, kWarnings = 9;

protected:
    // Zero rows before any file is shown, when the pointer is still null.
    int rows() const override { return m_logins ? int(m_logins->size()) : 0; }
    // Rows carrying warnings are the tinted ones.
    bool tinted(int row) const override { return login(row).conAvvisi(); }
    QVariant other(int, int column, int role) const override
    {
        // Italic blue marks the expiry and holder cells as coming from the fields below, not from
        // the file.
        switch (role) {
        case Qt::FontRole: return completed(column) ? m_italic : QVariant();
        case Qt::ForegroundRole: return completed(column) ? QColor(0x1F, 0x4E, 0x9A) : QVariant();
        default: return {};
        }
    }

    // The cell text for one row and column.
    QString shown(int row, int column) const override
    {
        const VoceImportata &login = this->login(row);
        switch (column) {
        // An empty password stays an empty cell. Any other password shows the same eight dots, so
        // its length is never revealed.
        case 3: return login.testo(VoceImportata::Password).isEmpty() ? QString() : kDots;
        // Windows line breaks in notes become spaces so a note fits one table row. Other line
        // breaks are left as they are.
        case 4: return login.testo(VoceImportata::Note).replace(QLatin1String("\r\n"), QLatin1String(" "));
        // Every row shows the same completion values, whatever the file holds.
        case kExpiry: return m_completion.scadenza;
        case kHolder: return trimBlanks(m_completion.intestatario);
        case kWarnings: return login.avvisi().join(QLatin1String("; "));
        // Columns 0–2, 5 and 6 show the file's own text for that field.
        default: return login.testo(VoceImportata::Testo(column));
        }
    }
    // A value the column cuts, whole: the notes on their lines, the warnings one a line; never
    // the password.
    QString tip(int row, int column) const override
    {
        // The tooltip for one cell.
        const VoceImportata &login = this->login(row);
        switch (column) {
        // No tooltip for the password column.
        case 3: return {};
        // Notes keep their original line breaks here, unlike the cell.
        case 4: return login.testo(VoceImportata::Note);
        case kExpiry:
        case kHolder:
            // Explains that the value comes from the field below the preview.
            return QStringLiteral("%1 (dal valore indicato sotto l'anteprima: il file non ne ha)")
                .arg(shown(row, column));
        // One warning per tooltip line, where the cell joins them with "; ".
        case kWarnings: return login.avvisi().join(u'\n');
        default: return shown(row, column);
        }
    }

private:
    // Uses at(), so a row beyond the vector throws rather than reading past it.
    const VoceImportata &login(int row) const { return m_logins->at(std::size_t(row)); }
    // Every login takes the expiry date and the holder chosen below the preview: the file gives
    // neither.
    static bool completed(int column) { return column == kExpiry || column == kHolder; }

    // Points into TfrmImporta's m_import; null until the first show.
    const std::vector<VoceImportata> *m_logins = nullptr;
    Completamento m_completion;
    // Built once per model rather than on every FontRole query.
    const QFont m_italic = [] {
        QFont font = uiFont(QStringLiteral("Verdana"), 9);
        font.setItalic(true);
        return font;
    }();
};

// A modal window, 1000 by 640, with a gradient background.
TfrmImporta::TfrmImporta(QWidget *parent) : SchermataModale(QStringLiteral(" Importa password"), 1000, 640, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(926, 72, QStringLiteral("Importa password")));
    cmdGuida = Guida::command(this, Guida::importTopic);
    lblIstruzioni = ImportParts::instructions(kInstructions);
    txtFile = ImportParts::chosenFileField();
    btnSfoglia = windowButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));
    lblFormato = ImportParts::formatLabel();
    m_preview = new AnteprimaImportazione(this);
    grdAnteprima = ImportParts::previewTable(m_preview, QStringLiteral("Anteprima delle password"));

    // The name of the archive to create; checked by archiveNameRefusal only when Importa is
    // pressed.
    txtArchivio = new QLineEdit;
    txtArchivio->setObjectName(QStringLiteral("txtArchivio"));
    txtArchivio->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // At most 250 characters can be typed.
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
    // Until the user edits the holder, it mirrors the trimmed archive name. For example, typing
    // "Lavoro " puts "Lavoro" in the holder.
    connect(txtArchivio, &QLineEdit::textChanged, this, [this](const QString &name) {
        if (!m_holderTyped)
            txtIntestatario->setText(trimBlanks(name));
    });

    // Importa is the default button, so Enter in a field presses it.
    btnImporta = windowButton(QStringLiteral("btnImporta"), QStringLiteral("Importa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    btnImporta->setDefault(true);
    prgAvanzamento = ImportParts::progressBar();
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmImporta::btnSfogliaClick);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImporta::btnImportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImporta::btnChiudiClick);

    // File row, name row and button row; the preview table takes the spare height through its
    // stretch of 1.
    auto *file = new QHBoxLayout;
    file->addWidget(txtFile, 1);
    file->addWidget(btnSfoglia);
    auto *name = new QHBoxLayout;
    name->addWidget(lblArchivio);
    name->addWidget(txtArchivio, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(prgAvanzamento, 1);
    buttons->addStretch();
    buttons->addWidget(btnImporta);
    buttons->addWidget(btnChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addStretch();
    top->addWidget(cmdGuida, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(lblIstruzioni);
    layout->addLayout(file);
    layout->addWidget(lblFormato);
    layout->addWidget(grdAnteprima, 1);
    layout->addLayout(buildCompletion());
    layout->addLayout(name);
    layout->addLayout(buttons);
    // Tab runs from Sfoglia through the preview and the completion fields to the name and the
    // buttons.
    setTabOrder(btnSfoglia, grdAnteprima);
    setTabOrder(grdAnteprima, txtScadenza);
    setTabOrder(txtScadenza, btnDataScadenza);
    setTabOrder(btnDataScadenza, txtIntestatario);
    setTabOrder(txtIntestatario, txtArchivio);
    setTabOrder(txtArchivio, btnImporta);
    setTabOrder(btnImporta, btnChiudi);
    // Nothing else can be pressed while a file is read or the archive written.
    m_working = std::make_unique<ImportParts::Working>(
        prgAvanzamento, QList<QWidget *>{btnSfoglia, txtScadenza, btnDataScadenza, txtIntestatario, txtArchivio,
                                         btnImporta, btnChiudi});
}

// Defined here because the unique_ptr's type, ImportParts::Working, is only forward-declared in
// the header.
TfrmImporta::~TfrmImporta() = default;

// Must run after m_preview exists, since it connects to the preview and calls it; the constructor
// creates m_preview first.
QLayout *TfrmImporta::buildCompletion()
{
    // Makes a bold label, stores it in the given member and ties it to its buddy field.
    const auto label = [](QLabel *&member, const char *name, const QString &text, QWidget *buddy) {
        member = new QLabel(text);
        member->setObjectName(QLatin1String(name));
        member->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
        member->setBuddy(buddy);
        return member;
    };
    // Starts one year after today.
    txtScadenza = new QLineEdit(dateText(today().addYears(1)));
    txtScadenza->setObjectName(QStringLiteral("txtScadenza"));
    txtScadenza->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    txtScadenza->setAlignment(Qt::AlignCenter);
    txtScadenza->setFixedWidth(140);
    new CampoData(txtScadenza, CampoData::ConTasti);
    btnDataScadenza = new ComandoImmagine(QStringLiteral("btnDataScadenza"),
                                          Artwork::icon(Artwork::Icon::Calendar, 22));
    btnDataScadenza->setFixedSize(22, 22);
    btnDataScadenza->setCaption(QStringLiteral("Scegli la data di scadenza"));
    // The calendar button fills txtScadenza through CampoData::choose.
    connect(btnDataScadenza, &ComandoImmagine::clicked, this, [this] { CampoData::choose(txtScadenza); });
    txtIntestatario = new QLineEdit;
    txtIntestatario->setObjectName(QStringLiteral("txtIntestatario"));
    txtIntestatario->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // Limited to the record field's capacity, so a typed holder always fits.
    txtIntestatario->setMaxLength(TSchedaPassword::campo(TSchedaPassword::Intestatario).capacity);
    // textEdited fires only on user edits, not on setText. The mirroring from the archive name
    // therefore never sets this flag itself.
    connect(txtIntestatario, &QLineEdit::textEdited, this, [this] { m_holderTyped = true; });
    // Any change to either field refreshes the preview's two completed columns.
    for (QLineEdit *field : {txtScadenza, txtIntestatario})
        connect(field, &QLineEdit::textChanged, this, [this] { m_preview->complete(completion()); });

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(label(lblScadenza, "lblScadenza", QStringLiteral("Data scadenza per le schede che non ne hanno:"),
                         txtScadenza));
    row->addLayout(withButton(txtScadenza, btnDataScadenza));
    row->addSpacing(16);
    row->addWidget(label(lblIntestatario, "lblIntestatario",
                         QStringLiteral("Intestatario per le schede che non ne hanno:"), txtIntestatario));
    row->addWidget(txtIntestatario, 1);
    // Puts the initial values into the model before any file is shown.
    m_preview->complete(completion());
    return row;
}

// The raw field texts, untrimmed; btnImportaClick checks the trimmed forms before writing.
Completamento TfrmImporta::completion() const { return {txtScadenza->text(), txtIntestatario->text()}; }

void TfrmImporta::FormShow() { btnSfoglia->setFocus(); }

// Starts in the downloads folder. An empty path means the choice was cancelled, and nothing
// changes.
void TfrmImporta::btnSfogliaClick()
{
    const QString path = chooseFile(this, QStringLiteral("Scegli il file CSV da importare"),
                                    QStringLiteral("File CSV (*.csv)"), downloadsFolder());
    if (!path.isEmpty())
        loadFile(path);
}

// readChosenFile gets a callback that empties the file field, the source and the preview, plus a
// reader that stores leggiCsv's result.
void TfrmImporta::loadFile(const QString &path)
{
    Importazione import;
    const bool read = ImportParts::readChosenFile(
        this, *m_working, path, kTooLarge,
        [this] {
            txtFile->clear();
            m_source.clear();
            showImport({});
        },
        [&](ChosenFileReader &file, const ImportParts::Progress &step) {
            import = leggiCsv(file, step);
            // Reports to readChosenFile whether the file ended inside an open quote.
            return import.virgolettaAperta;
        });
    // On a failed read, nothing below runs, so the file field and the archive name keep what the
    // callbacks left.
    if (!read)
        return;
    // Stored absolute so offerDeletion removes this exact file.
    m_source = QFileInfo(path).absoluteFilePath();
    txtFile->setText(m_source);
    showImport(std::move(import));
    // The file's own name is a fair first name for the archive.
    if (txtArchivio->text().isEmpty() && !m_import.voci.empty())
        txtArchivio->setText(archiveNameFrom(QFileInfo(path).completeBaseName()));
}

// m_import is replaced before the preview is pointed at it again, so the model resets onto the new
// logins.
void TfrmImporta::showImport(Importazione import)
{
    m_import = std::move(import);
    m_preview->show(&m_import.voci);
    lblFormato->setText(m_import.descrizioneFormato());
    ImportParts::fitColumns(grdAnteprima);
}

// Each refusal returns before anything is written and moves focus to the field to correct.
void TfrmImporta::btnImportaClick()
{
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
    // An empty refusal means the name is accepted in this folder.
    if (const QString refusal = archiveNameRefusal(folderOf(this), txtArchivio->text()); !refusal.isEmpty()) {
        warningBox(this, refusal);
        txtArchivio->setFocus();
        return;
    }
    // Without them no record could be saved after an edit.
    const std::pair<QLineEdit *, QString> needed[] = {
        {txtScadenza, QStringLiteral("Attenzione: indicare la data di scadenza per le schede che non ne hanno.")},
        {txtIntestatario, QStringLiteral("Attenzione: indicare l'intestatario per le schede che non ne hanno.")}};
    for (const auto &[field, message] : needed) {
        // Trimmed, so a field holding only blanks counts as empty.
        if (trimBlanks(field->text()).isEmpty()) {
            warningBox(this, message);
            field->setFocus();
            return;
        }
    }
    // A row whose values may be in the wrong columns is written only when the user says so.
    const int outOfPlace = m_import.fuoriPosto();
    // With no out-of-place rows, there is nothing to ask and they count as accepted.
    const bool withOutOfPlace = outOfPlace == 0
                                || confirmationBox(
                                    this, ImportParts::outOfPlaceQuestion(outOfPlace, ImportParts::Repeats::Possible));
    // Depends on the choice just made, so it can reach zero even though the file had logins.
    const qsizetype count = m_import.daScrivere(withOutOfPlace);
    if (count == 0) {
        warningBox(this, kNoLogins);
        return;
    }
    // The user may cancel here when some values would be cut to fit a record.
    if (!ImportParts::confirmCuts(this, m_import.daAdattare(withOutOfPlace), QStringLiteral("dell'archivio")))
        return;
    // Only over 10000 records: 10000 goes through silently, 10001 asks first.
    if (count > kManyRecords && !confirmationBox(this, manyRecordsQuestion(count)))
        return;
    const QString path = folderOf(this).archiveFile(txtArchivio->text());
    // Only WholeFileError is caught here; any other exception leaves this method.
    try {
        m_working->run(QStringLiteral("Scrittura dell'archivio: %p%"), [&](const Avanzamento &step) {
            scriviArchivioImportato(folderOf(this), path, m_import.voci, withOutOfPlace, completion(), step);
        });
    } catch (const WholeFileError &e) {
        errorBox(
            this,
            QStringLiteral("Attenzione: l'archivio non è stato creato.\n\r\n\r%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    // For one record the text holds only %2, and the later arg fills its lowest placeholder, %2.
    // For more, %1 takes the count first, leaving %2 for the name.
    const QString done = count == 1 ? QStringLiteral("Importata 1 scheda nell'archivio «%2».")
                                    : QStringLiteral("Importate %1 schede nell'archivio «%2».").arg(count);
    informationBox(this, done.arg(trimBlanks(txtArchivio->text())));
    // Offered only after success, since before then the CSV is the only copy of the logins.
    offerDeletion();
    const bool open = offerToOpen(this, trimBlanks(txtArchivio->text()));
    // The window closes before onOpen runs, and onOpen is called only when it is set.
    accept();
    if (open && onOpen)
        onOpen(path);
}

// The export holds every password in plain text: once the archive has them, the user may
// want it gone.
void TfrmImporta::offerDeletion()
{
    // Nothing is removed unless the user agrees.
    if (!confirmationBox(this, QStringLiteral("Il file CSV contiene le password in chiaro. Eliminarlo?")))
        return;
    // A non-zero result is an error code, which systemReason turns into text for the message.
    if (const int error = System::removePath(m_source))
        errorBox(this, QStringLiteral("Attenzione: impossibile eliminare il file CSV %1: %2.")
                           .arg(QFileInfo(m_source).fileName(), systemReason(error)));
}

// Chiudi comes through here too, so it is also ignored while m_working is busy.
void TfrmImporta::reject()
{
    if (!m_working->busy())
        SchermataModale::reject();
}

void TfrmImporta::btnChiudiClick() { reject(); }
