#pragma once
// One program per folder: two programs on the same archives would each write their own record
// positions over the other's. The folder is claimed with a lock file beside the archives that the
// running program holds locked (an advisory lock of the system, released when the process ends
// however it ends) and removes at a normal end. The file also names the process and the
// computer. A lock nobody holds is stale, whatever it contains: empty after a power cut, damaged,
// a folder or a link planted in its place, or naming a process that is gone or is something else.
// Only a lock written on another computer, where the folder may be open through a network share,
// asks the user first.
#include <QString>

class ProgramFolder;

class CartellaInUso
{
public:
    explicit CartellaInUso(const ProgramFolder &folder);
    ~CartellaInUso();
    CartellaInUso(const CartellaInUso &) = delete;
    CartellaInUso &operator=(const CartellaInUso &) = delete;

    // Claims the program folder; when another program holds it, or the user declines to open a
    // folder another computer claims, says so or asks in a box and returns false, having written
    // no file of the folder.
    bool claim();

private:
    bool otherComputerAllows(const QByteArray &content);
    void takeOver();
    void release();

    QString m_path;
    int m_fd = -1;         // the lock file held, a handle of the system's
    bool m_taken = false;  // the lock names this program: a normal end removes it
};
