#pragma once
#include "archives/Importazione.h"
#include "ui/ScreenBase.h"

#include <memory>

class AnteprimaImportazione;
class ComandoImmagine;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
namespace ImportParts {
class Working;
}

// Makes a new password archive from the CSV file that another password keeper or a browser
// exported: the file is chosen, its format named and its logins previewed, each with what would
// not fit in a record, before anything is written. A big file is read and written with a
// progress bar, the window kept alive meanwhile.
class TfrmImporta : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmImporta(QWidget *parent = nullptr);
    ~TfrmImporta() override;

    QLabel *imgLogo = nullptr;
    ComandoImmagine *cmdGuida = nullptr;
    QLabel *lblIstruzioni = nullptr;
    QLineEdit *txtFile = nullptr;  // the file chosen, read only
    QPushButton *btnSfoglia = nullptr;
    QLabel *lblFormato = nullptr;
    QTableView *grdAnteprima = nullptr;
    // What the records take where the file has nothing: browsers and keepers export no expiry
    // date and no holder, and the editor saves no record without them.
    QLabel *lblScadenza = nullptr;
    QLineEdit *txtScadenza = nullptr;  // from the calendar; a year from today at first
    ComandoImmagine *btnDataScadenza = nullptr;
    QLabel *lblIntestatario = nullptr;
    QLineEdit *txtIntestatario = nullptr;  // the archive's name until the user types one
    QLabel *lblArchivio = nullptr;
    QLineEdit *txtArchivio = nullptr;
    QPushButton *btnImporta = nullptr;
    QPushButton *btnChiudi = nullptr;
    QProgressBar *prgAvanzamento = nullptr;  // shown while a file is read or an archive written

    // Reads the file as if chosen with Sfoglia.
    void loadFile(const QString &path);
    // The archive made, when the user chose to open it now; called as the screen closes.
    std::function<void(const QString &path)> onOpen;

public slots:
    void btnSfogliaClick();
    void btnImportaClick();
    void btnChiudiClick();

    // Closing waits while a file is read or written.
    void reject() override;

protected:
    void FormShow() override;

private:
    void showImport(Importazione import);
    QLayout *buildCompletion();
    Completamento completion() const;
    void offerDeletion();

    Importazione m_import;
    QString m_source;  // the CSV file the preview shows
    AnteprimaImportazione *m_preview = nullptr;
    std::unique_ptr<ImportParts::Working> m_working;
    bool m_holderTyped = false;  // the holder no longer follows the archive's name
};
