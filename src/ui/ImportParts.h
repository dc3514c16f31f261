#pragma once
// What the import windows (logins into a new archive, contacts into the contacts book) share:
// the file chosen, its format and a preview of what it holds before anything is written; a
// progress bar while a big file is read or its records written, the window kept alive
// meanwhile; the warnings of a file that cannot be read; the questions before rows whose values
// may be out of place, or whose texts must be cut, are written.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ChosenFileReader;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QWidget;

namespace ImportParts {
// An export larger than this is no list of logins or contacts.
inline constexpr qint64 kLargestFile = qint64{100} * 1024 * 1024;

// The share of a piece of work done so far, from 0 to 1; and a piece of work told it.
using Progress = std::function<void(double)>;
using Work = std::function<void(const Progress &)>;

// The parts of the window, named as the tests and a screen reader know them: lblIstruzioni,
// txtFile (read only), lblFormato, grdAnteprima (Tab leaves it), and prgAvanzamento (hidden
// until work starts).
QLabel *instructions(const QString &text);
QLineEdit *chosenFileField();
QLabel *formatLabel();
QTableView *previewTable(QAbstractItemModel *preview, const QString &accessibleName);
QProgressBar *progressBar();
// Each column as wide as its texts, but narrow enough that the last (the warnings) is in sight;
// a cut value shows whole as a tip.
void fitColumns(QTableView *preview);

// The warning for a file that cannot be read, from the error of its reader; tooLarge for a file
// over kLargestFile.
QString readFailure(int error, const QString &tooLarge);
QString unclosedQuote(int line);

// The question before rows whose values may stand in other columns than their names say (their
// rows have more or fewer fields than the header, or, where a file can repeat a column,
// different values in the repeated one); Sì writes them, No leaves them out.
enum class Repeats { Possible, Never };
QString outOfPlaceQuestion(int rows, Repeats repeats);
// Asks before records whose texts do not fit are written cut; true when there are none or the
// user agrees. where: "dell'archivio", "della rubrica".
bool confirmCuts(QWidget *parent, int marked, const QString &where);

// The bar of the window at work. While a piece of work runs, the held controls are disabled
// and the events go on, so that the window repaints, moves and shows the bar advancing.
class Working
{
public:
    Working(QProgressBar *bar, QList<QWidget *> held) : m_bar(bar), m_held(std::move(held)) {}

    // Runs work, with the bar showing what (a format such as "Lettura del file: %p%").
    void run(const QString &what, const Work &work);
    // While true the window must not close: the work still holds the file.
    bool busy() const { return m_busy; }

private:
    QProgressBar *m_bar;
    QList<QWidget *> m_held;
    bool m_busy = false;
};

// Opens the chosen file and reads it with the bar; read returns the line of a quote left open
// (0 for none). False, after the warning, when the file cannot be opened or read whole or a
// quote is left open. beforeReading runs once the file opened, before it is read: the window
// drops the file shown before, so that two big files are never in memory together.
bool readChosenFile(QWidget *window, Working &working, const QString &path, const QString &tooLarge,
                    const std::function<void()> &beforeReading,
                    const std::function<int(ChosenFileReader &, const Progress &)> &read);

// A preview of the rows read, one a line with its number, tinted where the row has warnings.
class TintedPreview : public QAbstractTableModel
{
public:
    TintedPreview(QStringList titles, QObject *parent);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    virtual int rows() const = 0;
    virtual bool tinted(int row) const = 0;
    virtual QString shown(int row, int column) const = 0;
    // What a cut value shows as a tip: the value whole.
    virtual QString tip(int row, int column) const { return shown(row, column); }
    // Any other role of a cell (a font, a colour).
    virtual QVariant other(int row, int column, int role) const;
    // The rows shown change all at once.
    void reset(const std::function<void()> &change);

private:
    QStringList m_titles;
};
}
