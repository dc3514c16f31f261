#include "ui/RecordEditor.h"

#include "records/Messaggi.h"
#include "records/Testi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {
const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");

QString controlText(const QWidget *control, const QString &on, const QString &off)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memoText(memo);
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? on : off;
    return static_cast<const QLabel *>(control)->text();
}

void setControlText(QWidget *control, const QString &text, const QString &on, const QString &off)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        combo->setEditText(text);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        if (text == on || text == off)
            box->setChecked(text == on);
    } else {
        static_cast<QLabel *>(control)->setText(text);
    }
}

void clearControl(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(false);
    } else {
        setControlText(control, QString(), {}, {});
    }
}
}

// The raw text keeps every character the user typed (a no-break space stays one).
QString memoText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

RecordEditorBase::RecordEditorBase(Settings settings, qint64 recordSize, int fieldCount, int firstAttachment)
    : m_settings(std::move(settings)), m_cursor(m_settings.path, recordSize), m_firstAttachment(firstAttachment),
      m_bindings(fieldCount)
{}

void RecordEditorBase::bind(int field, QWidget *control, const QString &on, const QString &off)
{
    m_bindings.at(field) = {control, on, off};
}

void RecordEditorBase::bindAttachments(AttachmentTexts &texts)
{
    for (int slot = 0; slot < 3; ++slot) {
        m_bindings.at(m_firstAttachment + slot) = {nullptr, {}, {}, &texts.files[slot]};
        m_bindings.at(m_firstAttachment + 3 + slot) = {nullptr, {}, {}, &texts.descriptions[slot]};
    }
}

QString RecordEditorBase::Binding::read() const { return value ? *value : controlText(control, on, off); }

void RecordEditorBase::Binding::show(const QString &text) const
{
    if (value)
        *value = text;
    else
        setControlText(control, text, on, off);
}

void RecordEditorBase::Binding::clear() const
{
    if (value)
        value->clear();
    else
        clearControl(control);
}

void RecordEditorBase::showTexts(const QStringList &texts)
{
    for (size_t field = 0; field < m_bindings.size(); ++field)
        m_bindings[field].show(texts.at(qsizetype(field)));
}

QStringList RecordEditorBase::currentTexts() const
{
    QStringList texts;
    for (const Binding &b : m_bindings)
        texts << b.read();
    return texts;
}

void RecordEditorBase::showPosition()
{
    m_settings.position->setText(m_cursor.number() > 0 ? QString::number(m_cursor.number()) : QString());
}

// What a command's outcome shows: the record read, the empty file's message, or the failure.
void RecordEditorBase::show(const CursoreRecord::Risultato &outcome)
{
    switch (outcome.esito) {
    case CursoreRecord::Esito::Letto: showTexts(textsOf(outcome.record)); break;
    case CursoreRecord::Esito::Vuoto: informationBox(m_settings.screen, kNoRecords); break;
    case CursoreRecord::Esito::Errore: errorBox(m_settings.screen, archiveAccessFailure); return;
    default: break;
    }
    showPosition();
}

void RecordEditorBase::showAt(FileRecord &file, qint64 index) { show(m_cursor.read(file, index)); }

void RecordEditorBase::clear()
{
    for (const Binding &b : m_bindings)
        b.clear();
    if (m_settings.afterClear)
        m_settings.afterClear();
    m_cursor.forget();
    showPosition();
    m_settings.focusFirst();
}

void RecordEditorBase::first() { show(m_cursor.first()); }
void RecordEditorBase::last() { show(m_cursor.last()); }
void RecordEditorBase::next() { show(m_cursor.next()); }
void RecordEditorBase::previous() { show(m_cursor.previous()); }

void RecordEditorBase::save()
{
    const CursoreRecord::Risultato saved = m_cursor.save(recordOf(currentTexts()));
    if (saved.esito == CursoreRecord::Esito::Errore) {
        m_settings.saveFailure(m_settings.screen, archiveAccessFailure);
        return;
    }
    showPosition();
    informationBox(m_settings.screen, saved.esito == CursoreRecord::Esito::Aggiornato ? kUpdated : kAppended);
}

void RecordEditorBase::duplicate()
{
    if (m_cursor.number() == 0) {
        warningBox(m_settings.screen, kDuplicateUnsaved);
        return;
    }
    // The copy starts without attachments and without a place in the file.
    for (size_t field = m_firstAttachment; field < m_bindings.size(); ++field)
        m_bindings[field].clear();
    m_cursor.forget();
    showPosition();
    if (m_settings.duplicateOpensFile && !m_cursor.reachable()) {
        errorBox(m_settings.screen, archiveAccessFailure);
        return;
    }
    m_settings.focusFirst();
    informationBox(m_settings.screen, kDuplicated);
}
