#include "ui/SceltaFile.h"

#include <QFileDialog>
#include <QQueue>

namespace {
bool g_recording = false;
QStringList g_shown;
QQueue<QString> g_answers;
}

QString chooseFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_recording) {
        g_shown.append(title);
        return g_answers.isEmpty() ? QString() : g_answers.dequeue();
    }
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

namespace FileChooserSeam {
void start()
{
    g_recording = true;
    g_shown.clear();
    g_answers.clear();
}
void stop()
{
    g_recording = false;
    g_shown.clear();
    g_answers.clear();
}
void queueAnswer(const QString &path) { g_answers.enqueue(path); }
QStringList &shown() { return g_shown; }
}
