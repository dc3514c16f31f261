#include "ui/RecordScreen.h"

#include "records/Danni.h"
#include "records/Messaggi.h"
#include "ui/FieldKeys.h"
#include "ui/Guardia.h"
#include "ui/HintStrip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");

// The editors' keys, each pressing the command of that name where the editor has one.
const struct
{
    const char *command;
    QKeyCombination keys;
} kEditorKeys[] = {
    {"cmdSalva", Qt::CTRL | Qt::Key_S},
    {"cmdNuovo", Qt::CTRL | Qt::Key_N},
    {"cmdDuplica", Qt::CTRL | Qt::Key_D},
    {"cmdTrova", Qt::CTRL | Qt::Key_F},
    {"cmdStampa", Qt::CTRL | Qt::Key_P},
    {"cmdPrimo", Qt::ALT | Qt::Key_Home},
    {"cmdIndietro", Qt::ALT | Qt::Key_PageUp},
    {"cmdAvanti", Qt::ALT | Qt::Key_PageDown},
    {"cmdUltimo", Qt::ALT | Qt::Key_End},
    {"cmdIndietro", QKeyCombination(Qt::Key_PageUp)},
    {"cmdAvanti", QKeyCombination(Qt::Key_PageDown)},
    {"btnCopiaUtente", Qt::CTRL | Qt::Key_B},
    {"btnCopiaPassword", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {"cmdEsci", QKeyCombination(Qt::Key_Escape)},
};

// Plain PgUp and PgDn page through the records, except in a multi-line field, which keeps them
// to move through its text.
class MemoPageKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            event->accept();
        return false;
    }
};
}

RecordScreen::RecordScreen(const QString &caption, const QString &firstHint, QWidget *parent)
    : SchermataPrincipale(caption, parent)
{
    setUpWorkingScreen(this);
    m_hints = new HintStrip(this, firstHint);
    panInfo = m_hints->label();
    m_keys = new FieldKeys(this);
}

void RecordScreen::setRecords(std::unique_ptr<RecordEditorBase> records, RecordFile file)
{
    m_records = std::move(records);
    m_records->bindAttachments(m_attachments);
    m_file = std::move(file);
    m_cursor = std::make_unique<CursoreRecord>(m_file.path, m_records->recordSize());
    addKeys();
}

void RecordScreen::addKeys()
{
    for (const auto &k : kEditorKeys)
        if (auto *command = findChild<ComandoImmagine *>(QLatin1String(k.command)))
            command->addKeys(this, QKeySequence(k.keys));
    auto *memoKeys = new MemoPageKeys(this);
    for (auto *memo : findChildren<QPlainTextEdit *>())
        memo->installEventFilter(memoKeys);
}

void RecordScreen::showPosition()
{
    lblPosizione->setText(m_cursor->number() > 0 ? QString::number(m_cursor->number()) : QString());
}

void RecordScreen::showOutcome(const CursoreRecord::Risultato &outcome)
{
    switch (outcome.esito) {
    case CursoreRecord::Esito::Letto: m_records->show(outcome.record); break;
    case CursoreRecord::Esito::Vuoto: informationBox(this, kNoRecords); break;
    case CursoreRecord::Esito::Errore: errorBox(this, archiveAccessFailure); return;
    case CursoreRecord::Esito::Illeggibile: warningBox(this, damagedFileText(m_file.path())); return;
    case CursoreRecord::Esito::Danneggiata:
        // Its place is shown with empty fields, so that nothing of another record seems its.
        m_records->clear();
        showPosition();
        warningBox(this, damagedRecordText(m_file.path(), m_cursor->number()));
        return;
    default: break;
    }
    showPosition();
}

void RecordScreen::FormShow() { cmdNuovoClick(); }

void RecordScreen::cmdPrimoClick() { showOutcome(m_cursor->first()); }
void RecordScreen::cmdUltimoClick() { showOutcome(m_cursor->last()); }
void RecordScreen::cmdAvantiClick() { showOutcome(m_cursor->next()); }
void RecordScreen::cmdIndietroClick() { showOutcome(m_cursor->previous()); }
void RecordScreen::cmdEsciClick() { close(); }

void RecordScreen::cmdNuovoClick()
{
    m_records->clear();
    m_cursor->forget();
    showPosition();
    m_file.focusFirst();
}

void RecordScreen::cmdSalvaClick()
{
    if (!readyToSave())
        return;
    const CursoreRecord::Risultato saved = m_cursor->save(m_records->record());
    reportCopyFailures(this);
    switch (saved.esito) {
    case CursoreRecord::Esito::Errore: m_file.saveFailure(this, archiveAccessFailure); return;
    case CursoreRecord::Esito::Illeggibile: warningBox(this, damagedFileText(m_file.path())); return;
    // A damaged record is never written over: New or Duplicate makes the record typed a new one.
    case CursoreRecord::Esito::Danneggiata:
        warningBox(this, damagedRecordText(m_file.path(), m_cursor->number()));
        return;
    default: break;
    }
    showPosition();
    informationBox(this, saved.esito == CursoreRecord::Esito::Aggiornato ? kUpdated : kAppended);
}

void RecordScreen::cmdDuplicaClick()
{
    if (m_cursor->number() == 0) {
        warningBox(this, kDuplicateUnsaved);
        return;
    }
    // The copy starts without attachments and without a place in the file.
    m_records->clearAttachments();
    m_cursor->forget();
    showPosition();
    if (m_file.duplicateOpensFile && !m_cursor->reachable()) {
        errorBox(this, archiveAccessFailure);
        return;
    }
    m_file.focusFirst();
    informationBox(this, kDuplicated);
}

// The attachments screen works on the record's six texts; they come back here when applied and
// reach the file with the next Save.
void RecordScreen::cmdFileClick()
{
    openAttachments(m_attachments, [this](const AttachmentTexts &applied) { m_attachments = applied; });
}
