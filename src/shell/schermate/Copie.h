#pragma once
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "ui/ResultList.h"

// The daily copies of the program's files, newest first, one line each with its day and time;
// a chosen copy takes its file's place, the file as it was going among the copies first. A copy
// cut short inside a record is marked "incompleta" and restored, its whole records only, after
// a question.
class TfrmCopie : public ResultListScreen
{
    Q_OBJECT
public:
    explicit TfrmCopie(QWidget *parent = nullptr);

    QPushButton *btnRipristina = nullptr;

public slots:
    void btnRipristinaClick();

protected:
    QString filePath() const override { return {}; }
    QString lineFor(const QByteArray &) const override { return {}; }
    void lineEntries(std::vector<ListEntry> &entries) override;
    void lineChosen(int row) override;
    void commandClick() override { btnRipristinaClick(); }

private:
    QList<DailyCopies::Copy> m_copies;
};
