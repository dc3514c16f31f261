/*
 * Shows a record file's records in an editable preview grid and writes that grid to a spreadsheet
 * file. The constructor builds the commands, the grid over a SheetModel and an optional warning;
 * FormShow loads the rows and warns of damage after the first paint. The export command confirms,
 * picks the path, writes the model's rows, edits included, and offers to open the file. The model
 * refers to the settings' column list, which has to outlive the screen.
 */
#include "output/schermate/EsportaFoglio.h"

#include "output/SheetExport.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "system/WholeFile.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/HintStrip.h"
#include "ui/MessageBoxes.h"
#include "ui/OpenURL.h"
#include "ui/PlaceForOthers.h"
#include "ui/FileChooser.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Prompts of the export command: the question before writing, the success text that heads the
// final question, and the message for a failed write.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kExported = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n");
const QString kAskOpen = QStringLiteral("Si vuole aprire il file di Excel?");
const QString kCannotExport = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                             "Accertarsi che il file di Excel non sia già aperto.");
const QString kChooseTitle = QStringLiteral("Salva il file di Excel");
const QString kExcelFiles = QStringLiteral("File di Excel (*.xls)");
// Height in pixels of every grid row; the vertical header is fixed, so rows cannot be resized.
constexpr int kRowHeight = 21;
}

// The grid's cells over the records read: the position first, then the exported columns.
// Edits stay in the grid: they reach the export file, never the record file.
class SheetModel : public QAbstractTableModel
{
public:
    // Keeps a reference to the column list, so that list must outlive the model; the settings hold
    // it only by pointer.
    SheetModel(const std::vector<SheetColumn> &columns, QObject *parent)
        : QAbstractTableModel(parent), m_columns(columns)
    {}

    // A model reset rather than row inserts, because the whole set of rows is replaced at once and
    // views reread everything.
    void setRows(std::vector<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<QStringList> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // One more than the exported columns, for the position; three exported columns give four
        // grid columns.
        return parent.isValid() ? 0 : int(m_columns.size()) + 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // Column 0 is computed, so row 0 shows "1"; the others read cell column minus one, so
        // every row needs a cell for each exported column.
        return index.column() == 0 ? QString::number(index.row() + 1) : m_rows[index.row()].at(index.column() - 1);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The flags check rejects column 0 and non-editable columns, which also keeps column minus
        // one from being -1 on the next line.
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        m_rows[index.row()][index.column() - 1] = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Column 0 is never editable; grid column n is editable when exported column n-1 says so.
        return index.column() > 0 && m_columns[index.column() - 1].editable ? base | Qt::ItemIsEditable : base;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Section 0 heads the position; the others take each column's grid header, stored as
        // UTF-8.
        return section == 0 ? QStringLiteral("N.") : QString::fromUtf8(m_columns[section - 1].gridHeader);
    }

private:
    const std::vector<SheetColumn> &m_columns;
    std::vector<QStringList> m_rows;
};

