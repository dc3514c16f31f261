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
    : m_settings(std::move(settings)), m_recordSize(recordSize), m_firstAttachment(firstAttachment),
      m_bindings(fieldCount)
{}

void RecordEditorBase::bind(int field, QWidget *control, const QString &on, const QString &off)
{
    m_bindings.at(field) = {control, on, off};
}

void RecordEditorBase::bindAttachments(const std::array<QLabel *, 3> &files,
                                       const std::array<QLabel *, 3> &descriptions)
{
    for (int slot = 0; slot < 3; ++slot) {
        bind(m_firstAttachment + slot, files[slot]);
        bind(m_firstAttachment + 3 + slot, descriptions[slot]);
    }
}

void RecordEditorBase::showTexts(const QStringList &texts)
{
    for (size_t field = 0; field < m_bindings.size(); ++field) {
        const Binding &b = m_bindings[field];
        setControlText(b.control, texts.at(qsizetype(field)), b.on, b.off);
    }
}

QStringList RecordEditorBase::currentTexts() const
{
    QStringList texts;
    for (const Binding &b : m_bindings)
        texts << controlText(b.control, b.on, b.off);
    return texts;
}

void RecordEditorBase::showAt(FileRecord &file, qint64 index)
{
    QByteArray bytes(m_recordSize, '\0');
    file.seek(index);
    file.read(bytes.data());
    showTexts(textsOf(bytes));
    m_settings.position->setText(QString::number(file.position()));
}

bool RecordEditorBase::withFile(const std::function<void(FileRecord &)> &action,
                                void (*failure)(QWidget *, const QString &))
{
    try {
        FileRecord file(m_settings.path(), m_recordSize);
        file.open();
        action(file);
        return true;
    } catch (const FileRecordError &) {
        (failure ? failure : errorBox)(m_settings.screen, archiveAccessFailure);
        return false;
    }
}

void RecordEditorBase::clear()
{
    for (const Binding &b : m_bindings)
        clearControl(b.control);
    if (m_settings.afterClear)
        m_settings.afterClear();
    m_settings.position->clear();
    m_settings.focusFirst();
}

bool RecordEditorBase::reportEmpty(FileRecord &file)
{
    if (file.count() > 0)
        return false;
    file.close();
    informationBox(m_settings.screen, kNoRecords);
    return true;
}

void RecordEditorBase::first()
{
    withFile([this](FileRecord &file) {
        if (!reportEmpty(file))
            showAt(file, 0);
    });
}

void RecordEditorBase::last()
{
    withFile([this](FileRecord &file) {
        if (!reportEmpty(file))
            showAt(file, file.count() - 1);
    });
}

void RecordEditorBase::next()
{
    withFile([this](FileRecord &file) {
        const qint64 shown = trimBlanks(m_settings.position->text()).toLongLong();  // empty: 0
        if (file.count() == 0) {
            // A number left from a file that has since lost its records means nothing now.
            m_settings.position->clear();
            reportEmpty(file);
            return;
        }
        if (shown < file.count())
            showAt(file, shown);
    });
}

void RecordEditorBase::previous()
{
    withFile([this](FileRecord &file) {
        const QString shown = trimBlanks(m_settings.position->text());
        if (shown == QLatin1String("1") || reportEmpty(file))
            return;
        showAt(file, shown.isEmpty() ? 0 : shown.toLongLong() - 2);
    });
}

void RecordEditorBase::save()
{
    bool updated = false;
    const bool saved = withFile(
        [this, &updated](FileRecord &file) {
            const QString shown = trimBlanks(m_settings.position->text());
            updated = !shown.isEmpty();
            file.seek(updated ? shown.toLongLong() - 1 : file.count());
            file.write(recordOf(currentTexts()).constData());
            m_settings.position->setText(QString::number(file.position()));
            file.close();
        },
        m_settings.saveFailure);
    if (saved)
        informationBox(m_settings.screen, updated ? kUpdated : kAppended);
}

void RecordEditorBase::duplicate()
{
    if (trimBlanks(m_settings.position->text()).isEmpty()) {
        warningBox(m_settings.screen, kDuplicateUnsaved);
        return;
    }
    // The copy starts without attachments and without a place in the file.
    for (size_t field = m_firstAttachment; field < m_bindings.size(); ++field)
        clearControl(m_bindings[field].control);
    m_settings.position->clear();
    if (m_settings.duplicateOpensFile) {
        if (!withFile([this](FileRecord &) { m_settings.focusFirst(); }))
            return;
    } else {
        m_settings.focusFirst();
    }
    informationBox(m_settings.screen, kDuplicated);
}
