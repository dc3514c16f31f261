#pragma once
// The binding of the two record editors' controls to their record: the map from record
// fields to the controls (or the screen's texts) that hold them, and showing, reading and
// clearing the record through it; and what each field's row of the record's field table gives
// its control: its caption, the most it takes, the tidying of its text and the keys it takes.
#include "records/FileRecord.h"
#include "records/RecordLayout.h"
#include "ui/AttachmentTexts.h"
#include "ui/FieldKeys.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QWidget;

// A memo's text as a record keeps it: CR LF between lines, every character as typed.
QString memoText(const QPlainTextEdit *memo);

// The caption of a field's control, as its row of the field table gives it.
QLabel *fieldCaption(QLabel *&member, const QString &name, const LayoutField &field);

class RecordEditorBase
{
public:
    virtual ~RecordEditorBase() = default;

    // A check box stands for a field holding one of two words; any other stored word leaves
    // the box as it was.
    void bind(int field, QWidget *control, const QString &on = {}, const QString &off = {});
    QWidget *control(int field) const { return m_bindings.at(field).control; }
    // The attachments' six texts, which no control shows: three file names, then their
    // descriptions.
    void bindAttachments(AttachmentTexts &texts);
    // Binds a field's edit (a line edit or an editable combo box), which takes no more
    // characters than the field holds, and gives the rule of its keys the tidying of its text
    // and the keys it takes from the field's row; the rest of the rule is the editor's to add.
    FieldRule bindEdit(int field, QWidget *edit, const LayoutField &row);

    qint64 recordSize() const { return m_recordSize; }
    // Every field of the record into what holds it.
    void show(const QByteArray &record);
    // The record as the controls hold it now.
    QByteArray record() const;
    // Every field emptied, then the defaults of a new record.
    void clear();
    void clearAttachments();
    // Calls `changed` whenever a control bound to a field changes its value.
    void watch(QObject *context, const std::function<void()> &changed) const;

protected:
    RecordEditorBase(qint64 recordSize, int fieldCount, int firstAttachment, std::function<void()> afterClear);
    virtual QStringList textsOf(const QByteArray &bytes) const = 0;
    virtual QByteArray recordOf(const QStringList &texts) const = 0;

private:
    // A field shown by a control, or kept in a text of the screen's.
    struct Binding
    {
        QWidget *control = nullptr;
        QString on, off;
        QString *value = nullptr;
        QString read() const;
        void show(const QString &text) const;
        void clear() const;
    };

    qint64 m_recordSize;
    int m_firstAttachment;
    std::function<void()> m_afterClear;  // defaults of a new record, if any
    std::vector<Binding> m_bindings;
};

// The machinery for one record type (TSchedaPassword, TSchedaContatto): its size, fields,
// and how a text goes in and out of a field.
template <class Scheda> class RecordEditor : public RecordEditorBase
{
public:
    explicit RecordEditor(std::function<void()> afterClear = {})
        : RecordEditorBase(Scheda::Size, Scheda::NumeroCampi, Scheda::File01, std::move(afterClear))
    {}

    // The same, with the field's row of the record's field table.
    FieldRule bindEdit(typename Scheda::Campo field, QWidget *edit)
    {
        return RecordEditorBase::bindEdit(field, edit, Scheda::campo(field));
    }

protected:
    QStringList textsOf(const QByteArray &bytes) const override
    {
        Scheda record;
        std::memcpy(record.data(), bytes.constData(), Scheda::Size);
        QStringList texts;
        for (int field = 0; field < Scheda::NumeroCampi; ++field)
            texts << record.text(typename Scheda::Campo(field));
        return texts;
    }
    QByteArray recordOf(const QStringList &texts) const override
    {
        Scheda record;
        for (int field = 0; field < Scheda::NumeroCampi; ++field)
            record.setText(typename Scheda::Campo(field), texts.at(field));
        return QByteArray(record.data(), Scheda::Size);
    }
};
