#pragma once
#include "archives/Controllo.h"
#include "ui/ResultList.h"

#include <map>

// The records of the open archive whose password should change, each with its reasons (empty,
// weak, reused, made with the account's names) first; the picked one goes to the opener. The
// other archives that could not be read are named in a warning. Neither the list nor its print
// ever shows a password.
class TfrmControlloPassword : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmControlloPassword(QWidget *parent = nullptr);

protected:
    QString filePath() const override;
    QString lineFor(const QByteArray &record) const override;
    void lineEntries(std::vector<ListEntry> &entries) override;
    QStringList printedLines() const override;

private:
    std::map<qint64, Controllo::Esito> m_esiti;  // by record, as the last check found them
};
