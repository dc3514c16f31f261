#pragma once
#include "output/CartaCredenziali.h"
#include "output/Report.h"
#include "ui/Finestre.h"

class QPushButton;

// Asks before printing a record on its credential card: the texts the opener gives, as its
// controls show them.
class TfrmStampaCredenziali : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmStampaCredenziali(QWidget *parent = nullptr);

    QPushButton *btnAnnulla = nullptr, *btnStampa = nullptr;
    Report::Template repScheda;
    Report::CredentialTexts texts;

public slots:
    void btnStampaClick();
    void btnAnnullaClick();
};
