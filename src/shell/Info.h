/*
 * Declares the about window, a modal screen with only a constructor.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmInfo : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
};
