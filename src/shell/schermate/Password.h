#pragma once
#include "ui/ScreenBase.h"

#include <functional>

class QLabel;
class Sessione;
class QLineEdit;
class QPushButton;

// The login screen, the program's main window: checks the access password against the
// credentials file of the session it is handed and says when access is granted or the change of
// password is wanted; a protected folder's login also offers the recovery of a forgotten
// password.
class TfrmPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
    // The session whose access the login checks; the screen set hands it before the login shows.
    void setSession(Sessione *session) { m_session = session; }

    QLabel *imgLogo = nullptr;
    QLabel *lblRigo05 = nullptr;
    QLabel *lblBloccato = nullptr;      // in place of lblRigo05 while the session is locked
    QLabel *lblPrimoAccesso = nullptr;  // where the first-access password is told, while it is in use
    QWidget *effPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *btnCambiaPassword = nullptr;
    QPushButton *btnRecupero = nullptr;  // a protected folder only

    // The login as the lock shows it: the right password runs unlock instead of leading to the
    // main menu, and the change of password is not offered.
    void showLocked(std::function<void()> unlock);
    // Back to the usual login, hidden.
    void leaveLocked();

public slots:
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    void btnRecuperoClick();

signals:
    // The right password, outside a lock: on to the main menu.
    void accessGranted();
    void changePasswordWanted();

protected:
    void FormShow() override;

private:
    void setLockedFace(bool locked);
    std::function<void()> m_unlock;
    Sessione *m_session = nullptr;
};
