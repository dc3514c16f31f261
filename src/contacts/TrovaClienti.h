#pragma once
#include "ui/ResultList.h"
#include "ui/Titolare.h"

// Finds contacts as the user types, by words in any text field, or by words in up to ten
// fields; the picked one goes to the opener (the contact editor shows it, the password editor
// takes its holder data).
// The contacts book's search as the way to pick an account holder (see ui/Titolare.h).
void chooseHolderInContacts(QWidget *owner, const std::function<void(const Titolare &)> &take);

class TfrmTrovaClienti : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);

    QLineEdit *txtCliente = nullptr, *txtComuneRes = nullptr, *txtPartitaIva = nullptr, *txtCodFisc = nullptr;
    QLineEdit *txtDocumento = nullptr, *txtOccupazione = nullptr, *txtProdotti = nullptr, *txtZona = nullptr;
    QLineEdit *txtQuestioni = nullptr, *txtNote = nullptr;
    QWidget *effCliente = nullptr, *effComuneRes = nullptr, *effPartitaIva = nullptr, *effCodFisc = nullptr;
    QWidget *effDocumento = nullptr, *effOccupazione = nullptr, *effProdotti = nullptr, *effZona = nullptr;
    QWidget *effQuestioni = nullptr, *effNote = nullptr;
    QLabel *lblCampo01 = nullptr, *lblCampo02 = nullptr, *lblCampo03 = nullptr, *lblCampo04 = nullptr;
    QLabel *lblCampo05 = nullptr, *lblCampo06 = nullptr, *lblCampo07 = nullptr, *lblCampo08 = nullptr;
    QLabel *lblCampo09 = nullptr, *lblCampo10 = nullptr;

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
