/*
 * Opens a file dialog limited to one existing file, unless the seam is recording: then each call
 * logs its title in the seam and its folder in g_folders, in step, and returns the next queued
 * answer without building any dialog.
 */
#include "ui/SceltaFile.h"

#include "records/Registro.h"

#include "ui/Nascondibile.h"

#include <QFileDialog>

namespace {
Registro<QString, QString> g_seam;
QStringList g_folders;
}

QString chooseFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    if (g_seam.recording) {
        g_seam.shown.append(title);
        g_folders.append(folder);
        return g_seam.next();
    }
    Nascondibile<QFileDialog> dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog and an accepted one with no selection both give the empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

namespace FileChooserSeam {
void start()
{
    g_seam.start();
    g_folders.clear();
}
void stop()
{
    g_seam.stop();
    g_folders.clear();
}
void queueAnswer(const QString &path) { g_seam.answers.enqueue(path); }
QStringList &shown() { return g_seam.shown; }
QStringList &folders() { return g_folders; }
}
