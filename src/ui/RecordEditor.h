#pragma once
// The binding of the two record editors' controls to their record: the map from record
// fields to the controls that show them, showing, clearing and reading the record, and the
// outcomes of the record cursor's commands (navigation, New, Save, Duplicate) as the screen
// shows them. Where the record stands in its file is the cursor's; lblPosizione only shows it.
#include "records/CursoreRecord.h"
#include "records/FileRecord.h"
#include "ui/Allegati.h"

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

class RecordEditorBase
{
public:
    struct Settings
    {
        QWidget *screen = nullptr;                                  // parent of the message boxes
        QLabel *position = nullptr;                                 // lblPosizione
        std::function<QString()> path;                              // the record file
        std::function<void()> focusFirst;                           // the focus to the first field
        std::function<void()> afterClear;                           // defaults of a new record, if any
        void (*saveFailure)(QWidget *, const QString &) = nullptr;  // the box of a failed Save
        bool duplicateOpensFile = false;                            // Duplicate checks the file can be opened
    };

    virtual ~RecordEditorBase() = default;

    // A check box stands for a field holding one of two words; any other stored word leaves
    // the box as it was.
    void bind(int field, QWidget *control, const QString &on = {}, const QString &off = {});
    QWidget *control(int field) const { return m_bindings.at(field).control; }
    // The attachments' six texts, which no control shows: three file names, then their
    // descriptions.
    void bindAttachments(AttachmentTexts &texts);

    void clear();
    void first();
    void last();
    void next();
    void previous();
    // Rewrites the shown record in place, or appends a new one; confirms with a box.
    void save();
    void duplicate();

    // Shows the record at the 0-based index of the open file.
    void showAt(FileRecord &file, qint64 index);
    // Where the record shown stands in its file.
    CursoreRecord &cursor() { return m_cursor; }

protected:
    RecordEditorBase(Settings settings, qint64 recordSize, int fieldCount, int firstAttachment);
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
    void showTexts(const QStringList &texts);
    QStringList currentTexts() const;
    void show(const CursoreRecord::Risultato &outcome);
    void showPosition();

    Settings m_settings;
    CursoreRecord m_cursor;
    int m_firstAttachment;
    std::vector<Binding> m_bindings;
};

// The machinery for one record type (TSchedaPassword, TSchedaContatto): its size, fields,
// and how a text goes in and out of a field.
template <class Scheda> class RecordEditor : public RecordEditorBase
{
public:
    explicit RecordEditor(Settings settings)
        : RecordEditorBase(std::move(settings), Scheda::Size, Scheda::NumeroCampi, Scheda::File01)
    {}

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
