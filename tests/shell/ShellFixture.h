#pragma once
// Helpers shared by the shell tests: the credentials file, a file-size limit that makes
// writes fail even for root, and real key events for any character.
#include "shell/Credenziali.h"
#include "shell/Crypt.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

inline const QString kCredentials = QStringLiteral("unins000.dll");

// Writes a credentials file whose value is the given password enciphered.
inline void storePassword(TestProgram &program, const QString &plain)
{
    program.writeFile(kCredentials, "[Accesso]\r\nValore=" + Encrypt(plain).toLatin1() + "\r\n");
}

// While alive, no file of this process can grow past `bytes`: writes fail as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// Presses Tab from the first widget on and checks the focus visits the others in order and
// comes back to the first. The window must be active.
inline void checkTabOrder(const QList<QWidget *> &order)
{
    order.first()->setFocus();
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i % order.size()));
    }
}
