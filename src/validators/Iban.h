/*
 * Declares the IBAN window, a modal screen with only a constructor.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmIban : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};
