#pragma once
#include "ui/ResultList.h"
#include "ui/Titolare.h"

// Finds contacts as the user types, by words in any text field, or by words in up to ten
// fields; the picked one goes to the opener (the contact editor shows it, the password editor
// takes its holder data).
// The contacts book's search as the way to pick an account holder (see ui/Titolare.h).
void chooseHolderInContacts(QWidget *owner, const std::function<void(const Titolare &)> &take);

class TfrmTrovaClienti : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
