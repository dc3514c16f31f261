#pragma once
#include "shell/Schermata.h"

class TfrmArchivioPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmArchivioPassword(QWidget *parent = nullptr);
};
