#pragma once
#include "ui/ScreenBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The change of password's messages, said in the same words wherever a password is set anew.
namespace MessaggiPassword {
inline const QString nonConfermata = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario reinserire entrambi i valori.");
inline const QString caratteriNonAmmessi = QStringLiteral(
    "Attenzione: la nuova password contiene caratteri non ammessi. "
    "Utilizzare soltanto lettere, cifre e simboli dell'alfabeto latino.");
inline const QString errore = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                             "della password. Si consiglia di reinstallare il software.");
inline const QString fatto = QStringLiteral("Modifica della password completata con successo.");
}

// The change of the access password, reached from the login screen and always returning to it.
class TfrmCambiaPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblRigo05 = nullptr;
    QLineEdit *txtPasswordOld = nullptr;
    QLabel *lblRigo06 = nullptr;
    QLineEdit *txtPasswordNew = nullptr;
    QLabel *lblRigo07 = nullptr;
    QLineEdit *txtConferma = nullptr;
    QWidget *effPasswordOld = nullptr;
    QWidget *effPasswordNew = nullptr;
    QWidget *effConferma = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdOK = nullptr;

public slots:
    void fieldsChange();  // the Change and KeyUp handlers of the three fields
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void FormShow() override;

private:
    QLineEdit *passwordField(const QString &name);
    bool allFilled() const;
    void askNewAgain(const QString &why);
    void changeProtected();
};
