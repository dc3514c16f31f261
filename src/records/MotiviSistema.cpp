/*
 * Maps an errno value to an Italian clause for the program's error messages. Related values share
 * one clause: EACCES with EPERM, ENOSPC with EDQUOT, EMFILE with ENFILE, and EBUSY with ETXTBSY.
 */
#include "records/MotiviSistema.h"

#include <cerrno>

QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case EISDIR: return QStringLiteral("al suo posto c'è una cartella con lo stesso nome");
    case EROFS: return QStringLiteral("il disco è protetto in scrittura (sola lettura)");
    case EACCES:
    case EPERM: return QStringLiteral("non si hanno i permessi per scrivere in quella cartella");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("il disco è pieno");
    case ENOENT: return QStringLiteral("la cartella non esiste");
    case ENOTDIR: return QStringLiteral("una parte del percorso non è una cartella");
    case ENAMETOOLONG: return QStringLiteral("il nome del file è troppo lungo");
    case EFBIG: return QStringLiteral("il file supera la dimensione massima consentita");
    case EIO: return QStringLiteral("errore di lettura o scrittura sul disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("ci sono troppi file aperti");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("il file è in uso");
    case EEXIST: return QStringLiteral("esiste già un file con lo stesso nome");
    case ELOOP: return QStringLiteral("il percorso passa per un collegamento che il programma non segue");
    // An unlisted value is given by its number, so 999 gives "errore di sistema n. 999".
    default: return QStringLiteral("errore di sistema n. %1").arg(errorNumber);
    }
}
