#pragma once
#include "ui/ResultList.h"

// Finds the records of the open archive as the user types, by words in any text field, or by
// words in up to ten fields; the picked one goes to the opener.
class TfrmTrovaPassword : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmTrovaPassword(QWidget *parent = nullptr);

    QLineEdit *txtTitolo = nullptr, *txtURL = nullptr, *txtProprietario = nullptr, *txtDescrizione = nullptr;
    QLineEdit *txtUtente = nullptr, *txtPassword = nullptr, *txtDomanda = nullptr, *txtNote = nullptr;
    QLineEdit *txtIntestatario = nullptr, *txtCodFisc = nullptr;
    QWidget *effTitolo = nullptr, *effURL = nullptr, *effProprietario = nullptr, *effDescrizione = nullptr;
    QWidget *effUtente = nullptr, *effPassword = nullptr, *effDomanda = nullptr, *effNote = nullptr;
    QWidget *effIntestatario = nullptr, *effCodFisc = nullptr;
    QLabel *lblCampo01 = nullptr, *lblCampo02 = nullptr, *lblCampo03 = nullptr, *lblCampo04 = nullptr;
    QLabel *lblCampo05 = nullptr, *lblCampo06 = nullptr, *lblCampo07 = nullptr, *lblCampo08 = nullptr;
    QLabel *lblCampo09 = nullptr, *lblCampo10 = nullptr;

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
