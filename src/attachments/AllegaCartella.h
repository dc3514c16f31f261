/*
 * Declares a modal window whose only member is its constructor.
 */
#pragma once
#include "ui/Finestre.h"

class TfrmAllegaCartella : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);
};
