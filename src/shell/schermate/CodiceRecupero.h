#pragma once
#include "ui/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The recovery code of a folder just protected, shown once: the only way back into the files when
// the password is forgotten, so the user writes it down or prints it before closing.
class TfrmCodiceRecupero : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCodiceRecupero(QWidget *parent = nullptr);
    void setCode(const QString &code);

    QLabel *imgLogo = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLabel *lblAvviso = nullptr;
    QPushButton *btnStampa = nullptr;
    QPushButton *btnChiudi = nullptr;

public slots:
    void btnStampaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};

// Shows the recovery code over owner until the user closes the window: after protection is turned
// on, and after a turning-on cut short is finished at the login that follows.
void showRecoveryCode(QWidget *owner, const QString &code);
// The code a conversion made, shown; once its window is closed the journal that kept it, for a
// login after a crash to show it again, goes.
void showNewRecoveryCode(QWidget *owner, const QString &code);
