#include "shell/CartellaInUso.h"

#include "records/CartellaProgramma.h"
#include "records/Messaggi.h"

CartellaInUso::CartellaInUso() : m_lock(programFolder() + QStringLiteral("Chiavaro.lock"))
{
    // Only a dead owner makes a lock stale, never its age: a program may stay open for days.
    m_lock.setStaleLockTime(0);
}

bool CartellaInUso::claim()
{
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() == QLockFile::LockFailedError) {
        noticeBox(nullptr, QStringLiteral("Chiavaro è già aperto da questa cartella."));
        return false;
    }
    // A folder where no lock can be made (read-only) is still the user's to read.
    return true;
}
