#pragma once
#include "validators/schermate/FinestraControllo.h"

// Tells whether a partita IVA's check digit is right and which VAT office issued it.
class TfrmPartitaIva : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);

    QLineEdit *txtPartitaIva;

public slots:
    void btnControllaClick() override;
};

// The partita IVA button: a checker owned by owner, pre-filled with the trimmed text.
void openVatChecker(QWidget *owner, const QString &fieldText);
