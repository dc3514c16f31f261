#include "ui/RecordScreen.h"

#include "ui/FolderOf.h"

#include "records/DamageText.h"
#include "ui/FieldKeys.h"
#include "ui/Guarded.h"
#include "ui/HintStrip.h"
#include "ui/MessageBoxes.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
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
const QString kUnsaved = QStringLiteral("La scheda è stata modificata. Salvare le modifiche?");
const QString kChangesMark = QStringLiteral(" *");

// Outcomes that put another record, or an empty place, in the controls.
bool replacesRecord(RecordCursor::Esito outcome)
{
    return outcome == RecordCursor::Esito::Letto || outcome == RecordCursor::Esito::Danneggiata;
}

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
    {"btnCopiaUtente", Qt::CTRL | Qt::SHIFT | Qt::Key_U},
    {"btnCopiaPassword", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {"btnGenera", Qt::CTRL | Qt::Key_G},
    {"btnPassword", Qt::CTRL | Qt::Key_H},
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
    m_cursor.reset();  // made at its first use, in the folder the screen is handed by then
    m_records->watch(this, [this] { showMark(); });
    noteShown();
    addKeys();
}

RecordCursor &RecordScreen::cursor()
{
    if (!m_cursor)
        m_cursor = std::make_unique<RecordCursor>(folderOf(this), m_file.path, m_records->recordSize());
    return *m_cursor;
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

QWidget *RecordScreen::buildNameBand(const QString &name)
{
    auto *band = m_hints->background(new QFrame, QStringLiteral("bkgTitolo"),
                                     QStringLiteral("background: #1E4E8C; border-radius: 4px;"));
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(6, 3, 6, 3);
    lblNome = new QLabel(name);
    m_hints->background(lblNome, QStringLiteral("lblNome"), QStringLiteral("color: yellow; background: transparent;"));
    lblNome->setFont(uiFont(QStringLiteral("Verdana"), 14));
    lblNome->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblNome);
    return band;
}

void RecordScreen::setBandName(const QString &name)
{
    lblNome->setText(name);
    m_marked = false;
    showMark();
}

// An editor without a band carries the mark in its window title.
QString RecordScreen::bandName() const
{
    const QString shown = lblNome ? lblNome->text() : windowTitle();
    return m_marked && shown.endsWith(kChangesMark) ? shown.chopped(kChangesMark.size()) : shown;
}

bool RecordScreen::hasChanges() const { return m_records->record() != m_shown; }

void RecordScreen::noteShown()
{
    m_shown = m_records->record();
    showMark();
}

void RecordScreen::showMark()
{
    const bool changed = hasChanges();
    if (changed == m_marked)
        return;
    const QString shown = changed ? bandName() + kChangesMark : bandName();
    if (lblNome)
        lblNome->setText(shown);
    else
        setWindowTitle(shown);
    m_marked = changed;
}

bool RecordScreen::mayLeave()
{
    if (!hasChanges())
        return true;
    switch (questionBox(this, kUnsaved)) {
    case RispostaDomanda::Si: return save();
    case RispostaDomanda::No: return true;
    case RispostaDomanda::Annulla: break;
    }
    return false;
}

void RecordScreen::goTo(const std::function<RecordCursor::Risultato(RecordCursor &)> &command)
{
    // Tried on a copy of the cursor first: the question comes only when another record would
    // really take the controls, and a Save it leads to writes where the changed record stands.
    RecordCursor there = cursor();
    RecordCursor::Risultato outcome = command(there);
    if (replacesRecord(outcome.esito) && hasChanges()) {
        if (!mayLeave())
            return;
        there = cursor();
        outcome = command(there);
    }
    cursor() = there;
    showOutcome(outcome);
}

void RecordScreen::showPosition()
{
    lblPosizione->setText(cursor().number() > 0 ? QString::number(cursor().number()) : QString());
}

