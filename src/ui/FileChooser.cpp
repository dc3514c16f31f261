/*
 * Wraps QFileDialog for opening and saving, with a test seam. While g_seam is recording, neither
 * chooser builds a dialog: each appends its title, folder and proposed name to three lists and
 * returns the next queued answer. start and stop clear the two extra lists together with the seam,
 * so entry i of each list belongs to the same call.
 */
#include "ui/FileChooser.h"

#include "ui/SeamRecord.h"

#include "ui/Nascondibile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
SeamRecord<QString, QString> g_seam;
QStringList g_folders;
QStringList g_proposedNames;

// Appends to all three lists on every call, keeping them aligned; an open chooser records an empty
// proposed name.
QString recorded(const QString &title, const QString &folder, const QString &fileName)
{
    g_seam.shown.append(title);
    g_folders.append(folder);
    g_proposedNames.append(fileName);
    return g_seam.next();
}
}

QString chooseFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    if (g_seam.recording)
        return recorded(title, folder, QString());
    Nascondibile<QFileDialog> dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A rejected dialog, or one accepted with nothing selected, counts as a cancel and gives an
    // empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString chooseSaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder,
                       const QString &fileName)
{
    if (g_seam.recording)
        return recorded(title, folder, fileName);
    Nascondibile<QFileDialog> dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The default suffix comes from the proposed name: proposing report.csv adds .csv to a name
    // typed without an extension, while a proposed name without one adds nothing.
    dialog.setDefaultSuffix(QFileInfo(fileName).suffix());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString downloadsFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Falls back to the home folder when the platform reports no downloads location or that path
    // is not an existing folder.
    return !downloads.isEmpty() && QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

namespace FileChooserSeam {
void start()
{
    g_seam.start();
    g_folders.clear();
    g_proposedNames.clear();
}
void stop()
{
    g_seam.stop();
    g_folders.clear();
    g_proposedNames.clear();
}
void queueAnswer(const QString &path) { g_seam.answers.enqueue(path); }
QStringList &shown() { return g_seam.shown; }
QStringList &folders() { return g_folders; }
QStringList &proposedNames() { return g_proposedNames; }
}
