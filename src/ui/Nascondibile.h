#pragma once
// Windows that the inactivity lock hides and shows again. A dialog waiting for its answer
// (a message box, a per-use screen, the file chooser, the print dialog) keeps waiting while
// the lock hides it: QDialog would end its modal loop on hiding, and the user's pending answer
// would be lost. A long-lived screen shown again by the lock does not start afresh either.
#include <QWidget>

// The property the lock sets on a window while it hides it or shows it again.
inline constexpr char kLockMoving[] = "chiavaroLockMoving";

// True while the lock hides the window or shows it again.
inline bool lockIsHiding(const QWidget *window) { return window->property(kLockMoving).toBool(); }

template <class Dialog> class Nascondibile : public Dialog
{
public:
    using Dialog::Dialog;
    void setVisible(bool visible) override
    {
        if (lockIsHiding(this))
            QWidget::setVisible(visible);  // NOLINT(bugprone-parent-virtual-call): the modal loop, if any, goes on
        else
            Dialog::setVisible(visible);
    }
};
