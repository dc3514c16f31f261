#pragma once
// The program's file chooser: picks one existing file to open. In tests no chooser is built:
// the titles are recorded and the answers come from a queue.
#include <QString>
#include <QStringList>

class QWidget;

// The full path of the file chosen, or an empty text when the user cancels. The chooser opens
// in folder, when one is given.
QString chooseFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder = QString());

// Test seam: while started, each call records its title and returns the next queued answer
// (an empty answer, or an empty queue, stands for a cancelled chooser).
namespace FileChooserSeam {
void start();
void stop();
void queueAnswer(const QString &path);
QStringList &shown();
QStringList &folders();  // the folder each call opened in, beside its title
}
