#pragma once
// A logout, a shutdown or Ctrl+C in a terminal (SIGTERM, SIGHUP, SIGINT) ends the program as its
// Esci does, so that what main does after the event loop runs: the folder's key is wiped, the
// private folder removed and the folder's lock released. The signals are caught from the first
// moment (System::catchEndSignals); this object, made once the application exists, reads them
// from the event loop, whichever loop is running: a message box or a per-use screen waiting for
// an answer ends too, answered as No or Annulla.
#include "system/System.h"

#include <QObject>

class QSocketNotifier;

class FineSuSegnale : public QObject
{
    Q_OBJECT
public:
    explicit FineSuSegnale(System::Handle caught, QObject *parent = nullptr);
    // Whether a signal asked the program to end: one taken before the main event loop started
    // (while a box of the start-up waited) ends the program before that loop.
    bool requested() const { return m_requested; }

private:
    void take();

    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
