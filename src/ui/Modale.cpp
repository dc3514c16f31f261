#include "ui/Modale.h"

#include "ui/SeamRecord.h"

#include <QApplication>
#include <QDialog>

namespace {
SeamRecord<QString, ModalSeam::Handler> g_seam;
}

int showModal(QDialog *dialog)
{
    if (!g_seam.recording)
        return dialog->exec();
    g_seam.shown.append(QString::fromLatin1(dialog->metaObject()->className()));
    QWidget *before = QApplication::activeWindow();
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    if (const ModalSeam::Handler handler = g_seam.next())
        handler(dialog);
    const int result = dialog->result();
    dialog->hide();
    // As the window system does when a modal window closes: the window under it is active
    // again, with its focus where it was.
    // Made active at once, not when the window system's answer arrives, so that the next
    // key of a test goes where a user's would.
    if (before && before->isVisible())
        QApplication::setActiveWindow(before);
    return result;
}

namespace ModalSeam {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
void push(const Handler &handler) { g_seam.answers.enqueue(handler); }
QStringList &shown() { return g_seam.shown; }
}