ExportScreen::ExportScreen(Settings settings, QWidget *parent)
    : SchermataModale(settings.caption, 862, 560, parent), m_settings(std::move(settings))
{
    setGradientBackground(this, Colori::lightGrey, Colori::lightGrey);
    m_hints = new HintStrip(this, QStringLiteral("Esportazione archivio in Microsoft Excel."));
    panInfo = m_hints->label();

    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(560, 72, m_settings.caption.trimmed()));
    icoHand = namedPicture(QStringLiteral("icoHand"), Artwork::icon(Artwork::Icon::Hand, 32));
    // Builds one picture command, wires its click to the slot and gives it a hint, storing it in
    // the named member and returning it so the layout can place it.
    const auto command = [this](ComandoImmagine *&member, const char *name, Artwork::Icon icon, const char *caption,
                                void (ExportScreen::*slot)(), const char *hint) {
        member = pictureCommand(QString::fromLatin1(name), icon, QString::fromUtf8(caption), 72, 64);
        connect(member, &ComandoImmagine::clicked, this, slot);
        m_hints->addHint(member, QString::fromUtf8(hint));
        return member;
    };
    auto *top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addStretch();
    top->addWidget(icoHand, 0, Qt::AlignVCenter);
    top->addWidget(command(cmdEsporta, "cmdEsporta", Artwork::Icon::Export, "Esporta", &ExportScreen::cmdEsportaClick,
                           "Esporta l'archivio in formato Microsoft Excel."));
    top->addWidget(command(cmdGuida, "cmdGuida", Artwork::Icon::Help, "Guida", &ExportScreen::cmdGuidaClick,
                           "Visualizza la pagina della guida sensibile al contesto."));
    top->addWidget(command(cmdEsci, "cmdEsci", Artwork::Icon::Exit, "Esci", &ExportScreen::cmdEsciClick,
                           "Esci da questo ambiente di lavoro."));

    m_model = new SheetModel(*m_settings.columns, this);
    grdRecords = new QTableView;
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setAccessibleName(QStringLiteral("Schede da esportare"));
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->horizontalHeader()->setDefaultSectionSize(160);
    grdRecords->setColumnWidth(0, 56);
    // A column is never narrower than its header: every title reads whole.
    for (int column = 1; column < m_model->columnCount(); ++column)
        grdRecords->setColumnWidth(column, std::max(160, grdRecords->horizontalHeader()->sectionSizeHint(column)));
    // Editing starts on double click, the edit key or any typed key; which cells accept it is
    // decided by the model's flags.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_hints->background(grdRecords, QStringLiteral("grdRecords"));

    auto *panel = m_hints->background(new QWidget, QStringLiteral("panContainer"),
                                      QStringLiteral("background: white; border-radius: 6px;"));
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(8, 8, 8, 8);
    inside->addWidget(grdRecords);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    // The warning label exists only when the settings give a warning; otherwise lblAvviso stays
    // null.
    if (!m_settings.plainWarning.isEmpty()) {
        lblAvviso = new QLabel(m_settings.plainWarning);
        lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
        lblAvviso->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
        lblAvviso->setStyleSheet(QStringLiteral("color: %1;").arg(Colori::crimson.name()));
        layout->addWidget(lblAvviso);
    }
    layout->addWidget(panel, 1);
    layout->addWidget(m_hints->strip(Colori::slateBlue));
}

// Every record into the grid; a file that cannot be read (or is shortened) just leaves the
// grid with what was read. Damaged records are left out, and said once the grid is in sight,
// as is a file that fails its check.
void ExportScreen::FormShow()
{
    // The source path is obtained here through the settings' function, when the screen is shown.
    SheetRows read = readSheetRows(folderOf(this), m_settings.source(), m_settings.recordSize, m_settings.rowOf);
    m_model->setRows(std::move(read.rows));
    // A null damage text means nothing to tell; it is copied into the lambda because the warning
    // runs after this method has returned.
    if (const QString damage = read.damage; !damage.isNull())
        whenFirstPainted(this, [this, damage] { warningBox(this, damage); });
}

QString ExportScreen::cell(int row, int column) const
{
    // Goes through the model, so column 0 gives the position and edited cells give their edited
    // text.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

int ExportScreen::rowCount() const { return m_model->rowCount(); }

void ExportScreen::cmdEsportaClick()
{
    if (!confirmationBox(this, kAskExport))
        return;
    QString path;
    try {
        // Choosing the path is inside the try, so a WholeFileError while placing the file also
        // ends in the cannot-export message.
        path = exportPath();
        // An empty path ends the command with no message.
        if (path.isEmpty())
            return;
        writeSheet(path, m_settings.worksheet, *m_settings.columns, m_model->rows());
    } catch (const WholeFileError &) {
        // One fixed message for any write failure; the error's own reason is not shown, and the
        // file that was there stays.
        plainMessage(this, kCannotExport);
        return;
    }
    // The temporary note sits between the success text and the question; the file opens only on a
    // yes.
    if (confirmationBox(this, kExported + folderOf(this).privateFolder().temporaryNote() + kAskOpen))
        TMisc::Open(u'"' + path + u'"');
}

// Where the file goes: in a protected folder its private folder, as every file written plain
// for other programs; else where the user chooses, starting from the downloads. Empty when the
// user said no or cancelled.
QString ExportScreen::exportPath()
{
    // The protected case is tested first, so the downloads chooser is never offered there.
    if (folderOf(this).isProtected())
        return placeForOthers(this, m_settings.fileName);
    return chooseSaveFile(this, kChooseTitle, kExcelFiles, downloadsFolder(), m_settings.fileName);
}

void ExportScreen::cmdGuidaClick()
{
    Guida::show(this, m_settings.helpTitle,
                {m_settings.helpWhat,
                 QStringLiteral("Con questa finestra aperta, un clic sull'icona del foglio di calcolo crea il file XLS "
                                "con tutte le schede in una volta sola; rispondendo sì alla domanda che segue, il file "
                                "si apre subito."),
                 QStringLiteral("Il file può poi essere salvato dove si preferisce e con il nome che si preferisce.")});
}

void ExportScreen::cmdEsciClick() { close(); }
