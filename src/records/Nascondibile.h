#pragma once
// Windows that the inactivity lock hides and shows again. A dialog waiting for its answer
// (a message box, a per-use screen, the file chooser, the print dialog) keeps waiting while
// the lock hides it: QDialog would end its modal loop on hiding, and the user's pending answer
// would be lost. A long-lived screen shown again by the lock does not start afresh either.
#include <QWidget>

// True while the lock hides the program's windows or shows them again.
inline bool &lockIsHiding()
{
    static bool hiding = false;
    return hiding;
}

template <class Dialog> class Nascondibile : public Dialog
{
public:
    using Dialog::Dialog;
    void setVisible(bool visible) override
    {
        if (lockIsHiding())
            QWidget::setVisible(visible);  // the modal loop, if any, goes on
        else
            Dialog::setVisible(visible);
    }
};
