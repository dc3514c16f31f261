#pragma once
// Helpers of the credentials tests: the credentials file and a file-size limit that makes
// writes fail even for root.
#include "shell/Credenziali.h"
#include "shell/Crypt.h"
#include "support/CartellaProva.h"

#include <csignal>
#include <sys/resource.h>

inline const QString kCredentials = QStringLiteral("unins000.dll");

// Writes a credentials file whose value is the given password enciphered.
inline void storePassword(const TemporaryProgramFolder &program, const QString &plain)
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
