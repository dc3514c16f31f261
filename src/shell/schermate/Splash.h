#pragma once
#include "ui/AuxWindow.h"

class QLabel;

// The notice window: the product and its authorship, and the maker's web site.
class TfrmSplash : public AuxWindow
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    ComandoImmagine *imgWeb = nullptr;

protected:
    QString linkCommand() const override;
};
