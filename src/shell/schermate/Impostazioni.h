#pragma once
#include "ui/ScreenBase.h"

class ComandoImmagine;
class ModificaImpostazioni;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's settings, kept in "Impostazioni.ini" in the program folder: the minutes
// without input after which the session locks itself (0: never), how many daily copies of
// each file are kept, and whether the editors confirm a Save in a box or in their hint strip.
// From here the folder's protection is turned on or off.
class TfrmImpostazioni : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmImpostazioni(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    ComandoImmagine *cmdGuida = nullptr;
    QLabel *lblIstruzioni = nullptr;
    QLabel *lblMinutiBlocco = nullptr;
    QLineEdit *txtMinutiBlocco = nullptr;
    QLabel *lblSpiegazione = nullptr;
    QLabel *lblCopie = nullptr;
    QLineEdit *txtCopie = nullptr;
    QCheckBox *chkConferma = nullptr;
    QPushButton *btnProtezione = nullptr;
    QPushButton *btnSalva = nullptr;
    QPushButton *btnChiudi = nullptr;

    // Where a save goes and is told (the main menu hands the program's); without one the file
    // is written and nobody hears of it.
    ModificaImpostazioni *settings = nullptr;

public slots:
    void btnSalvaClick();
    void btnChiudiClick();
    void btnProtezioneClick();

protected:
    void FormShow() override;

private:
    void showProtection();  // the protection command as the folder stands
};
