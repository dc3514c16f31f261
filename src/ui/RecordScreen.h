#pragma once
// What the two record editors have in common as screens: the record machinery behind the
// navigator and the New, Save, Duplicate, attach and Exit commands, the hint strip, the field
// keys, the record number and the texts of the record's attachments, the name band, and the
// question before a record changed since it was shown or saved is left.
#include "folder/RecordCursor.h"
#include "ui/AttachmentTexts.h"
#include "ui/Artwork.h"
#include "ui/ScreenBase.h"
#include "ui/Modale.h"
#include "ui/RecordEditor.h"

#include <array>
#include <functional>
#include <memory>

class FieldKeys;
class HintStrip;
class QCloseEvent;
class QLabel;

class RecordScreen : public SchermataPrincipale
{
    Q_OBJECT
public:
    ComandoImmagine *cmdNuovo = nullptr, *cmdDuplica = nullptr, *cmdSalva = nullptr, *cmdFile = nullptr;
    ComandoImmagine *cmdPrimo = nullptr, *cmdIndietro = nullptr, *cmdAvanti = nullptr, *cmdUltimo = nullptr;
    ComandoImmagine *cmdGuida = nullptr, *cmdEsci = nullptr;
    QLabel *lblPosizione = nullptr;  // record number shown; empty for a record not yet saved
    QLabel *panInfo = nullptr;       // status hints
    // The band over the fields that names the archive, " *" after the name while the record has
    // changes; an editor without it carries the mark in its window title.
    QLabel *lblNome = nullptr;
    // The record's three attached files and their descriptions, which the attachments screen
    // edits; they reach the file with Save.
    AttachmentTexts &attachments() { return m_attachments; }

    // Where the record shown stands in its file; lblPosizione shows its number.
    RecordCursor &recordCursor() { return cursor(); }
    // Whether the record in the controls differs from the one last shown, cleared or saved.
    bool hasChanges() const;
    // The record as the controls hold it now, saved or not.
    template <class Scheda> Scheda editedRecord() const { return recordFrom<Scheda>(m_records->record()); }
    // Asked after each Save that reached the file: true to tell it in a box the user dismisses,
    // false to tell it in the hint strip. Without one, a box.
    void setSaveConfirmation(std::function<bool()> inABox) { m_confirmInABox = std::move(inABox); }

public slots:
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdFileClick();
    void cmdEsciClick();

protected:
    RecordScreen(const QString &caption, const QString &firstHint, QWidget *parent);

    // The record file and how this editor answers in it.
    struct RecordFile
    {
        std::function<QString()> path;
        std::function<void()> focusFirst;                           // the focus to the first field
        void (*saveFailure)(QWidget *, const QString &) = nullptr;  // the box of a failed Save
        bool duplicateOpensFile = false;                            // Duplicate checks the file can be opened
        bool opensOnFirst = false;  // shown, it stands on the first record, if the file has one
    };
    // Takes the binding of the controls once they exist, binds the attachments' texts to it, and
    // puts a cursor on the record file.
    void setRecords(std::unique_ptr<RecordEditorBase> records, RecordFile file);
    // The editor's own checks before Save; false stops it.
    virtual bool readyToSave() = 0;

    void FormShow() override;
    // Leaving the screen with changes asks first; Annulla keeps it open.
    void closeEvent(QCloseEvent *event) override;
    // The band over the fields that names the file (laid out by the editor).
    QWidget *buildNameBand(const QString &name);
    void setBandName(const QString &name);
    QString bandName() const;
    // The attachments screen over this editor, with the record's texts; apply takes them back.
    virtual void openAttachments(const AttachmentTexts &current,
                                 const std::function<void(const AttachmentTexts &)> &apply) = 0;

    // Shows a search or a summary of this editor's file over it; the record it picks is shown
    // here once the list has closed, as a move of the navigator.
    template <class List> void showList()
    {
        qint64 picked = -1;
        showPerUse<List>(this, [this, &picked](List &list) {
            list.openFile = m_file.path();
            list.onPick = [&picked](FileRecord &, qint64 index) { picked = index; };
        });
        if (picked >= 0)
            showRecord(picked);
    }
    // Shows the record at the 0-based index of the file, as a move of the navigator: a record
    // with changes is asked about first.
    void showRecord(qint64 index);

    HintStrip *m_hints = nullptr;
    FieldKeys *m_keys = nullptr;

private:
    // A command of the cursor that may put another record in the controls.
    void goTo(const std::function<RecordCursor::Risultato(RecordCursor &)> &command);
    // Asked before the record in the controls is replaced: true to go on (saved, or changes
    // dropped), false to stay (Annulla, or a Save that was refused).
    bool mayLeave();
    bool save();
    void clearRecord();
    // The record in the controls is now the one shown or saved: no changes.
    void noteShown();
    void showMark();
    // What a cursor's command shows: the record read, the empty file's message, or the failure.
    void showOutcome(const RecordCursor::Risultato &outcome);
    void showPosition();
    void addKeys();

    AttachmentTexts m_attachments;
    RecordFile m_file;
    RecordCursor &cursor();
    std::unique_ptr<RecordCursor> m_cursor;

    std::function<bool()> m_confirmInABox;
    std::unique_ptr<RecordEditorBase> m_records;
    QByteArray m_shown;  // the record as last shown, cleared or saved
    bool m_marked = false;
};
