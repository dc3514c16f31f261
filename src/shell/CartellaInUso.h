#pragma once
// One program per folder: two programs on the same archives would each write their own record
// positions over the other's. The folder is claimed with a lock file beside the archives, which
// a normal end removes; a lock left by a program that crashed or lost power names a process
// that is no longer running and does not block the next start.
#include <QLockFile>

class CartellaInUso
{
public:
    CartellaInUso();
    // Claims the program folder; when another program holds it, says so in a box and returns
    // false, having read and written no file of the folder.
    bool claim();

private:
    QLockFile m_lock;
};
