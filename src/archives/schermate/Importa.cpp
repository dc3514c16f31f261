#include "archives/schermate/Importa.h"

#include "archives/NomeArchivio.h"
#include "archives/schermate/ApriArchivio.h"
#include "attachments/schermate/Calendario.h"
#include "records/Date.h"
#include "records/FileIntero.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"
#include "records/Testi.h"
#include "ui/Aspetto.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/Messaggi.h"
#include "ui/SceltaFile.h"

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
constexpr qint64 kLargestFile = 100 * 1024 * 1024;
// An archive of more records than this takes over 130 MB: the user hears its size first.
constexpr qsizetype kManyRecords = 10000;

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

QString readFailure(int error)
{
    if (error == Sistema::kNotRegular)
        return kNotDocument;
    if (error == Sistema::kTooBig)
        return kTooLarge;
    if (error == Sistema::kNoAccess || error == Sistema::kNotAllowed)
        return QStringLiteral("Attenzione: non si hanno i permessi per leggere il file scelto.");
    if (error == Sistema::kNoSuchFile)
        return QStringLiteral("Attenzione: il file scelto non esiste più.");
    return QStringLiteral("Attenzione: impossibile leggere il file scelto: %1.").arg(systemReason(error));
}

// What the preview shows for a password: never the password, nor its length.
const QString kDots(8, QChar(0x2022));

QString unclosedQuote(int line)
{
    return QStringLiteral("Attenzione: il file CSV non è valido: una virgoletta aperta alla riga %1 non è mai chiusa.")
        .arg(line);
}

QString outOfPlaceQuestion(int rows)
{
    return rows == 1
               ? QStringLiteral("1 scheda potrebbe avere i valori nelle colonne sbagliate: la sua riga ha più o meno "
                                "campi dell'intestazione, o valori diversi in una colonna ripetuta (vedere gli "
                                "avvisi). Importarla comunque? Con No viene lasciata fuori.")
               : QStringLiteral("%1 schede potrebbero avere i valori nelle colonne sbagliate: le loro righe hanno più "
                                "o meno campi dell'intestazione, o valori diversi in una colonna ripetuta (vedere gli "
                                "avvisi). Importarle comunque? Con No vengono lasciate fuori.")
                     .arg(rows);
}

QString manyRecordsQuestion(qsizetype records)
{
    const QLocale italian(QLocale::Italian);
    return QStringLiteral("Il nuovo archivio conterrà %1 schede e occuperà %2 sul disco. Creare l'archivio?")
        .arg(italian.toString(records),
             italian.formattedDataSize(records * TSchedaPassword::Size, 1, QLocale::DataSizeSIFormat));
}
}

