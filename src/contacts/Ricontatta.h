/*
 * Declares the modal screen that lists contacts to recontact.
 */
#pragma once
#include "ui/Finestre.h"

class TfrmRicontatta : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);
};
