#pragma once
#include "ui/ResultList.h"

// The records of the archive open in the password editor whose password has expired; the
// picked record is shown in the editor.
class TfrmSegnalati : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmSegnalati(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
    void pick(FileRecord &file, qint64 index) override;
};
