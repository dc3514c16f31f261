#pragma once
// The program's file choosers: one picks an existing file to open, the other the place where a
// new file is saved. In tests no chooser is built: the titles, folders and proposed names are
// recorded and the answers come from a queue.
#include <QString>
#include <QStringList>

class QWidget;

// The full path of the file chosen, or an empty text when the user cancels. The chooser opens
// in folder, when one is given.
QString chooseFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder = QString());
// The full path the user chose for a new file, or an empty text when the user cancels. The
// chooser opens in folder proposing fileName, adds fileName's extension to a name typed without
// one, and asks before a file already there is replaced.
QString chooseSaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder,
                       const QString &fileName);

// Where a chooser for a file the user brings or takes away opens: the user's downloads, where a
// browser puts what it saves, when there is such a folder; else the home folder.
QString downloadsFolder();

// Test seam: while started, each call records its title and returns the next queued answer
// (an empty answer, or an empty queue, stands for a cancelled chooser).
namespace FileChooserSeam {
void start();
void stop();
void queueAnswer(const QString &path);
QStringList &shown();
QStringList &folders();        // the folder each call opened in, beside its title
QStringList &proposedNames();  // the file name each save chooser proposed (empty for an open one)
}
