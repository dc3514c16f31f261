/*
 * Declares the partita IVA window, a modal screen with only a constructor.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmPartitaIva : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};