// The logins read, one line each, as the new archive's records will hold them.
class AnteprimaImportazione : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(const std::vector<VoceImportata> *logins)
    {
        beginResetModel();
        m_logins = logins;
        endResetModel();
    }
    // What the logins without an expiry date or a holder take, shown in their columns.
    void complete(const Completamento &completion)
    {
        m_completion = completion;
        if (rowCount({}) > 0)
            emit dataChanged(index(0, kExpiry), index(rowCount({}) - 1, kHolder));
    }

    static constexpr int kExpiry = 7, kHolder = 8, kWarnings = 9;

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !m_logins ? 0 : int(m_logins->size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kWarnings + 1; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles{QStringLiteral("Titolo"),         QStringLiteral("URL"),
                                        QStringLiteral("Nome utente"),    QStringLiteral("Password"),
                                        QStringLiteral("Note"),           QStringLiteral("Descrizione"),
                                        QStringLiteral("Data creazione"), QStringLiteral("Data scadenza"),
                                        QStringLiteral("Intestatario"),   QStringLiteral("Avvisi")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return titles.value(section);
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return section + 1;
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const VoceImportata &login = m_logins->at(std::size_t(index.row()));
        switch (role) {
        case Qt::BackgroundRole: return login.conAvvisi() ? QColor(0xFF, 0xF4, 0xC8) : QVariant();
        case Qt::DisplayRole: return shown(login, index.column());
        case Qt::ToolTipRole: return tip(login, index.column());
        case Qt::FontRole: return completed(index.column()) ? m_italic : QVariant();
        case Qt::ForegroundRole: return completed(index.column()) ? QColor(0x1F, 0x4E, 0x9A) : QVariant();
        default: return {};
        }
    }

private:
    // Every login takes the expiry date and the holder chosen below the preview: the file gives
    // neither.
    static bool completed(int column) { return column == kExpiry || column == kHolder; }
    QString shown(const VoceImportata &login, int column) const
    {
        switch (column) {
        case 3: return login.testo(VoceImportata::Password).isEmpty() ? QString() : kDots;
        case 4: return login.testo(VoceImportata::Note).replace(QLatin1String("\r\n"), QLatin1String(" "));
        case kExpiry: return m_completion.scadenza;
        case kHolder: return trimBlanks(m_completion.intestatario);
        case kWarnings: return login.avvisi().join(QLatin1String("; "));
        default: return login.testo(VoceImportata::Testo(column));
        }
    }
    // A value the column cuts, whole: the notes on their lines, the warnings one a line; never
    // the password.
    QString tip(const VoceImportata &login, int column) const
    {
        switch (column) {
        case 3: return {};
        case 4: return login.testo(VoceImportata::Note);
        case kExpiry:
        case kHolder:
            return QStringLiteral("%1 (dal valore indicato sotto l'anteprima: il file non ne ha)")
                .arg(shown(login, column));
        case kWarnings: return login.avvisi().join(u'\n');
        default: return shown(login, column);
        }
    }

    const std::vector<VoceImportata> *m_logins = nullptr;
    Completamento m_completion;
    const QFont m_italic = [] {
        QFont font = uiFont(QStringLiteral("Verdana"), 9);
        font.setItalic(true);
        return font;
    }();
};

