/*
 * Builds the named parts of an import window and the steps around reading the chosen file that
 * both import windows share. readChosenFile opens the file, runs beforeReading, then reads it
 * inside Working::run while the bar advances. An open error, a read error or an open quote each
 * ends in a warning and false. The questions are built from counts the caller passes in.
 * TintedPreview leaves row count, cells, tint and tips to subclasses, and reset wraps each change
 * of those rows.
 */
#include "ui/ImportParts.h"

#include "system/WholeFile.h"
#include "system/SystemReason.h"
#include "system/System.h"
#include "ui/Artwork.h"
#include "ui/MessageBoxes.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTableView>
#include <algorithm>

namespace ImportParts {

QLabel *instructions(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("lblIstruzioni"));
    label->setFont(uiFont(QStringLiteral("Verdana"), 9));
    label->setWordWrap(true);
    return label;
}

QLineEdit *chosenFileField()
{
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("txtFile"));
    field->setReadOnly(true);
    field->setFont(uiFont(QStringLiteral("Verdana"), 9));
    field->setPlaceholderText(QStringLiteral("Nessun file scelto"));
    field->setAccessibleName(QStringLiteral("File scelto"));
    return field;
}

QLabel *formatLabel()
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lblFormato"));
    label->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    return label;
}

QTableView *previewTable(QAbstractItemModel *preview, const QString &accessibleName)
{
    auto *table = new QTableView;
    table->setObjectName(QStringLiteral("grdAnteprima"));
    table->setModel(preview);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);  // Tab leaves the preview; the arrows move inside it
    table->setFont(uiFont(QStringLiteral("Verdana"), 9));
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setDefaultSectionSize(130);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QProgressBar *progressBar()
{
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("prgAvanzamento"));
    bar->setAccessibleName(QStringLiteral("Avanzamento"));
    // The bar counts in thousandths: a share of 0.25 becomes 250 and shows as 25% through the %p%
    // format.
    bar->setRange(0, 1000);
    bar->setFont(uiFont(QStringLiteral("Verdana"), 9));
    bar->hide();
    return bar;
}

void fitColumns(QTableView *preview)
{
    preview->resizeColumnsToContents();
    // The last column is left out so that it stretches to the table's end. With no columns, last
    // is -1 and the loop does nothing. A column whose texts need 300 pixels is cut to 120, while
    // one needing 80 keeps 80.
    const int last = preview->model()->columnCount() - 1;
    for (int column = 0; column < last; ++column)
        preview->setColumnWidth(column, std::min(preview->columnWidth(column), 120));
}

// Codes with no message of their own end in the last sentence, which carries the system's reason
// text.
QString readFailure(int error, const QString &tooLarge)
{
    if (error == System::kNotRegular)
        return QStringLiteral("Attenzione: il file scelto non è un documento e non può essere importato.");
    if (error == System::kTooBig)
        return tooLarge;
    if (error == System::kNoAccess || error == System::kNotAllowed)
        return QStringLiteral("Attenzione: non si hanno i permessi per leggere il file scelto.");
    if (error == System::kNoSuchFile)
        return QStringLiteral("Attenzione: il file scelto non esiste più.");
    return QStringLiteral("Attenzione: impossibile leggere il file scelto: %1.").arg(systemReason(error));
}

QString unclosedQuote(int line)
{
    return QStringLiteral("Attenzione: il file CSV non è valido: una virgoletta aperta alla riga %1 non è mai chiusa.")
        .arg(line);
}

QString outOfPlaceQuestion(int rows, Repeats repeats)
{
    // The clause about a repeated column is added only for Repeats::Possible. A count of 1 takes
    // the singular sentence, any other count the plural one.
    const QString repeated = repeats == Repeats::Possible ? QStringLiteral(", o valori diversi in una colonna ripetuta")
                                                          : QString();
    return rows == 1 ? QStringLiteral("1 scheda potrebbe avere i valori nelle colonne sbagliate: la sua riga ha più o "
                                      "meno campi dell'intestazione%1 (vedere gli avvisi). Importarla comunque? Con "
                                      "No viene lasciata fuori.")
                           .arg(repeated)
                     : QStringLiteral("%1 schede potrebbero avere i valori nelle colonne sbagliate: le loro righe "
                                      "hanno più o meno campi dell'intestazione%2 (vedere gli avvisi). Importarle "
                                      "comunque? Con No vengono lasciate fuori.")
                           .arg(rows)
                           .arg(repeated);
}

