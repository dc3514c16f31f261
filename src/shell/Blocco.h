#pragma once
// The session locks itself when left alone: after a time without key or mouse input in any of
// the program's windows, every window is hidden and the login asks for the password. The
// right password brings every window back as it was: typing not yet saved, a message box
// waiting for its answer, the place in a list. The time comes from the settings
// (FileImpostazioni); 0 means never.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class TfrmPassword;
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
    explicit BloccoInattivita(TfrmPassword *login);

    bool locked() const { return m_locked; }
    qint64 waitMilliseconds();
    void lock();
    void unlock();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startCounting();
    void readWait();  // the settings, when they changed since last read

    TfrmPassword *m_login;
    QTimer m_timer;
    qint64 m_wait = 0;
    int m_settingsRead = -1;  // the settings' change count last read
    bool m_locked = false;
    QList<QPointer<QWidget>> m_hidden;  // in the order they are shown again
    QPointer<QWidget> m_active;
};
