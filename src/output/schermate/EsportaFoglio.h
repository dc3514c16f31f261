#pragma once
// The two spreadsheet export screens: every record of the source file in a preview grid, then
// one command writes the grid to a file the user places and offers to open it. The screens
// differ only in their source, columns, worksheet, file name, warning and help.
#include "output/Foglio.h"
#include "ui/ScreenBase.h"

#include <QByteArray>
#include <functional>

class ComandoImmagine;
class HintStrip;
class QLabel;
class QTableView;
class SheetModel;

class ExportScreen : public SchermataModale
{
    Q_OBJECT
public:
    QLabel *imgLogo = nullptr, *icoHand = nullptr, *panInfo = nullptr;
    ComandoImmagine *cmdEsporta = nullptr, *cmdGuida = nullptr, *cmdEsci = nullptr;
    QTableView *grdRecords = nullptr;
    QLabel *lblAvviso = nullptr;  // what the file will hold in the clear; only where it holds secrets

    // The grid's cells (column 0 is the record's position).
    QString cell(int row, int column) const;
    int rowCount() const;

public slots:
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    struct Settings
    {
        QString caption;
        std::function<QString()> source;  // the record file
        qint64 recordSize;
        std::function<QStringList(const QByteArray &)> rowOf;  // a record's cells
        const std::vector<SheetColumn> *columns;
        QString worksheet;
        QString fileName;  // proposed in the chooser; in a protected folder, in its private folder
        QString helpTitle;
        QString helpWhat;      // the help's first paragraph
        QString plainWarning;  // said above the grid before an export, when the file holds secrets
    };
    ExportScreen(Settings settings, QWidget *parent);
    void FormShow() override;

private:
    QString exportPath();

    Settings m_settings;
    HintStrip *m_hints = nullptr;
    SheetModel *m_model = nullptr;
};
