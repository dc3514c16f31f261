#include "ui/RecordScreen.h"

#include "ui/FieldKeys.h"
#include "ui/HintStrip.h"

#include <QLabel>

RecordScreen::RecordScreen(const QString &caption, const QString &firstHint, QWidget *parent)
    : SchermataPrincipale(caption, parent)
{
    setUpWorkingScreen(this);
    m_hints = new HintStrip(this, firstHint);
    panInfo = m_hints->label();
    m_keys = new FieldKeys(this);
}

void RecordScreen::setRecords(std::unique_ptr<RecordEditorBase> records)
{
    m_records = std::move(records);
    m_records->bindAttachments(m_attachments);
}

void RecordScreen::FormShow() { m_records->clear(); }

std::function<void(FileRecord &, qint64)> RecordScreen::showPicked()
{
    return [this](FileRecord &file, qint64 index) { m_records->showAt(file, index); };
}

void RecordScreen::cmdPrimoClick() { m_records->first(); }
void RecordScreen::cmdUltimoClick() { m_records->last(); }
void RecordScreen::cmdAvantiClick() { m_records->next(); }
void RecordScreen::cmdIndietroClick() { m_records->previous(); }
void RecordScreen::cmdNuovoClick() { m_records->clear(); }
void RecordScreen::cmdDuplicaClick() { m_records->duplicate(); }
void RecordScreen::cmdEsciClick() { close(); }

void RecordScreen::cmdSalvaClick()
{
    if (readyToSave())
        m_records->save();
}

// The attachments screen works on the record's six texts; they come back here when applied and
// reach the file with the next Save.
void RecordScreen::cmdFileClick()
{
    openAttachments(m_attachments, [this](const AttachmentTexts &applied) { m_attachments = applied; });
}
