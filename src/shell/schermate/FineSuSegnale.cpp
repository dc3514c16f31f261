/*
 * Turns an end signal waiting on the caught handle into the program's end. The notifier wakes take
 * on the event loop; a zero from takeEndSignal is ignored, and anything else sets requested and
 * calls endProgram. With kNone nothing is watched.
 */
#include "shell/schermate/FineSuSegnale.h"

#include "ui/ScreenBase.h"

#include <QSocketNotifier>

FineSuSegnale::FineSuSegnale(System::Handle caught, QObject *parent) : QObject(parent)
{
    if (caught == System::kNone)
        return;
    m_notifier = new QSocketNotifier(caught, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FineSuSegnale::take);
}

void FineSuSegnale::take()
{
    if (System::takeEndSignal(int(m_notifier->socket())) == 0)
        return;
    m_requested = true;
    endProgram();
}
