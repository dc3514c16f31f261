/*
 * Declares the credit card check window, a modal screen with no members of its own.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmCarta : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};
