/*
 * Builds a modal screen that lists the records of one file, one line each, for two kinds of
 * screen. A search shows a criteria panel first and swaps in the results panel after Cerca or the
 * quick field. A summary shows only the results, read when the screen is shown. Reading goes from
 * readFile, through the virtual lineFor or lineEntries, into the ResultLines model; reading and
 * fillList keep the lines found before a failure, and m_damage gathers what warnOfDamage reports.
 * A double click or Enter reaches lineChosen, which opens the file again and hands the record's
 * index to onPick. The quick search keeps its own QuickIndex, filled once the screen is first
 * painted or on the first key, and dropped in done.
 */
#include "ui/ResultList.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "records/DamageText.h"
#include "text/Date.h"
#include "text/TextHelpers.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/MessageBoxes.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <utility>

namespace {
// Shown by btnTrovaClick instead of searching when the model has no rows.
const QString kEmptyList = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QColor kDarkCyan(0x00, 0x8B, 0x8B);
// In pixels; setEntries only ever widens the rows beyond it.
constexpr int kItemWidth = 1600;  // the least width of a line

// Stores the new label through the member reference and also returns it, so a caller can set the
// member and add it to a layout in one expression.
QLabel *line(QLabel *&member, const QString &name, const QString &text, const QColor &colour = Qt::black)
{
    member = new QLabel(text);
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    member->setWordWrap(true);
    member->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return member;
}

// setAutoDefault(false) keeps a focused button from becoming the dialog's default, so Enter stays
// with FieldKeys and the list's event filter.
QPushButton *button(QPushButton *&member, const QString &name, const QString &text)
{
    member = new QPushButton(text);
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    member->setFixedSize(110, 32);
    member->setAutoDefault(false);
    return member;
}

// A plain QWidget paints a style-sheet background only with WA_StyledBackground. The "#name"
// selector keeps the white, rounded look off the panel's children.
QWidget *panel(const QString &name)
{
    auto *p = new QWidget;
    p->setObjectName(name);
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(QStringLiteral("#%1 { background: rgba(255,255,255,215); border-radius: 8px; }").arg(name));
    return p;
}
}

// The lines of the list with the record each stands for, all given to the view at once.
class ResultLines : public QAbstractListModel
{
public:
    explicit ResultLines(QObject *parent) : QAbstractListModel(parent)
    {
        m_font = uiFont(QStringLiteral("Courier New"), 12);
        // Two pixels of room above the font's line height; every row uses this height.
        m_height = QFontMetrics(m_font).height() + 2;
    }
    // The reset makes the view drop every old row before the new ones arrive.
    void setEntries(std::vector<ListEntry> entries)
    {
        beginResetModel();
        m_entries = std::move(entries);
        // Every line as wide as the longest, so that each can be scrolled to its end.
        qsizetype longest = 0;
        for (const ListEntry &entry : m_entries)
            longest = std::max(longest, entry.line.size());
        // Courier New gives each character one width, so the longest line's length in 'M's plus 8
        // px covers every line. For example, 200 characters at 10 px each give 2008 px, which
        // beats 1600; short lists keep 1600.
        m_width = std::max(kItemWidth, QFontMetrics(m_font).horizontalAdvance(QString(longest, u'M')) + 8);
        endResetModel();
    }
    const std::vector<ListEntry> &entries() const { return m_entries; }
    // A flat list: only the invisible root has children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the entries answer nothing, not an out-of-range read.
        if (!index.isValid() || index.row() >= int(m_entries.size()))
            return {};
        switch (role) {
        case Qt::DisplayRole: return m_entries[index.row()].line;
        case Qt::ToolTipRole: return m_entries[index.row()].tip;
        case Qt::FontRole: return m_font;
        case Qt::ForegroundRole: return QBrush(Qt::black);
        // One size for every row, in keeping with setUniformItemSizes in the view.
        case Qt::SizeHintRole: return QSize(m_width, m_height);
        default: return {};
        }
    }

private:
    std::vector<ListEntry> m_entries;
    QFont m_font;
    int m_height;
    int m_width = kItemWidth;
};

