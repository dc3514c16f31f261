/*
 * Modal screen that sets up the contact book's spreadsheet export.
 */
#pragma once
#include "ui/Finestre.h"

class TfrmExpClienti : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
