#pragma once
#include "shell/Protezione.h"
#include "ui/Finestre.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Turns the protection of the program folder on (the current password, a new one and its
// confirmation) or, when the folder is protected, off (the current password alone). Either way
// is asked once more before the files are converted under a progress window.
class TfrmProtezione : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmProtezione(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblPasswordAttuale = nullptr;
    QLineEdit *txtPasswordAttuale = nullptr;
    QLabel *lblNuovaPassword = nullptr;
    QLineEdit *txtNuovaPassword = nullptr;
    QLabel *lblRobustezza = nullptr;
    QLabel *lblConferma = nullptr;
    QLineEdit *txtConferma = nullptr;
    QPushButton *btnProteggi = nullptr;
    QPushButton *btnTogli = nullptr;
    QPushButton *btnAnnulla = nullptr;

    // Protection is on: the recovery code to show, once this window has closed.
    std::function<void(const QString &recoveryCode)> onTurnedOn;

public slots:
    void txtNuovaPasswordChange();
    void btnProteggiClick();
    void btnTogliClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;

private:
    TfrmProtezione(bool folderProtected, QWidget *parent);
    void refuse(Protezione::Verifica why);
    const bool m_protected;  // the folder as it was when the window opened
};

// Runs work, a conversion of the folder's files, under a modal progress window over owner, shown
// at once: the name of the file under way and the share done. The events go on meanwhile, so that
// the windows repaint; the window cannot be closed, since a conversion is never left half-done
// by choice.
void underConversionProgress(QWidget *owner, const std::function<void(const Protezione::Progress &)> &work);
