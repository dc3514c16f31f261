#pragma once
#include "ui/ResultList.h"

// The contacts to call back ("Da ricontattare" ticked); the picked one goes to the opener.
class TfrmRicontatta : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
};
