#pragma once
#include "ui/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The recovery of a forgotten password of a protected folder, from the login: the recovery code
// the user wrote down and a new password, typed twice.
class TfrmRecupero : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmRecupero(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblCodice = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLabel *lblNuovaPassword = nullptr;
    QLineEdit *txtNuovaPassword = nullptr;
    QLabel *lblConferma = nullptr;
    QLineEdit *txtConferma = nullptr;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnulla = nullptr;

public slots:
    void fieldsChange();
    void btnConfermaClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;

private:
    bool allFilled() const;
    void askNewAgain(const QString &why);
};
