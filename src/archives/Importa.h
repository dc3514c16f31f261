#pragma once
#include "archives/Importazione.h"
#include "ui/Finestre.h"

class AnteprimaImportazione;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// Makes a new password archive from the CSV file that another password keeper or a browser
// exported: the file is chosen, its format named and its logins previewed, each with what would
// not fit in a record, before anything is written.
class TfrmImporta : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmImporta(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblIstruzioni = nullptr;
    QLineEdit *txtFile = nullptr;  // the file chosen, read only
    QPushButton *btnSfoglia = nullptr;
    QLabel *lblFormato = nullptr;
    QTableView *grdAnteprima = nullptr;
    QLabel *lblArchivio = nullptr;
    QLineEdit *txtArchivio = nullptr;
    QPushButton *btnImporta = nullptr;
    QPushButton *btnChiudi = nullptr;

    // Reads the file as if chosen with Sfoglia.
    void loadFile(const QString &path);

public slots:
    void btnSfogliaClick();
    void btnImportaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;

private:
    void showImport(Importazione import);
    bool confirmCuts();

    Importazione m_import;
    AnteprimaImportazione *m_preview = nullptr;
};
