#pragma once
// The attached files of a password record or of a contact: up to three files, each with a
// description. A chosen file is copied into the attachments folder of the program folder and
// the record keeps only its name there. Nothing is ever deleted from that folder.
#include "ui/AttachmentTexts.h"
#include "ui/ScreenBase.h"

#include <QString>
#include <array>
#include <functional>

class ComandoImmagine;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAllegaCartella : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLineEdit *txtFile01 = nullptr, *txtFile02 = nullptr, *txtFile03 = nullptr;  // read-only names
    ComandoImmagine *imgCancella01 = nullptr, *imgCancella02 = nullptr, *imgCancella03 = nullptr;
    QPushButton *btnSfoglia01 = nullptr, *btnSfoglia02 = nullptr, *btnSfoglia03 = nullptr;
    QPushButton *btnApri01 = nullptr, *btnApri02 = nullptr, *btnApri03 = nullptr;
    QLineEdit *txtDesc01 = nullptr, *txtDesc02 = nullptr, *txtDesc03 = nullptr;
    QPushButton *btnApplica = nullptr;
    QPushButton *btnAnnulla = nullptr;
    // Where "Applica e chiudi" hands the six texts, trimmed; without one nothing is written
    // and the screen stays.
    std::function<void(const AttachmentTexts &)> onApply;

public slots:
    void btnSfoglia01Click() { browse(0); }
    void btnSfoglia02Click() { browse(1); }
    void btnSfoglia03Click() { browse(2); }
    void btnApri01Click() { openAttached(0); }
    void btnApri02Click() { openAttached(1); }
    void btnApri03Click() { openAttached(2); }
    void imgCancella01Click() { clearName(0); }
    void imgCancella02Click() { clearName(1); }
    void imgCancella03Click() { clearName(2); }
    void txtFile01Change() { nameChanged(0); }
    void txtFile02Change() { nameChanged(1); }
    void txtFile03Change() { nameChanged(2); }
    void btnApplicaClick();
    void btnAnnullaClick();

private:
    // The controls of one attachment; the three behave alike.
    struct Allegato
    {
        QLineEdit *name;
        ComandoImmagine *clear;
        QPushButton *browse;
        QPushButton *open;
        QLineEdit *description;
    };
    std::array<Allegato, 3> m_allegati{};

    void browse(int index);
    void openAttached(int index);
    void clearName(int index);
    void nameChanged(int index);
};

// Shows the attachments screen over an editor with the record's texts, trimmed; applying hands
// the texts as they stand then to apply.
void openAttachments(QWidget *owner, const AttachmentTexts &current,
                     const std::function<void(const AttachmentTexts &)> &apply);
