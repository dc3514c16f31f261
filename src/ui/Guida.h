#pragma once
#include "ui/AuxWindow.h"

#include <QPlainTextEdit>
#include <QStringList>

class QLabel;

// The help memo. The document keeps paragraphs, not line-break characters, so the exact text
// that was set (with its "\r\n" breaks) is kept beside it and given back by text().
class GuidaMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setText(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The help window.
class TfrmGuida : public AuxWindow
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    GuidaMemo *txtGuida = nullptr;
    ComandoImmagine *imgPDF = nullptr;

protected:
    QString linkCommand() const override;
    void FormShow() override;
};

// Help topics of the program and the way every help command shows one: a new help window
// owned by the caller, the title, the paragraphs joined by an empty line, shown modally.
namespace Guida {
extern const QString mainTitle;      // "Uno sguardo a Chiavaro."
QStringList mainParagraphs();        // 28 paragraphs
extern const QString archiveTitle;   // "Applicazione Gestione archivio password."
QStringList archiveParagraphs();     // paragraphs 11 to 24 of the main topic
extern const QString contactsTitle;  // "Applicazione Rubrica contatti."
QStringList contactsParagraphs();    // 9 paragraphs
void show(QWidget *owner, const QString &title, const QStringList &paragraphs);
}