// The constructor builds only the panels; the criteria, the quick search and the list contents
// come later from the subclass and FormShow. The layout is the QVBoxLayout that buildQuickSearch
// later casts to, inserting at index 0.
ResultListScreen::ResultListScreen(const Settings &settings, QWidget *parent, StampaElenco print)
    : SchermataModale(settings.caption, 862, 560, parent), m_settings(settings), m_print(print)
{
    setGradientBackground(this, Qt::black, Qt::white);
    m_keys = new FieldKeys(this);
    m_lines = new ResultLines(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    if (m_settings.search)
        layout->addWidget(buildCriteriaPanel());
    layout->addWidget(buildResultsPanel());
    // A search starts on its criteria and shows results only through showResults; a summary shows
    // the list at once.
    panContainer->setVisible(!m_settings.search);
}

QWidget *ResultListScreen::buildCriteriaPanel()
{
    panAvvio = panel(QStringLiteral("panAvvio"));
    auto *layout = new QVBoxLayout(panAvvio);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(namedPicture(QStringLiteral("imgAvvio"), Artwork::banner(806, 64, m_settings.subtitle)));
    layout->addWidget(line(lblRigo04, QStringLiteral("lblRigo04"),
                           QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                                          "schede da trovare e premere il pulsante Cerca.")));
    layout->addWidget(
        line(lblRigo05, QStringLiteral("lblRigo05"), QStringLiteral("Lasciare in bianco tutti gli altri campi.")));
    layout->addWidget(
        line(lblRigo06, QStringLiteral("lblRigo06"),
             QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")));
    // Filled by addCriterion in columns of five.
    m_criteriaGrid = new QGridLayout;
    m_criteriaGrid->setHorizontalSpacing(16);
    m_criteriaGrid->setVerticalSpacing(0);
    layout->addLayout(m_criteriaGrid);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    lblAttendere = line(lblAttendere, QStringLiteral("lblAttendere"),
                        QStringLiteral("Ricerca schede in corso. Attendere..."), kDarkCyan);
    // Its room is kept while it is hidden: showing it on the press must not move Cerca from
    // under the pointer, or the release would miss it.
    QSizePolicy keepRoom = lblAttendere->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lblAttendere->setSizePolicy(keepRoom);
    lblAttendere->hide();
    bottom->addWidget(lblAttendere, 1);
    bottom->addWidget(button(btnAnnulla, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi")));
    bottom->addWidget(button(btnCerca, QStringLiteral("btnCerca"), QStringLiteral("Cerca")));
    layout->addLayout(bottom);

    // The mouse going down on Cerca already tells that the search is under way.
    connect(btnCerca, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint();
    });
    connect(btnCerca, &QPushButton::clicked, this, &ResultListScreen::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &ResultListScreen::btnAnnullaClick);
    return panAvvio;
}

QWidget *ResultListScreen::buildResultsPanel()
{
    panContainer = panel(QStringLiteral("panContainer"));
    auto *layout = new QVBoxLayout(panContainer);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(806, 64, m_settings.subtitle));
    layout->addWidget(imgLogo);
    auto *strip = new QVBoxLayout;
    strip->addWidget(line(lblRigo01, QStringLiteral("lblRigo01"), m_settings.instruction));
    strip->addWidget(line(lblRigo02, QStringLiteral("lblRigo02"), m_settings.instructionMore));
    auto *instructions = new QHBoxLayout;
    instructions->addLayout(strip, 1);
    // The "?" command appears only when Settings gives a topic function.
    if (m_settings.help)
        instructions->addWidget(Guida::command(this, m_settings.help), 0, Qt::AlignVCenter);
    layout->addLayout(instructions);
    auto *find = new QHBoxLayout;
    QLineEdit *findEdit = nullptr;
    find->addWidget(fieldEdit(findEdit, QStringLiteral("txtTrova")), 1);
    txtTrova = findEdit;
    txtTrova->setAccessibleName(QStringLiteral("Parole da trovare"));
    find->addWidget(button(btnTrova, QStringLiteral("btnTrova"), QStringLiteral("Trova")));
    layout->addLayout(find);

    lstRecords = new QListView;
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setAccessibleName(m_settings.subtitle);
    lstRecords->setModel(m_lines);
    // The model gives every row the same size hint, so the view can skip asking for each row.
    lstRecords->setUniformItemSizes(true);
    // The list is only read: double click and Enter go to the pick handlers and start no edit.
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    layout->addWidget(lstRecords, 1);
    // Enter on a line picks it as a double click does.
    lstRecords->installEventFilter(this);

    layout->addWidget(line(lblRigo03, QStringLiteral("lblRigo03"), m_settings.howToPick, Colori::crimson));
    auto *bottom = new QHBoxLayout;
    // The count line exists only for a search; a summary puts a stretch there to keep the buttons
    // right-aligned.
    if (m_settings.search)
        bottom->addWidget(line(lblTrovate, QStringLiteral("lblTrovate"), QString(), kDarkCyan), 1);
    else
        bottom->addStretch();
    bottom->addWidget(button(btnChiudi, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi")));
    // Name and text come from Settings; the click goes through the virtual commandClick, so a
    // subclass can put another command here.
    bottom->addWidget(button(btnStampa, m_settings.commandName, m_settings.commandText));
    layout->addLayout(bottom);

    // Enter in the find edit only moves on to the button.
    m_keys->add({.field = txtTrova, .next = btnTrova});
    connect(btnTrova, &QPushButton::clicked, this, &ResultListScreen::btnTrovaClick);
    connect(lstRecords, &QListView::doubleClicked, this, &ResultListScreen::lstRecordsDblClick);
    connect(btnChiudi, &QPushButton::clicked, this, &ResultListScreen::btnChiudiClick);
    connect(btnStampa, &QPushButton::clicked, this, &ResultListScreen::commandClick);
    return panContainer;
}

// Reached through addQuickSearch, after the constructor and after addCriteria, because it walks
// m_criteria for the tab chain. The fields and the line maker are kept for each later
// fillQuickIndex.
void ResultListScreen::buildQuickSearch(std::vector<QuickIndex::Field> fields,
                                        std::function<QString(const QByteArray &)> line)
{
    m_quickFields = std::move(fields);
    m_quickLine = std::move(line);
    panRicercaRapida = panel(QStringLiteral("panRicercaRapida"));
    auto *row = new QHBoxLayout(panRicercaRapida);
    row->setContentsMargins(16, 4, 16, 4);
    fieldCaption(lblRicercaRapida, QStringLiteral("lblRicercaRapida"), QStringLiteral("Cerca ovunque:"));
    lblRicercaRapida->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    row->addWidget(lblRicercaRapida);
    fieldEdit(txtRicercaRapida, QStringLiteral("txtRicercaRapida"));
    // Lifts QLineEdit's default length limit.
    txtRicercaRapida->setMaxLength(std::numeric_limits<int>::max());
    lblRicercaRapida->setBuddy(txtRicercaRapida);
    txtRicercaRapida->setAccessibleName(lblRicercaRapida->text());
    QWidget *holder = wrapWithFocusFrame(txtRicercaRapida, &effRicercaRapida, QStringLiteral("effRicercaRapida"));
    holder->layout()->setContentsMargins(4, 3, 4, 3);
    row->addWidget(holder, 1);
    // Above both panels, so the quick field stays in sight whichever panel is showing.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, panRicercaRapida);
    // Tab goes on to the criteria, in their order.
    QWidget *previous = txtRicercaRapida;
    // std::exchange hands back the previous edit and moves on to c.edit. With criteria A and B
    // this calls setTabOrder(quick, A) and then setTabOrder(A, B).
    for (const Criterion &c : m_criteria)
        setTabOrder(std::exchange(previous, c.edit), c.edit);

    // Enter picks the line found first (or the one selected since), Down goes into the list.
    m_keys->add({.field = txtRicercaRapida,
                 .keys =
                     [this](int key) {
                         if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                             pickSelected();
                             return true;
                         }
                         // Down reaches the list only while the results panel shows; otherwise the
                         // key goes back to the edit.
                         if (key == Qt::Key_Down && panContainer->isVisible()) {
                             lstRecords->setFocus();
                             return true;
                         }
                         return false;
                     },
                 .frame = effRicercaRapida});
    connect(txtRicercaRapida, &QLineEdit::textChanged, this, &ResultListScreen::txtRicercaRapidaChange);
}

void ResultListScreen::fillQuickIndex()
{
    // Each call builds a new index in place of the old one. The guard calls finish even when
    // reading throws, so an index cut short by an error can still be searched.
    m_quick = std::make_unique<QuickIndex>(m_quickFields);
    const auto finish = qScopeGuard([this] { m_quick->finish(); });
    reading([this] {
        readFile([this](const QByteArray &record, qint64 index) {
            // Each record's bytes are handed over with its line and its 0-based index in the file.
            m_quick->add(record.constData(), {m_quickLine(record), index});
        });
    });
}

// Only a read with no exception and no damage noted keeps the index. Otherwise the index and its
// damage notes are dropped, so quickIndex reads again on the first key and says what failed then.
void ResultListScreen::readAhead()
{
    bool whole = false;
    try {
        fillQuickIndex();
        whole = m_damage.isEmpty();
    } catch (const FileRecordError &) {
    }
    if (!whole) {
        m_quick.reset();
        m_damage.clear();
    }
}

QuickIndex &ResultListScreen::quickIndex()
{
    // m_quick is set before reading starts, so after a caught error it still holds the records
    // read up to it.
    if (!m_quick) {
        try {
            fillQuickIndex();
        } catch (const FileRecordError &) {
            plainMessage(this, archiveAccessFailure);  // what was read before stays searchable
        }
        warnOfDamage();
    }
    return *m_quick;
}

// When isFilled rejects the text, the quick search gives way to the criteria panel.
void ResultListScreen::txtRicercaRapidaChange()
{
    // Nothing typed: the criteria again.
    if (!isFilled(txtRicercaRapida->text())) {
        panContainer->hide();
        panAvvio->show();
        return;
    }
    // The matches replace the list. m_lastWord is cleared so Trova starts over on this list, and
    // row 0 is selected so Enter picks the first match; on no matches selectLine does nothing.
    m_lines->setEntries(quickIndex().matches(txtRicercaRapida->text()));
    m_lastWord.clear();
    showResults();
    selectLine(0);
}

// Each criterion gets an edit with no length limit inside a focus frame, and a caption named from
// its place, e.g. place 3 gives "lblCampo03".
void ResultListScreen::addCriterion(const LayoutField &campo, int field)
{
    QLineEdit *edit = nullptr;
    QWidget *frame = nullptr;
    QLabel *caption = nullptr;
    const QString name = QString::fromLatin1(campo.name);
    fieldEdit(edit, QStringLiteral("txt") + name);
    edit->setMaxLength(std::numeric_limits<int>::max());
    QWidget *holder = wrapWithFocusFrame(edit, &frame, QStringLiteral("eff") + name);
    holder->layout()->setContentsMargins(4, 3, 4, 3);
    const int at = int(m_criteria.size());
    const QString captionName = QStringLiteral("lblCampo%1").arg(campo.criterion.place, 2, 10, QChar('0'));
    // Row at % 5 and column at / 5: the seventh criterion (at = 6) goes to row 1 of column 1.
    m_criteriaGrid->addLayout(
        labelled(fieldCaption(caption, captionName, QString::fromUtf8(campo.criterion.caption)), alone(holder)), at % 5,
        at / 5);
    // The field number is what criterion, criterionFrame and m_filled look up.
    m_criteria.push_back({edit, frame, field});
}

void ResultListScreen::finishCriteria()
{
    // With no criteria the loop never runs, so the modulo below never divides by zero.
    const int count = int(m_criteria.size());
    for (int i = 0; i < count; ++i) {
        // Enter moves on and wraps from the last back to the first: with three edits, 0→1, 1→2,
        // 2→0. Tab order is chained without the wrap.
        m_keys->add(
            {.field = m_criteria[i].edit, .next = m_criteria[(i + 1) % count].edit, .frame = m_criteria[i].frame});
        if (i > 0)
            setTabOrder(m_criteria[i - 1].edit, m_criteria[i].edit);
    }
}

// The first criterion on the field, or nullptr when none is on it.
QLineEdit *ResultListScreen::criterion(int field) const
{
    for (const Criterion &c : m_criteria)
        if (c.field == field)
            return c.edit;
    return nullptr;
}

QWidget *ResultListScreen::criterionFrame(int field) const
{
    for (const Criterion &c : m_criteria)
        if (c.field == field)
            return c.frame;
    return nullptr;
}

// No filled criteria means every record meets them. Checking stops at the first miss, so fieldText
// is asked only for the fields needed.
bool ResultListScreen::criteriaMet(const std::function<QString(int)> &fieldText) const
{
    for (const auto &[field, criterion] : m_filled)
        if (!matchesCriterion(criterion, fieldText(field)))
            return false;
    return true;
}

QStringList ResultListScreen::lines() const
{
    // Lines in model order, which is sorted order when Settings.sorted is set.
    QStringList out;
    out.reserve(qsizetype(m_lines->entries().size()));
    for (const ListEntry &entry : m_lines->entries())
        out << entry.line;
    return out;
}

int ResultListScreen::selectedLine() const
{
    const QModelIndex current = lstRecords->currentIndex();
    // A current row counts only while it is also selected; a current row with no selection gives
    // -1.
    return current.isValid() && lstRecords->selectionModel()->isSelected(current) ? current.row() : -1;
}

void ResultListScreen::selectLine(int row)
{
    // Out-of-range rows are ignored, so selectLine(0) on an empty list does nothing.
    if (row < 0 || row >= m_lines->rowCount())
        return;
    lstRecords->setCurrentIndex(m_lines->index(row));
    lstRecords->scrollTo(m_lines->index(row));
}

// Runs on each showing. The search path needs either the quick field or at least one criterion,
// since front() is taken otherwise.
void ResultListScreen::FormShow()
{
    m_lastWord.clear();
    txtTrova->clear();
    if (m_settings.search) {
        selectLine(0);
        (txtRicercaRapida ? txtRicercaRapida : m_criteria.front().edit)->setFocus();
        // The quick search reads the file once the screen is in sight, so that the first key
        // pressed only searches memory.
        if (txtRicercaRapida)
            whenFirstPainted(this, [this] { readAhead(); });
        return;
    }
    // A summary opens with whatever could be read: a file error only shortens the list. What
    // was damaged is said once the list is in sight.
    refill();
    txtTrova->setFocus();
    if (!m_damage.isEmpty())
        whenFirstPainted(this, [this] { warnOfDamage(); });
}

// A null line from lineFor leaves the record out; the record's index travels with its line, so
// lineChosen opens that record even when two lines read the same.
void ResultListScreen::lineEntries(std::vector<ListEntry> &entries)
{
    readFile([&](const QByteArray &record, qint64 index) {
        const QString line = lineFor(record);
        if (!line.isNull())
            entries.push_back({line, index});
    });
}

// The count that scanSkippingDamaged returns, of records it skipped, becomes a note in m_damage.
void ResultListScreen::readFile(const std::function<void(const QByteArray &, qint64)> &visit)
{
    const auto file = folderOf(this).records(filePath(), m_settings.recordSize);
    file->open();
    noteLeftOut(filePath(), file->scanSkippingDamaged(visit));
}

void ResultListScreen::noteLeftOut(const QString &path, qint64 records)
{
    // A count of zero notes nothing.
    if (records > 0)
        m_damage << leftOutText(path, records);
}

bool ResultListScreen::reading(const std::function<void()> &read)
{
    // Cleared first, so each reading reports only its own damage.
    m_damage.clear();
    try {
        read();
    } catch (const FileRecordError &error) {
        const QString damage = damageText(error, filePath());
        // Errors damageText does not describe go on unchanged to the caller. Damage noted by
        // noteLeftOut still returns true; only a caught check failure gives false.
        if (damage.isNull())
            throw;
        m_damage << damage;
        return false;
    }
    return true;
}

bool ResultListScreen::fillList()
{
    std::vector<ListEntry> entries;
    // Called on both the normal and the failing path, so the model always holds the lines gathered
    // up to an error, sorted when Settings asks.
    const auto show = [&] {
        if (m_settings.sorted)
            sortEntries(entries);
        m_lines->setEntries(std::move(entries));
    };
    bool read = false;
    try {
        read = reading([&] { lineEntries(entries); });
    } catch (const FileRecordError &) {
        show();  // the lines found before the error stay listed
        throw;
    }
    show();
    return read;
}

void ResultListScreen::warnOfDamage()
{
    // One box for all files, their texts a blank line apart; the list is then emptied so no
    // warning repeats.
    if (!m_damage.isEmpty())
        warningBox(this, m_damage.join(QStringLiteral("\n\n")));
    m_damage.clear();
}

// at() throws std::out_of_range for a row outside the list.
const ListEntry &ResultListScreen::entryAt(int row) const { return m_lines->entries().at(row); }

void ResultListScreen::refill()
{
    try {
        fillList();
    } catch (const FileRecordError &) {
    }
    // After an error the partial list is kept and its first line still selected.
    selectLine(0);
}

void ResultListScreen::commandClick() { btnStampaClick(); }

void ResultListScreen::btnCercaClick()
{
    // m_filled is rebuilt from the edits each time, so criteriaMet and lineIfMet see only this
    // search's criteria.
    m_filled.clear();
    for (const Criterion &c : m_criteria)
        if (isFilled(c.edit->text()))
            m_filled.emplace_back(c.field, c.edit->text());
    lblAttendere->show();
    bool read = false;
    try {
        read = fillList();
    } catch (const FileRecordError &) {
        // A file error that reading threw on leaves the criteria panel up.
        lblAttendere->hide();
        plainMessage(this, archiveAccessFailure);
        return;
    }
    lblAttendere->hide();
    // A check failure (false) also stays on the criteria; in both cases warnOfDamage then says
    // what was noted.
    if (read) {
        showResults();
        txtTrova->clear();
        txtTrova->setFocus();
    }
    warnOfDamage();
}

void ResultListScreen::showResults()
{
    const int count = m_lines->rowCount();
    // 1 gives the singular text; 0 or 5 give the plural with the number.
    lblTrovate->setText(count == 1 ? QStringLiteral("Il presente riepilogo contiene 1 scheda.")
                                   : QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
    panAvvio->hide();
    panContainer->show();
}

void ResultListScreen::btnTrovaClick()
{
    if (m_lines->rowCount() == 0) {
        plainMessage(this, kEmptyList);
        return;
    }
    // The find starts from the selection, or from the first line when none is selected.
    if (selectedLine() < 0)
        selectLine(0);
    // m_lastWord carries the lowered text of the previous press, so findInList can tell a repeated
    // press from a new word. When nothing is found (-1) the selection stays.
    const int found = findInList(lines(), selectedLine(), txtTrova->text(), m_lastWord);
    if (found >= 0)
        selectLine(found);
    m_lastWord = lowerAscii(txtTrova->text());
}

// Uses the selection, not the index the signal carries; with no selection lineChosen gets -1 and
// only closes.
void ResultListScreen::lstRecordsDblClick() { lineChosen(selectedLine()); }

void ResultListScreen::pickSelected()
{
    // Enter with nothing selected does nothing and leaves the screen open.
    if (selectedLine() >= 0)
        lineChosen(selectedLine());
}

bool ResultListScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstRecords && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the list is consumed here, so neither the view nor the dialog acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickSelected();
            return true;
        }
    }
    return SchermataModale::eventFilter(watched, event);
}

void ResultListScreen::lineChosen(int row)
{
    // The record the line was made from: two records with the same line each open as itself.
    // Anything that fails (no line picked, a file shortened meanwhile) just closes the screen;
    // a file damaged meanwhile is said first.
    if (row >= 0) {
        try {
            // The file is opened again at each pick, and the record index is checked against its
            // present count.
            const auto file = folderOf(this).records(filePath(), m_settings.recordSize);
            file->openExisting();  // a file gone meanwhile is not made again
            const qint64 record = m_lines->entries()[row].record;
            if (record < file->count() && onPick)
                onPick(*file, record);
        } catch (const FileRecordError &error) {
            const QString damage = damageText(error, filePath());
            if (!damage.isNull())
                warningBox(this, damage);
        }
    }
    accept();
}

// The list as it stands, one line a row (as the screen puts it on paper), under the screen's
// title. A failing printer is left to the program's general error report.
void ResultListScreen::btnStampaClick()
{
    // A null m_print makes the command do nothing; the lines come from the virtual printedLines.
    guarded(this, [this] {
        if (m_print)
            m_print(this, m_settings.printTitle, printedLines());
    });
}

void ResultListScreen::btnAnnullaClick() { reject(); }
void ResultListScreen::btnChiudiClick() { reject(); }

// Emptying the model and dropping the index frees both on closing, and the next showing reads the
// file again. lblAttendere exists only on a search, hence the null check.
void ResultListScreen::done(int result)
{
    m_lines->setEntries({});
    m_quick.reset();
    if (lblAttendere)
        lblAttendere->hide();
    SchermataModale::done(result);
}
