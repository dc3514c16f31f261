#pragma once
// Per-use screens are shown through showModal. In tests a queue of handlers stands in for
// the nested event loop: the dialog is shown (not modally), the next handler acts on it
// (fills it, presses its buttons), and showModal returns the dialog's result.
#include <QStringList>
#include <functional>

class QDialog;

int showModal(QDialog *dialog);

namespace ModalSeam {
using Handler = std::function<void(QDialog *)>;
void start();                 // from now on no dialog enters a real modal loop
void stop();
void push(Handler handler);   // acts on the next dialog shown; none queued: it is just closed
QStringList &shown();         // class names of the dialogs shown, in order
}
