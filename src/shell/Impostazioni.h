#pragma once
#include "ui/Finestre.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The program's settings: for now the minutes without input after which the session locks
// itself (0: never), kept in "Impostazioni.ini" in the program folder.
class TfrmImpostazioni : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmImpostazioni(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblMinutiBlocco = nullptr;
    QLineEdit *txtMinutiBlocco = nullptr;
    QLabel *lblSpiegazione = nullptr;
    QPushButton *btnSalva = nullptr;
    QPushButton *btnChiudi = nullptr;

public slots:
    void btnSalvaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};
