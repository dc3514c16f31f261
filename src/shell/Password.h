#pragma once
#include "ui/Finestre.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The login screen, the program's main window: checks the access password against the
// credentials file and leads to the main menu or to the change of password.
class TfrmPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblRigo05 = nullptr;
    QWidget *effPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *btnCambiaPassword = nullptr;

public slots:
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void FormShow() override;
};
