/*
 * Finds or makes a per-user folder for temporary files, named from a hash of the program folder's
 * path plus the user id, under the first usable base among the runtime folder, /dev/shm and the
 * temp folder. path() opens or creates it; empty() clears files in every candidate place and
 * discard() also removes the folders; placeFor and temporaryNote switch on whether the folder is
 * protected.
 */
#include "records/CartellaPrivata.h"

#include "records/CartellaProgramma.h"
#include "records/ChiaveCartella.h"
#include "records/FileIntero.h"
#include "records/MotiviSistema.h"
#include "records/Sistema.h"

#include <QDir>
#include <QFileInfo>
#include <sodium.h>

namespace {
// The folder's name: a different program folder, or another user, never meets the same one.
QString folderName()
{
    // sizeof counts the closing NUL, which separates the domain from the path bytes in the hashed
    // input.
    static constexpr char kDomain[] = "Chiavaro: cartella privata";
    const QByteArray identity = QByteArray(kDomain, sizeof kDomain)
                                + QFile::encodeName(QDir(programFolder()).absolutePath());
    // 16 hash bytes become 32 hex digits in the name.
    unsigned char hash[16];
    if (sodium_init() < 0)
        throw WholeFileError("Impossibile preparare la libreria di cifratura.");
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(identity.constData()),
                       identity.size(), nullptr, 0);
    return QStringLiteral("chiavaro-%1-%2")
        .arg(Sistema::userId())
        .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(hash), sizeof hash).toHex()));
}

bool insideProgramFolder(const QString &folder)
{
    const QString program = QFileInfo(programFolder()).canonicalFilePath();
    const QString candidate = QFileInfo(folder).canonicalFilePath();
    // Canonical paths resolve links; the added slashes keep /opt/x from counting /opt/xy as inside
    // it. An unresolvable program folder gives false.
    return !program.isEmpty() && (candidate + u'/').startsWith(program + u'/');
}

// The places where the folder may be, best first, each with the folder's path in it.
QStringList candidates()
{
    struct Base
    {
        QString path;
        bool ownOnly;
        bool inMemory;
    };
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder counts only when its variable holds an absolute path; each base carries
    // the two flags passed on to Sistema::usableFolder.
    const Base bases[] = {{QDir::isAbsolutePath(runtime) ? runtime : QString(), true, true},
                          {QStringLiteral("/dev/shm"), false, true},
                          {QDir::tempPath(), false, false}};
    const QString name = folderName();
    QStringList found;
    for (const Base &base : bases)
        if (Sistema::usableFolder(base.path, base.ownOnly, base.inMemory) && !insideProgramFolder(base.path))
            found.append(QDir(base.path).absolutePath() + u'/' + name);
    return found;
}

// The user's own folder at path, for the work; false when there is none there.
bool withFolder(const QString &path, void (*work)(Sistema::Handle))
{
    const Sistema::Opened folder = Sistema::openPrivateFolder(path, false);
    if (folder.handle == Sistema::kNone)
        return false;
    work(folder.handle);
    Sistema::close(folder.handle);
    return true;
}

void removeFiles(Sistema::Handle folder)
{
    for (const Sistema::Entry &entry : Sistema::regularFiles(folder))
        Sistema::removeRegular({folder, QFile::encodeName(entry.name)});
}
}

namespace CartellaPrivata {
QString path()
{
    // Starts as not-allowed so an empty candidate list still gives a reason; otherwise the last
    // candidate's failure is reported.
    int error = Sistema::kNotAllowed;
    for (const QString &candidate : candidates()) {
        const Sistema::Opened folder = Sistema::openPrivateFolder(candidate, true);
        if (folder.handle != Sistema::kNone) {
            Sistema::close(folder.handle);
            // The first candidate that opens wins; its handle is closed at once, and the path ends
            // in a slash so a file name can be appended, as placeFor does.
            return candidate + u'/';
        }
        error = folder.error;
    }
    throw WholeFileError(QStringLiteral("Impossibile preparare la cartella privata dei file temporanei: %1.")
                             .arg(systemReason(error))
                             .toUtf8()
                             .toStdString(),
                         error);
}

void empty()
{
    // Every place, not only the one in use now: a run that died may have had another.
    for (const QString &candidate : candidates())
        withFolder(candidate, removeFiles);
}

void discard()
{
    for (const QString &candidate : candidates())
        if (withFolder(candidate, removeFiles))
            Sistema::removeFolder(candidate);
}

QString placeFor(const QString &fileName)
{
    // path() may throw here when no candidate can be opened.
    return (ChiaveCartella::folderProtected() ? path() : programFolder()) + fileName;
}

QString temporaryNote()
{
    return ChiaveCartella::folderProtected()
               ? QStringLiteral("Il file è temporaneo: sarà eliminato quando Chiavaro viene bloccato o chiuso.\r\n\r\n")
               : QString();
}
}
