#pragma once
#include "archives/CredentialCard.h"
#include "output/Report.h"
#include "ui/ScreenBase.h"

class QPushButton;

// Asks before printing a record on its credential card: the record the opener gives, as its
// controls hold it.
class TfrmStampaCredenziali : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmStampaCredenziali(QWidget *parent = nullptr);

    QPushButton *btnAnnulla = nullptr, *btnStampa = nullptr;
    Report::Template repScheda;
    QString archive;         // the archive's name
    TSchedaPassword record;  // as the editor holds it, saved or not

public slots:
    void btnStampaClick();
    void btnAnnullaClick();
};
