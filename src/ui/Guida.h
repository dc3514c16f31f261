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
struct Topic
{
    QString title;
    QStringList paragraphs;
};

// Figures the help quotes from the parts of the program that own them, handed in by whoever
// shows the help.
struct Figures
{
    int defaultLockMinutes;  // the settings' wait before the lock
    int shortestPassword;    // the generator's lengths
    int longestPassword;
};

extern const QString mainTitle;  // "Uno sguardo a Chiavaro."
// The whole program, the archives' topic among them.
QStringList mainParagraphs(int defaultLockMinutes);
extern const QString archiveTitle;   // "Applicazione Gestione archivio password."
QStringList archiveParagraphs();     // the archives' paragraphs of the main topic, in its order
extern const QString contactsTitle;  // "Applicazione Rubrica contatti."
QStringList contactsParagraphs();

// The topics of the windows that have a help command of their own.
Topic importTopic();
Topic generatorTopic(int shortestPassword, int longestPassword);
Topic checkTopic();
Topic settingsTopic();
Topic copiesTopic();
// Every topic, in the order the PDF manual gives them: the main one first.
QList<Topic> manualTopics(const Figures &figures);

void show(QWidget *owner, const QString &title, const QStringList &paragraphs);
void show(QWidget *owner, const Topic &topic);

// A window's help command: the "?" picture, named "cmdGuida" as every window's help command,
// that shows the topic.
ComandoImmagine *command(QWidget *window, Topic (*topic)(), int size = 40);
}
