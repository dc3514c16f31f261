/*
 * Links each record field to what holds it, either a widget or a string owned by the screen, and
 * moves texts between the record's bytes and those holders. show splits the bytes into texts
 * through the subclass's textsOf and gives each text to its binding; record reads every binding in
 * field order and joins the texts through recordOf. The helpers in the anonymous namespace choose
 * by widget type (line edit, plain text edit, combo box, check box, otherwise label), so a Binding
 * needs no type of its own. Every field index has a slot from construction, empty until bind or
 * bindAttachments fills it.
 */
#include "ui/RecordEditor.h"

#include "text/TextHelpers.h"
#include "ui/FormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {
// Nessuno, and any value outside the four cases, gives nullptr.
Tidy tidyOf(Ritocco ritocco)
{
    switch (ritocco) {
    case Ritocco::Nessuno: return nullptr;
    case Ritocco::Spazi: return trimBlanks;
    case Ritocco::Maiuscole: return upperAscii;
    case Ritocco::SpaziMaiuscole: return trimUpper;
    }
    return nullptr;
}

// A widget of none of the four handled types is taken as a QLabel. A check box reads back as its
// on or off word, so a stored word other than those two becomes one of them on the next read.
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
        // The record keeps CR LF between memo lines, and the editor takes plain LF, so "a\r\nb"
        // shows as two lines and memoText reads it back as "a\r\nb".
        memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The value goes to the combo's edit text without being looked up among its items.
        combo->setEditText(text);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        if (text == on || text == off)
            box->setChecked(text == on);
    } else {
        static_cast<QLabel *>(control)->setText(text);
    }
}

// Labels get no connection, since the user cannot change them.
void watchControl(QWidget *control, QObject *context, const std::function<void()> &changed)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Both signals are connected, so a pick from the list and text typed into the edit line
        // each call changed; one edit may call it more than once.
        QObject::connect(combo, &QComboBox::currentTextChanged, context, changed);
        QObject::connect(combo, &QComboBox::editTextChanged, context, changed);
    } else if (auto *box = qobject_cast<QCheckBox *>(control))
        QObject::connect(box, &QCheckBox::toggled, context, changed);
}

void clearControl(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Index -1 leaves no item chosen, and clearing the edit text also empties an editable
        // combo's line.
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(false);
    } else {
        // Line edits, memos and labels are emptied through setControlText, which ignores the on
        // and off words for them.
        setControlText(control, QString(), {}, {});
    }
}
}

// The raw text keeps every character the user typed (a no-break space stays one).
QString memoText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    // Qt keeps U+2029 between paragraphs and U+2028 for line breaks, and both become CR LF: "a"
    // U+2029 "b" gives "a\r\nb".
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

RecordEditorBase::RecordEditorBase(qint64 recordSize, int fieldCount, int firstAttachment,
                                   std::function<void()> afterClear)
    : m_recordSize(recordSize), m_firstAttachment(firstAttachment), m_afterClear(std::move(afterClear)),
      m_bindings(fieldCount)
{}

void RecordEditorBase::bind(int field, QWidget *control, const QString &on, const QString &off)
{
    // at() throws std::out_of_range for an index outside 0 to fieldCount-1.
    m_bindings.at(field) = {control, on, off};
}

void RecordEditorBase::bindAttachments(AttachmentTexts &texts)
{
    // The files take the slots firstAttachment+0 to +2 and their descriptions +3 to +5, so with
    // firstAttachment 20 the second description is field 24. The bindings point into texts, which
    // must stay alive while they are used.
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

void RecordEditorBase::show(const QByteArray &record)
{
    // textsOf must give a text for each binding.
    const QStringList texts = textsOf(record);
    for (size_t field = 0; field < m_bindings.size(); ++field)
        m_bindings[field].show(texts.at(qsizetype(field)));
}

QByteArray RecordEditorBase::record() const
{
    QStringList texts;
    for (const Binding &b : m_bindings)
        texts << b.read();
    return recordOf(texts);
}

void RecordEditorBase::clear()
{
    for (const Binding &b : m_bindings)
        b.clear();
    // The defaults come only after every field was emptied, so the emptying does not wipe them.
    if (m_afterClear)
        m_afterClear();
}

void RecordEditorBase::watch(QObject *context, const std::function<void()> &changed) const
{
    // Attachment texts have no control and are not watched.
    for (const Binding &b : m_bindings)
        if (b.control)
            watchControl(b.control, context, changed);
}

// A copy starts without attachments.
void RecordEditorBase::clearAttachments()
{
    // Fields before the first attachment keep their texts.
    for (size_t field = m_firstAttachment; field < m_bindings.size(); ++field)
        m_bindings[field].clear();
}

QLabel *fieldCaption(QLabel *&member, const QString &name, const LayoutField &field)
{
    // The field table stores the caption as UTF-8.
    return fieldCaption(member, name, QString::fromUtf8(field.editor.caption));
}

FieldRule RecordEditorBase::bindEdit(int field, QWidget *edit, const LayoutField &row)
{
    lineEditOf(edit)->setMaxLength(row.capacity);
    bind(field, edit);
    const CampoEditato &rules = row.editor;
    // Each of the three tidying moments maps its Ritocco through tidyOf. A digits field gets the
    // digitsOrTab filter, and any other field gets none.
    return {.field = edit,
            .typing = tidyOf(rules.typing),
            .leaving = tidyOf(rules.leaving),
            .released = tidyOf(rules.released),
            .filter = rules.digits ? digitsOrTab : nullptr};
}
