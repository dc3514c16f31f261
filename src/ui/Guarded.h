#pragma once
// The program's general error report. Every slot whose work can fail (a printer, a file the
// system refuses) runs that work through guarded(): a failure shows an error box with its own
// text over the screen, the action stops there, and the program goes on. No failure ever
// crosses Qt's event loop.
#include <functional>

class QWidget;

void guarded(QWidget *screen, const std::function<void()> &work);

// After a change to a file: the warning for each daily copy that could not be made, with the
// system's reason (once a file and day; see DailyCopies).
void reportCopyFailures(QWidget *screen);
