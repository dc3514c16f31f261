#pragma once
#include "ui/AuxWindow.h"

class QLabel;

// The information window: the product, two notes and the maker's contact address.
class TfrmInfo : public AuxWindow
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QLabel *imgUtente = nullptr;
    QLabel *imgWarning = nullptr;
    ComandoImmagine *imgEmail = nullptr;

protected:
    QString linkCommand() const override;
    void FormShow() override;
};
