#pragma once
#include "ui/ScreenBase.h"

#include <functional>

class ComandoImmagine;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Makes a new password from the classes of characters chosen; "Usa" hands it to the opener.
class TfrmGeneraPassword : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmGeneraPassword(QWidget *parent = nullptr);

    QLabel *lblIstruzioni = nullptr;
    ComandoImmagine *cmdGuida = nullptr;
    QLabel *lblLunghezza = nullptr;
    QLineEdit *txtLunghezza = nullptr;
    QCheckBox *chkMaiuscole = nullptr, *chkMinuscole = nullptr, *chkCifre = nullptr, *chkSimboli = nullptr;
    QCheckBox *chkSimili = nullptr;
    QLineEdit *txtProposta = nullptr;
    QLabel *lblRobustezza = nullptr;
    QPushButton *btnNuova = nullptr, *btnUsa = nullptr, *btnChiudi = nullptr;
    std::function<void(const QString &password)> onUse;

public slots:
    void btnNuovaClick();
    void btnUsaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;

private:
    bool propose();  // false, with a warning, when the choices make no password
};