TfrmImporta::TfrmImporta(QWidget *parent) : SchermataModale(QStringLiteral(" Importa password"), 1000, 640, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(926, 72, QStringLiteral("Importa password")));
    cmdGuida = Guida::command(this, Guida::importTopic);
    lblIstruzioni = new QLabel(kInstructions);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblIstruzioni->setWordWrap(true);

    txtFile = new QLineEdit;
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setFont(uiFont(QStringLiteral("Verdana"), 9));
    txtFile->setPlaceholderText(QStringLiteral("Nessun file scelto"));
    txtFile->setAccessibleName(QStringLiteral("File scelto"));
    btnSfoglia = windowButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));

    lblFormato = new QLabel;
    lblFormato->setObjectName(QStringLiteral("lblFormato"));
    lblFormato->setFont(uiFont(QStringLiteral("Verdana"), 10, true));

    m_preview = new AnteprimaImportazione(this);
    grdAnteprima = new QTableView;
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setModel(m_preview);
    grdAnteprima->setAccessibleName(QStringLiteral("Anteprima delle password"));
    grdAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnteprima->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAnteprima->setWordWrap(false);
    grdAnteprima->setTabKeyNavigation(false);  // Tab leaves the preview; the arrows move inside it
    grdAnteprima->setFont(uiFont(QStringLiteral("Verdana"), 9));
    grdAnteprima->verticalHeader()->setDefaultSectionSize(22);
    grdAnteprima->horizontalHeader()->setDefaultSectionSize(130);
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
    connect(txtArchivio, &QLineEdit::textChanged, this, [this](const QString &name) {
        if (!m_holderTyped)
            txtIntestatario->setText(trimBlanks(name));
    });

    btnImporta = windowButton(QStringLiteral("btnImporta"), QStringLiteral("Importa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    btnImporta->setDefault(true);
    prgAvanzamento = new QProgressBar;
    prgAvanzamento->setObjectName(QStringLiteral("prgAvanzamento"));
    prgAvanzamento->setAccessibleName(QStringLiteral("Avanzamento"));
    prgAvanzamento->setRange(0, 1000);
    prgAvanzamento->setFont(uiFont(QStringLiteral("Verdana"), 9));
    prgAvanzamento->hide();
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
    setTabOrder(btnSfoglia, grdAnteprima);
    setTabOrder(grdAnteprima, txtScadenza);
    setTabOrder(txtScadenza, btnDataScadenza);
    setTabOrder(btnDataScadenza, txtIntestatario);
    setTabOrder(txtIntestatario, txtArchivio);
    setTabOrder(txtArchivio, btnImporta);
    setTabOrder(btnImporta, btnChiudi);
}

QLayout *TfrmImporta::buildCompletion()
{
    const auto label = [](QLabel *&member, const char *name, const QString &text, QWidget *buddy) {
        member = new QLabel(text);
        member->setObjectName(QLatin1String(name));
        member->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
        member->setBuddy(buddy);
        return member;
    };
    txtScadenza = new QLineEdit(dateText(today().addYears(1)));
    txtScadenza->setObjectName(QStringLiteral("txtScadenza"));
    txtScadenza->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    txtScadenza->setAlignment(Qt::AlignCenter);
    txtScadenza->setFixedWidth(140);
    new CampoData(txtScadenza, CampoData::ConTasti);
    btnDataScadenza = new ComandoImmagine(QStringLiteral("btnDataScadenza"), Artwork::icon(Artwork::Icon::Calendar, 22));
    btnDataScadenza->setFixedSize(22, 22);
    btnDataScadenza->setCaption(QStringLiteral("Scegli la data di scadenza"));
    connect(btnDataScadenza, &ComandoImmagine::clicked, this, [this] { CampoData::choose(txtScadenza); });
    txtIntestatario = new QLineEdit;
    txtIntestatario->setObjectName(QStringLiteral("txtIntestatario"));
    txtIntestatario->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    txtIntestatario->setMaxLength(TSchedaPassword::campo(TSchedaPassword::Intestatario).capacity);
    connect(txtIntestatario, &QLineEdit::textEdited, this, [this] { m_holderTyped = true; });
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
    m_preview->complete(completion());
    return row;
}

Completamento TfrmImporta::completion() const { return {txtScadenza->text(), txtIntestatario->text()}; }

void TfrmImporta::FormShow() { btnSfoglia->setFocus(); }

void TfrmImporta::btnSfogliaClick()
{
    const QString path = chooseFile(this, QStringLiteral("Scegli il file CSV da importare"),
                                    QStringLiteral("File CSV (*.csv)"), downloadsFolder());
    if (!path.isEmpty())
        loadFile(path);
}

void TfrmImporta::loadFile(const QString &path)
{
    ChosenFileReader file(path, kLargestFile);
    if (file.error() != 0) {
        warningBox(this, readFailure(file.error()));
        return;
    }
    // The file shown before goes first, so that two big files are never in memory together.
    txtFile->clear();
    m_source.clear();
    showImport({});
    Importazione import;
    working(QStringLiteral("Lettura del file: %p%"), [&](const Avanzamento &step) { import = leggiCsv(file, step); });
    if (file.error() != 0 || import.virgolettaAperta != 0) {
        warningBox(this, file.error() != 0 ? readFailure(file.error()) : unclosedQuote(import.virgolettaAperta));
        return;
    }
    m_source = QFileInfo(path).absoluteFilePath();
    txtFile->setText(m_source);
    showImport(std::move(import));
    // The file's own name is a fair first name for the archive.
    if (txtArchivio->text().isEmpty() && !m_import.voci.empty())
        txtArchivio->setText(archiveNameFrom(QFileInfo(path).completeBaseName()));
}

void TfrmImporta::showImport(Importazione import)
{
    m_import = std::move(import);
    m_preview->show(&m_import.voci);
    lblFormato->setText(m_import.descrizioneFormato());
    grdAnteprima->resizeColumnsToContents();
    // Narrow enough that the warnings, last, are in sight; a cut value shows whole as a tip.
    for (int column = 0; column < AnteprimaImportazione::kWarnings; ++column)
        grdAnteprima->setColumnWidth(column, std::min(grdAnteprima->columnWidth(column), 120));
}

bool TfrmImporta::confirmCuts(int marked)
{
    if (marked == 0)
        return true;
    return confirmationBox(
        this, marked == 1 ? QStringLiteral("1 scheda contiene testi che non entrano nei campi dell'archivio: "
                                           "importarla comunque, tagliando i testi?")
                          : QStringLiteral("%1 schede contengono testi che non entrano nei campi dell'archivio: "
                                           "importarle comunque, tagliando i testi?")
                                .arg(marked));
}

void TfrmImporta::working(const QString &what, const std::function<void(const Avanzamento &)> &work)
{
    // Nothing else can be pressed meanwhile; the events go on, so that the window repaints,
    // moves and shows the bar advancing.
    const QList<QWidget *> held{btnSfoglia, txtScadenza, btnDataScadenza, txtIntestatario, txtArchivio, btnImporta,
                                btnChiudi};
    QWidget *focus = focusWidget();
    for (QWidget *control : held)
        control->setEnabled(false);
    m_working = true;
    prgAvanzamento->setFormat(what);
    prgAvanzamento->setValue(0);
    prgAvanzamento->show();
    QCoreApplication::processEvents();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const auto restore = qScopeGuard([&] {
        prgAvanzamento->hide();
        m_working = false;
        for (QWidget *control : held)
            control->setEnabled(true);
        if (focus)
            focus->setFocus();
    });
    work([&](double done) {
        prgAvanzamento->setValue(int(std::clamp(done, 0.0, 1.0) * prgAvanzamento->maximum()));
        if (sinceEvents.elapsed() >= 40) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    });
}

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
    if (const QString refusal = archiveNameRefusal(txtArchivio->text()); !refusal.isEmpty()) {
        warningBox(this, refusal);
        txtArchivio->setFocus();
        return;
    }
    // Without them no record could be saved after an edit.
    const std::pair<QLineEdit *, QString> needed[] = {
        {txtScadenza, QStringLiteral("Attenzione: indicare la data di scadenza per le schede che non ne hanno.")},
        {txtIntestatario, QStringLiteral("Attenzione: indicare l'intestatario per le schede che non ne hanno.")}};
    for (const auto &[field, message] : needed) {
        if (trimBlanks(field->text()).isEmpty()) {
            warningBox(this, message);
            field->setFocus();
            return;
        }
    }
    // A row whose values may be in the wrong columns is written only when the user says so.
    const int outOfPlace = m_import.fuoriPosto();
    const bool withOutOfPlace = outOfPlace == 0 || confirmationBox(this, outOfPlaceQuestion(outOfPlace));
    const qsizetype count = m_import.daScrivere(withOutOfPlace);
    if (count == 0) {
        warningBox(this, kNoLogins);
        return;
    }
    if (!confirmCuts(m_import.daAdattare(withOutOfPlace)))
        return;
    if (count > kManyRecords && !confirmationBox(this, manyRecordsQuestion(count)))
        return;
    const QString path = archiveFile(txtArchivio->text());
    try {
        working(QStringLiteral("Scrittura dell'archivio: %p%"),
                [&](const Avanzamento &step) {
                    scriviArchivioImportato(path, m_import.voci, withOutOfPlace, completion(), step);
                });
    } catch (const WholeFileError &e) {
        errorBox(
            this,
            QStringLiteral("Attenzione: l'archivio non è stato creato.\n\r\n\r%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    const QString done = count == 1 ? QStringLiteral("Importata 1 scheda nell'archivio «%2».")
                                    : QStringLiteral("Importate %1 schede nell'archivio «%2».").arg(count);
    informationBox(this, done.arg(trimBlanks(txtArchivio->text())));
    offerDeletion();
    const bool open = offerToOpen(this, trimBlanks(txtArchivio->text()));
    accept();
    if (open && onOpen)
        onOpen(path);
}

// The export holds every password in plain text: once the archive has them, the user may
// want it gone.
void TfrmImporta::offerDeletion()
{
    if (!confirmationBox(this, QStringLiteral("Il file CSV contiene le password in chiaro. Eliminarlo?")))
        return;
    if (const int error = Sistema::removePath(m_source))
        errorBox(this, QStringLiteral("Attenzione: impossibile eliminare il file CSV %1: %2.")
                           .arg(QFileInfo(m_source).fileName(), systemReason(error)));
}

void TfrmImporta::reject()
{
    if (!m_working)
        SchermataModale::reject();
}

void TfrmImporta::btnChiudiClick() { reject(); }
