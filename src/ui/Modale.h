#pragma once
// Per-use screens are shown through showModal. In tests a queue of handlers stands in for
// the nested event loop: the dialog is shown (not modally), the next handler acts on it
// (fills it, presses its buttons), and showModal returns the dialog's result.
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

int showModal(QDialog *dialog);

// The one way a per-use screen is shown: created with its owner as parent, filled, shown
// modally and destroyed when the modal call returns. Returns the dialog's result.
template <class Screen, class Fill> int showPerUse(QWidget *owner, Fill &&fill)
{
    const std::unique_ptr<Screen> screen = std::make_unique<Screen>(owner);
    fill(*screen);
    return showModal(screen.get());
}
template <class Screen> int showPerUse(QWidget *owner)
{
    return showPerUse<Screen>(owner, [](Screen &) {});
}

namespace ModalSeam {
using Handler = std::function<void(QDialog *)>;
void start();  // from now on no dialog enters a real modal loop
void stop();
void push(const Handler &handler);  // acts on the next dialog shown; none queued: it is just closed
QStringList &shown();               // class names of the dialogs shown, in order
}
