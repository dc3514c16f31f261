#include "ui/SceltaFile.h"

#include "records/Registro.h"

#include "records/Nascondibile.h"

#include <QFileDialog>

namespace {
Registro<QString, QString> g_seam;
}

QString chooseFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_seam.recording) {
        g_seam.shown.append(title);
        return g_seam.next();
    }
    Nascondibile<QFileDialog> dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

namespace FileChooserSeam {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
void queueAnswer(const QString &path) { g_seam.answers.enqueue(path); }
QStringList &shown() { return g_seam.shown; }
}
