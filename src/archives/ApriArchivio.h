#pragma once
#include "shell/Schermata.h"

class TfrmApriArchivio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *parent = nullptr);
};
