#pragma once
// The session locks itself when left alone: after a time without key or mouse input in any of
// the program's windows, every window is hidden and the login asks for the password. The
// right password brings every window back as it was: typing not yet saved, a message box
// waiting for its answer, the place in a list. The time comes from the settings
// (SettingsFile), and again whenever they are changed; 0 means never. The lock says when it
// locks and unlocks; the screen set puts the login in front and takes it away.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class Sessione;
class QWidget;

// While one lives the session does not lock: turning the folder's protection on or off needs
// the folder's key to its end. The count starts again when the last one goes.
class LockHeldOff
{
public:
    LockHeldOff();
    ~LockHeldOff();
    LockHeldOff(const LockHeldOff &) = delete;
    LockHeldOff &operator=(const LockHeldOff &) = delete;
    static bool active();
};

class BloccoInattivita : public QObject
{
    Q_OBJECT
public:
    // The login stays in sight through a lock; the session tells whether anyone is in.
    BloccoInattivita(QWidget *login, const Sessione &session);

    bool locked() const { return m_locked; }
    qint64 waitMilliseconds();
    void lock();
    void unlock();
    // The wait in the settings changed: read it, and count again with it.
    void waitChanged();

signals:
    // Every other window is hidden: the login must ask for the password, then call unlock().
    void lockedUp();
    // The windows are back; the login steps aside (still while they are shown again).
    void unlocking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startCounting();
    void readWait();  // the settings, the first time they are needed

    QWidget *m_login;
    const Sessione &m_session;
    QTimer m_timer;
    qint64 m_wait = 0;
    bool m_waitRead = false;
    bool m_locked = false;
    QList<QPointer<QWidget>> m_hidden;  // in the order they are shown again
    QPointer<QWidget> m_active;
};
