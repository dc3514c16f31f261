#include "folder/PrivateFolder.h"

#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "system/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString g_sharedMemory;  // test seam; empty: the system's

QString prefix() { return QStringLiteral("chiavaro-%1-").arg(System::userId()); }

const QString kCannotPrepare = QStringLiteral("Impossibile preparare la cartella privata dei file temporanei");

WholeFileError cannotPrepare(const QString &text, int error) { return WholeFileError(text.toStdString(), error); }

void removeFiles(System::Handle folder)
{
    for (const System::Entry &entry : System::regularFiles(folder))
        System::removeRegular({folder, QFile::encodeName(entry.name)});
}
}

bool PrivateFolder::insideProgramFolder(const QString &folder) const
{
    const QString program = QFileInfo(m_folder.path()).canonicalFilePath();
    const QString candidate = QFileInfo(folder).canonicalFilePath();
    return !program.isEmpty() && (candidate + u'/').startsWith(program + u'/');
}

// The places the folder may be made in, best first: the session's runtime folder when it is the
// user's alone and in memory, the system's shared memory, the system's temporary folder.
QList<PrivateFolder::Place> PrivateFolder::places() const
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const struct
    {
        QString path;
        bool ownOnly;
        bool inMemory;
    } rules[] = {{QDir::isAbsolutePath(runtime) ? runtime : QString(), true, true},
                 {g_sharedMemory.isEmpty() ? QStringLiteral("/dev/shm") : g_sharedMemory, false, true},
                 {QDir::tempPath(), false, false}};
    QList<Place> found;
    QStringList seen;
    for (const auto &rule : rules) {
        const System::Base base = System::baseAt(rule.path);
        const QString canonical = QFileInfo(rule.path).canonicalFilePath();
        if (!base.usable || (rule.ownOnly && !base.ownOnly) || (rule.inMemory && !base.inMemory)
            || insideProgramFolder(rule.path) || seen.contains(canonical))
            continue;
        seen.append(canonical);
        found.append({QDir(rule.path).absolutePath(), base.inMemory});
    }
    return found;
}

// Whether this run has its folder, still where it was made. One removed or replaced by someone
// else is let go, and a new one is made when needed.
bool PrivateFolder::held()
{
    if (m_handle == System::kNone)
        return false;
    if (System::stillAt(m_handle, m_path))
        return true;
    System::close(m_handle);
    forgetFolder();
    return false;
}

// This run has no folder any more: the next path() makes one.
void PrivateFolder::forgetFolder()
{
    m_handle = System::kNone;
    m_path.clear();
    m_onDisk = false;
}

// Makes this run's folder in the first of the places that holds one; throws when none does.
void PrivateFolder::make(const QList<Place> &in)
{
    int error = System::kNotAllowed;
    QString where;
    for (const Place &place : in) {
        QString made;
        const System::Opened folder = System::makePrivateFolder(place.path + u'/' + prefix() + QStringLiteral("XXXXXX"),
                                                                &made);
        if (folder.handle != System::kNone) {
            m_path = made;
            m_handle = folder.handle;
            m_onDisk = !place.inMemory;
            return;
        }
        error = folder.error;
        where = place.path;
    }
    if (where.isEmpty())
        throw cannotPrepare(kCannotPrepare + QStringLiteral(": nessuna cartella del sistema può contenerla al sicuro."),
                            error);
    throw cannotPrepare(
        kCannotPrepare
            + QStringLiteral(" nella cartella %1: %2.").arg(QDir::toNativeSeparators(where), systemReason(error)),
        error);
}

QString PrivateFolder::path(Disk disk)
{
    if (!held()) {
        const QList<Place> found = places();
        QList<Place> inMemory;
        for (const Place &place : found)
            if (place.inMemory)
                inMemory.append(place);
        if (!inMemory.isEmpty())
            make(inMemory);
        else if (disk == Disk::Agreed || found.isEmpty())
            make(found);
        else
            throw cannotPrepare(kCannotPrepare
                                    + QStringLiteral(": su questo computer non c'è una cartella in memoria."),
                                System::kNotAllowed);
    }
    return m_path + u'/';
}

void PrivateFolder::empty()
{
    if (held())
        removeFiles(m_handle);
}

void PrivateFolder::discard()
{
    if (held()) {
        removeFiles(m_handle);
        System::removeFolder(m_path);
        System::close(m_handle);  // the lock goes with it
    }
    forgetFolder();
}

void PrivateFolder::start()
{
    removeLeftovers();
    if (m_folder.isProtected() && diskPlace().isEmpty()) {
        try {
            path();
        } catch (const WholeFileError &) {
            // Told to the user when a file is written there.
        }
    }
}

void PrivateFolder::removeLeftovers() const
{
    const QRegularExpression madeByARun(QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(prefix())));
    for (const Place &place : places()) {
        const QDir base(place.path);
        for (const QString &name :
             base.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!madeByARun.match(name).hasMatch())
                continue;
            // Held by a running program (this one too), another user's, open to others or a link:
            // not taken.
            const System::Opened folder = System::holdPrivateFolder(base.filePath(name));
            if (folder.handle == System::kNone)
                continue;
            removeFiles(folder.handle);
            System::removeFolder(base.filePath(name));
            System::close(folder.handle);
        }
    }
}

QString PrivateFolder::placeFor(const QString &fileName, Disk disk)
{
    return (m_folder.isProtected() ? path(disk) : m_folder.path()) + fileName;
}

QString PrivateFolder::diskPlace()
{
    if (!m_folder.isProtected())
        return {};
    if (held())
        return m_onDisk ? m_path : QString();
    // No place at all asks nothing: writing there says why.
    const QList<Place> found = places();
    return found.isEmpty() || found.first().inMemory ? QString() : found.first().path;
}

QString PrivateFolder::temporaryNote() const
{
    return m_folder.isProtected()
               ? QStringLiteral("Il file è temporaneo: sarà eliminato quando Chiavaro viene bloccato o chiuso.\r\n\r\n")
               : QString();
}

void PrivateFolder::setSharedMemoryFolder(const QString &folder) { g_sharedMemory = folder; }
