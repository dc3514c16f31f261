#pragma once
#include "validators/schermate/FinestraControllo.h"

// Tells whether the check digits of a 27-character IBAN are right.
class TfrmIban : public FinestraControllo
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);

    QLineEdit *txtIban;

public slots:
    void btnControllaClick() override;
};

// The IBAN button: a checker owned by owner, pre-filled with the trimmed text.
void openIbanChecker(QWidget *owner, const QString &fieldText);
