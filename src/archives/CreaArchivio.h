/*
 * Declares a window type that adds only a constructor to its base.
 */
#pragma once
#include "shell/Schermata.h"

class TfrmCreaArchivio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(QWidget *parent = nullptr);
};
