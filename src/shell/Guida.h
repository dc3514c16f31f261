#pragma once
#include "shell/Schermata.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;

// The help window.
class TfrmGuida : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);
};

// Help topics of the program and the way every help command shows one: a new help window
// owned by the caller, the title, the paragraphs joined by an empty line, shown modally.
namespace Guida {
extern const QString mainTitle;        // "Uno sguardo a Chiavaro."
QStringList mainParagraphs();          // 28 paragraphs
extern const QString archiveTitle;     // "Applicazione Gestione archivio password."
QStringList archiveParagraphs();       // paragraphs 11 to 24 of the main topic
void show(QWidget *owner, const QString &title, const QStringList &paragraphs);
}
