#pragma once
#include "ui/ResultList.h"

// Finds the records of the open archive as the user types, by words in any text field, or by
// words in up to ten fields; the picked one goes to the opener.
class TfrmTrovaPassword : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmTrovaPassword(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
