#pragma once
#include "ui/ResultList.h"

// The records of the open archive whose password has expired; the picked one goes to the
// opener.
class TfrmSegnalati : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmSegnalati(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
