#pragma once
#include "validators/schermate/FinestraControllo.h"

// Tells whether a credit card number passes the Luhn test and which kind of card it is.
class TfrmCarta : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);

    QLineEdit *txtNumero;

public slots:
    void btnControllaClick() override;
};

// The credit card button: a checker owned by owner, pre-filled with the trimmed text.
void openCardChecker(QWidget *owner, const QString &fieldText);
