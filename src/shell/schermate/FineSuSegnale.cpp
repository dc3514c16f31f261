#include "shell/schermate/FineSuSegnale.h"

#include "ui/ScreenBase.h"

#include <QSocketNotifier>

FineSuSegnale::FineSuSegnale(Sistema::Handle caught, QObject *parent) : QObject(parent)
{
    if (caught == Sistema::kNone)
        return;
    m_notifier = new QSocketNotifier(caught, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FineSuSegnale::take);
}

void FineSuSegnale::take()
{
    if (Sistema::takeEndSignal(int(m_notifier->socket())) == 0)
        return;
    m_requested = true;
    endProgram();
}
