#pragma once
#include "output/Report.h"
#include "ui/Finestre.h"

class QPushButton;

// Asks before printing the record shown in the password editor on its credential card.
class TfrmStampaCredenziali : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmStampaCredenziali(QWidget *parent = nullptr);

    QPushButton *btnAnnulla = nullptr, *btnStampa = nullptr;
    Report::Template repScheda;

public slots:
    void btnStampaClick();
    void btnAnnullaClick();
};
