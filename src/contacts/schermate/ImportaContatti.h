#pragma once
#include "contacts/ImportazioneContatti.h"
#include "ui/ScreenBase.h"

#include <functional>
#include <memory>

class AnteprimaContatti;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
namespace ImportParts {
class Working;
}

// Adds to the contacts book the contacts another address book exported: a vCard file (Google
// Contacts, Outlook, a telephone) or the CSV file of Google Contacts or Outlook. The file is
// chosen, its format named and its contacts previewed, each with what would not fit in a record
// or fails its check, before anything is written; the records go after those already in the
// book. A big file is read and written with a progress bar, the window kept alive meanwhile.
class TfrmImportaContatti : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmImportaContatti(QWidget *parent = nullptr);
    ~TfrmImportaContatti() override;

    QLabel *imgLogo = nullptr;
    QLabel *lblIstruzioni = nullptr;
    QLineEdit *txtFile = nullptr;  // the file chosen, read only
    QPushButton *btnSfoglia = nullptr;
    QLabel *lblFormato = nullptr;
    QTableView *grdAnteprima = nullptr;
    QPushButton *btnImporta = nullptr;
    QPushButton *btnChiudi = nullptr;
    QProgressBar *prgAvanzamento = nullptr;  // shown while a file is read or the book written

    // Reads the file as if chosen with Sfoglia.
    void loadFile(const QString &path);
    // The 0-based index in the book of the first record added, once contacts were added; called
    // as the screen closes.
    std::function<void(qint64 first)> onImported;

public slots:
    void btnSfogliaClick();
    void btnImportaClick();
    void btnChiudiClick();

    // Closing waits while a file is read or written.
    void reject() override;

protected:
    void FormShow() override;

private:
    void showImport(ImportazioneContatti import);
    // Writes the contacts into the book; false when nothing could be added.
    bool append(bool withOutOfPlace, qsizetype count, ContattiAccodati &added);

    ImportazioneContatti m_import;
    AnteprimaContatti *m_preview = nullptr;
    std::unique_ptr<ImportParts::Working> m_working;
};
