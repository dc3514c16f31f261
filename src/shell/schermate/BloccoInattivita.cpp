#include "shell/schermate/BloccoInattivita.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "shell/SettingsFile.h"
#include "shell/Sessione.h"
#include "ui/Appunti.h"
#include "ui/Nascondibile.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace {
// Hides or shows the window as the lock does: a dialog keeps its modal loop, a screen its state
// (Nascondibile).
void moveByLock(QWidget *window, bool visible)
{
    window->setProperty(kLockMoving, true);
    window->setVisible(visible);
    window->setProperty(kLockMoving, false);
}

// How many windows a window stands on: the screens first, their dialogs after, so that shown
// again in this order each lies over the one that opened it.
int depth(const QWidget *window)
{
    int levels = 0;
    for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        ++levels;
    return levels;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel: return true;
    default: return false;
    }
}
}

BloccoInattivita::BloccoInattivita(QWidget *login, const Sessione &session)
    : QObject(login), m_login(login), m_session(session)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BloccoInattivita::lock);
    // Counting starts with the first input: the login shows without reading the settings.
    qApp->installEventFilter(this);
}

void BloccoInattivita::readWait()
{
    if (!m_waitRead) {
        m_waitRead = true;
        m_wait = SettingsFile::lockMilliseconds(m_session.folder());
    }
}

void BloccoInattivita::waitChanged()
{
    m_waitRead = false;
    if (!m_locked)
        startCounting();
}

qint64 BloccoInattivita::waitMilliseconds()
{
    readWait();
    return m_wait;
}

void BloccoInattivita::startCounting()
{
    readWait();
    if (m_wait > 0)
        m_timer.start(std::chrono::milliseconds(m_wait));
    else
        m_timer.stop();
}

bool BloccoInattivita::eventFilter(QObject *, QEvent *event)
{
    if (!m_locked && isInput(event->type()))
        startCounting();
    return false;
}

namespace {
int g_heldOff = 0;
}

LockHeldOff::LockHeldOff() { ++g_heldOff; }
LockHeldOff::~LockHeldOff() { --g_heldOff; }
bool LockHeldOff::active() { return g_heldOff > 0; }

void BloccoInattivita::lock()
{
    if (m_locked)
        return;
    // Before the first login there is nothing to protect: the login is in front already. The
    // count goes on, for a user who logs in and leaves at once; and for a conversion under way.
    if (!m_session.accessGranted() || LockHeldOff::active()) {
        startCounting();
        return;
    }
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();  // an open list or menu is not worth keeping
    m_active = QApplication::activeWindow();
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != m_login)
            shown.append(window);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QWidget *a, const QWidget *b) { return depth(a) < depth(b); });
    m_hidden.clear();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        m_hidden.prepend(*it);
        moveByLock(*it, false);
    }
    Appunti::forgetSecret();                     // nothing copied waits on the clipboard of a locked program
    m_session.folder().privateFolder().empty();  // nor a file written plain for another program
    m_session.folder().lock();                   // unlocking derives the folder's key again from the password
    m_locked = true;
    m_timer.stop();
    emit lockedUp();
}

void BloccoInattivita::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    for (QWidget *window : std::as_const(m_hidden))
        if (window)
            moveByLock(window, true);
    emit unlocking();
    if (m_active) {
        m_active->raise();
        m_active->activateWindow();
    }
    m_hidden.clear();
    startCounting();
}
