#pragma once
#include "shell/Schermata.h"

class TfrmCodFisc : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};

// The editors' codice fiscale button: an empty text or one with any non-digit opens the
// codice fiscale checker, a text of digits only (a firm's code is its partita IVA) the
// partita IVA checker; either is owned by owner, pre-filled with the trimmed text, shown
// modally and destroyed. Nothing returns to the editor.
void openTaxCodeChecker(QWidget *owner, const QString &fieldText);
