#pragma once
#include "shell/Protezione.h"
#include "ui/ScreenBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Turns the protection of the program folder on (the current password, a new one and its
// confirmation) or, when the folder is protected, off or to a new recovery code (the current
// password alone). Each is asked once more before the files are converted under a progress
// window.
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
    QPushButton *btnNuovoCodice = nullptr;
    QPushButton *btnAnnulla = nullptr;

    // Protection is on, or has a new recovery code: the code to show, once this window has closed.
    std::function<void(const QString &recoveryCode)> onRecoveryCode;

public slots:
    void txtNuovaPasswordChange();
    void btnProteggiClick();
    void btnTogliClick();
    void btnNuovoCodiceClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;

private:
    TfrmProtezione(bool folderProtected, QWidget *parent);
    void refuse(Protezione::Verifica why);
    void finish(const Protezione::Attivazione &done);
    const bool m_protected;  // the folder as it was when the window opened
};

// Runs work, a conversion of the folder's files, under a modal progress window over owner, shown
// at once: the name of the file under way and the share done. The events go on meanwhile, so that
// the windows repaint; the window cannot be closed, since a conversion is never left half-done
// by choice.
void underConversionProgress(QWidget *owner, const std::function<void(const Protezione::Progress &)> &work);

// A new password set before the login (a change of password, a recovery): work makes the
// folder's new data key under a progress window, then the new recovery code is shown and the key
// goes, since nobody is logged in; the outcome is said. True when it was done.
bool newKeyBeforeLogin(QWidget *owner,
                       const std::function<Protezione::Attivazione(const Protezione::Progress &)> &work);

// The question asked before a turning off is carried out, and again when one cut short goes on.
bool askTurnOff(QWidget *owner);

// The words for a new password refused by Protezione's checks.
QString refusalText(Protezione::Verifica why);

// A plain record file in a protected folder (an archive or the contacts book copied into it) is
// opened only once it is protected: asked with question, then protected under a progress window.
// True when the file may be opened.
bool protectedBeforeOpening(QWidget *owner, const QString &path, qint64 recordSize, const QString &question);