void RecordScreen::showOutcome(const RecordCursor::Risultato &outcome)
{
    switch (outcome.esito) {
    case RecordCursor::Esito::Letto:
        m_records->show(outcome.record);
        noteShown();
        break;
    case RecordCursor::Esito::Vuoto: informationBox(this, kNoRecords); break;
    case RecordCursor::Esito::Errore: errorBox(this, archiveAccessFailure); return;
    case RecordCursor::Esito::Illeggibile: warningBox(this, damagedFileText(m_file.path())); return;
    case RecordCursor::Esito::Danneggiata:
        // Its place is shown with empty fields, so that nothing of another record seems its.
        m_records->clear();
        noteShown();
        showPosition();
        warningBox(this, damagedRecordText(m_file.path(), cursor().number()));
        return;
    default: break;
    }
    showPosition();
}

// Each showing starts afresh: whatever the screen held was asked about when it was left.
void RecordScreen::FormShow()
{
    clearRecord();
    // Showing makes no file. One without records, or one that cannot be opened, leaves the new
    // record's form: such a failure is told by the first command that uses the file. A file whose
    // header fails its check (a protected file changed or planted) is told at once, before
    // anything is typed into what looks like an empty archive.
    if (!m_file.opensOnFirst || !QFileInfo::exists(m_file.path()))
        return;
    const RecordCursor::Risultato outcome = cursor().first();
    if (replacesRecord(outcome.esito) || outcome.esito == RecordCursor::Esito::Illeggibile)
        showOutcome(outcome);
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    SchermataPrincipale::closeEvent(event);
}

void RecordScreen::showRecord(qint64 index)
{
    goTo([index](RecordCursor &cursor) { return cursor.at(index); });
}

void RecordScreen::cmdPrimoClick() { goTo(&RecordCursor::first); }
void RecordScreen::cmdUltimoClick() { goTo(&RecordCursor::last); }
void RecordScreen::cmdAvantiClick() { goTo(&RecordCursor::next); }
void RecordScreen::cmdIndietroClick() { goTo(&RecordCursor::previous); }
void RecordScreen::cmdEsciClick() { close(); }

void RecordScreen::clearRecord()
{
    m_records->clear();
    cursor().forget();
    noteShown();
    showPosition();
    m_file.focusFirst();
}

void RecordScreen::cmdNuovoClick()
{
    if (mayLeave())
        clearRecord();
}

void RecordScreen::cmdSalvaClick() { save(); }

bool RecordScreen::save()
{
    if (!readyToSave())
        return false;
    const RecordCursor::Risultato saved = cursor().save(m_records->record());
    reportCopyFailures(this);
    switch (saved.esito) {
    case RecordCursor::Esito::Errore: m_file.saveFailure(this, archiveAccessFailure); return false;
    case RecordCursor::Esito::Illeggibile: warningBox(this, damagedFileText(m_file.path())); return false;
    // A damaged record is never written over: New or Duplicate makes the record typed a new one.
    case RecordCursor::Esito::Danneggiata:
        warningBox(this, damagedRecordText(m_file.path(), cursor().number()));
        return false;
    default: break;
    }
    noteShown();
    showPosition();
    const QString &done = saved.esito == RecordCursor::Esito::Aggiornato ? kUpdated : kAppended;
    if (!m_confirmInABox || m_confirmInABox())
        informationBox(this, done);
    else
        panInfo->setText(done);
    return true;
}

void RecordScreen::cmdDuplicaClick()
{
    if (cursor().number() == 0) {
        warningBox(this, kDuplicateUnsaved);
        return;
    }
    if (!mayLeave())
        return;
    // The copy starts without attachments and without a place in the file; only what is typed
    // into it from now on counts as a change.
    m_records->clearAttachments();
    cursor().forget();
    noteShown();
    showPosition();
    if (m_file.duplicateOpensFile && !cursor().reachable()) {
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
    openAttachments(m_attachments, [this](const AttachmentTexts &applied) {
        m_attachments = applied;
        showMark();
    });
}
