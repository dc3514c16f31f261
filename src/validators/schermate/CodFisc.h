#pragma once
#include "validators/schermate/FinestraControllo.h"

// Tells whether the check letter of a codice fiscale agrees with its first fifteen characters.
class TfrmCodFisc : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);

    QLineEdit *txtCodFisc;

public slots:
    void btnControllaClick() override;
};

// The editors' codice fiscale button: an empty text or one with any non-digit opens the
// codice fiscale checker, a text of digits only (a firm's code is its partita IVA) the
// partita IVA checker; either is owned by owner, pre-filled with the trimmed text, shown
// modally and destroyed. Nothing returns to the editor.
void openTaxCodeChecker(QWidget *owner, const QString &fieldText);
