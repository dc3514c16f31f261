#pragma once
#include "ui/Finestre.h"

class QLabel;

class TfrmClienti : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);

    // Hidden: the current contact's three attached files and their descriptions.
    QLabel *lblFile01 = nullptr, *lblFile02 = nullptr, *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr, *lblDesc02 = nullptr, *lblDesc03 = nullptr;
protected:
    void FormClose() override;
};
