#include "ui/Modale.h"

#include <QDialog>
#include <QQueue>

namespace {
bool g_seam = false;
QQueue<ModalSeam::Handler> g_handlers;
QStringList g_shown;
}

int showModal(QDialog *dialog)
{
    if (!g_seam)
        return dialog->exec();
    g_shown.append(QString::fromLatin1(dialog->metaObject()->className()));
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    if (!g_handlers.isEmpty())
        g_handlers.dequeue()(dialog);
    const int result = dialog->result();
    dialog->hide();
    return result;
}

namespace ModalSeam {
void start()
{
    g_seam = true;
    g_handlers.clear();
    g_shown.clear();
}
void stop()
{
    g_seam = false;
    g_handlers.clear();
    g_shown.clear();
}
void push(Handler handler) { g_handlers.enqueue(std::move(handler)); }
QStringList &shown() { return g_shown; }
}
