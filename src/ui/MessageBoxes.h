#pragma once
// The program's five message boxes. In tests the boxes are recorded (kind and exact text)
// and confirmations are answered from a queue, so no modal window ever blocks a test.
#include <QList>
#include <QString>

class QWidget;

// The message of every failed access to a record file (archives and contacts alike).
inline const QString archiveAccessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Notice: the program's own word that needs no choice (information icon, one OK button).
// Question: a choice of three (question icon, Sì / No / Annulla).
enum class BoxKind { Warning, Information, Error, Confirmation, Plain, Notice, Question };
enum class RispostaDomanda { Si, No, Annulla };

void warningBox(QWidget *parent, const QString &text);              // OK and Cancel; answer unused
void informationBox(QWidget *parent, const QString &text);          // OK and Cancel; answer unused
void errorBox(QWidget *parent, const QString &text);                // OK and Cancel; answer unused
bool confirmationBox(QWidget *parent, const QString &text);         // Yes and No: false only for No
void plainMessage(QWidget *parent, const QString &text);            // one OK button
void noticeBox(QWidget *parent, const QString &text);               // information icon, one OK button
RispostaDomanda questionBox(QWidget *parent, const QString &text);  // Sì, No and Annulla (also Esc)

struct ShownBox
{
    BoxKind kind;
    QString text;
    bool operator==(const ShownBox &other) const = default;
};

// Test seam: while recording, boxes are not built; each is appended to the record and a
// confirmation or a question takes the next queued answer (Yes when the queue is empty).
namespace MessageRecorder {
void start();
void stop();
QList<ShownBox> &shown();
void queueAnswer(bool yes);
void queueAnswer(RispostaDomanda answer);
}