bool confirmCuts(QWidget *parent, int marked, const QString &where)
{
    // With nothing marked, no box is shown and the import goes on.
    if (marked == 0)
        return true;
    return confirmationBox(parent, marked == 1
                                       ? QStringLiteral("1 scheda contiene testi che non entrano nei campi %1: "
                                                        "importarla comunque, tagliando i testi?")
                                             .arg(where)
                                       : QStringLiteral("%1 schede contengono testi che non entrano nei campi %2: "
                                                        "importarle comunque, tagliando i testi?")
                                             .arg(marked)
                                             .arg(where));
}

void Working::run(const QString &what, const Work &work)
{
    QWidget *window = m_bar->window();
    // The focused control is taken before the held controls are disabled, so that the restore step
    // can give the focus back to it.
    QWidget *focus = window->focusWidget();
    for (QWidget *control : m_held)
        control->setEnabled(false);
    m_busy = true;
    m_bar->setFormat(what);
    m_bar->setValue(0);
    m_bar->show();
    // One round of events before the work starts, so that the disabled controls and the bar are
    // painted first.
    QCoreApplication::processEvents();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The guard runs whenever run is left, even if work throws, so the controls are enabled again
    // and busy is cleared.
    const auto restore = qScopeGuard([&] {
        m_bar->hide();
        m_busy = false;
        for (QWidget *control : m_held)
            control->setEnabled(true);
        if (focus)
            focus->setFocus();
    });
    work([&](double done) {
        // The share is clamped before scaling: 0.5 gives 500, and 1.3 gives 1000.
        m_bar->setValue(int(std::clamp(done, 0.0, 1.0) * m_bar->maximum()));
        // Events run at most once every 40 ms, so frequent progress calls do not spend the work's
        // time repainting.
        if (sinceEvents.elapsed() >= 40) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    });
}

bool readChosenFile(QWidget *window, Working &working, const QString &path, const QString &tooLarge,
                    const std::function<void()> &beforeReading,
                    const std::function<int(ChosenFileReader &, const Progress &)> &read)
{
    ChosenFileReader file(path, kLargestFile);
    // Opening already fails for a missing file, a file that is not regular, or one over
    // kLargestFile.
    if (file.error() != 0) {
        warningBox(window, readFailure(file.error(), tooLarge));
        return false;
    }
    // This runs only after a successful open, so a file that cannot be opened leaves the previous
    // preview in place.
    beforeReading();
    int openQuote = 0;
    working.run(QStringLiteral("Lettura del file: %p%"), [&](const Progress &step) { openQuote = read(file, step); });
    // A read error takes priority over an open quote, so the warning names the error.
    if (file.error() != 0 || openQuote != 0) {
        warningBox(window, file.error() != 0 ? readFailure(file.error(), tooLarge) : unclosedQuote(openQuote));
        return false;
    }
    return true;
}

TintedPreview::TintedPreview(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles))
{}

int TintedPreview::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows(); }

int TintedPreview::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_titles.size()); }

QVariant TintedPreview::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1, so section 0 shows 1. A column with no title shows an empty
    // header, because value gives an empty string.
    return orientation == Qt::Horizontal ? QVariant(m_titles.value(section)) : QVariant(section + 1);
}

QVariant TintedPreview::data(const QModelIndex &index, int role) const
{
    switch (role) {
    // Only background, display and tip are answered here. Every other role goes to other, which
    // gives no value unless a subclass overrides it.
    case Qt::BackgroundRole: return tinted(index.row()) ? QColor(0xFF, 0xF4, 0xC8) : QVariant();
    case Qt::DisplayRole: return shown(index.row(), index.column());
    case Qt::ToolTipRole: return tip(index.row(), index.column());
    default: return other(index.row(), index.column(), role);
    }
}

QVariant TintedPreview::other(int, int, int) const { return {}; }

// The change runs between begin and end, so attached views never read a half-changed set of rows.
void TintedPreview::reset(const std::function<void()> &change)
{
    beginResetModel();
    change();
    endResetModel();
}
}
