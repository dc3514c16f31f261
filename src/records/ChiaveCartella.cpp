/*
 * Holds this run's data key and what a cut-short conversion left, and derives each file's key from
 * them. hold stores the key at login; dataKey and keyOf(path) throw until then, and forget wipes
 * it together with the unfinished state. leftPlain and keyBeforeFor look a path up by its name
 * relative to the program folder, as a journal lists it. keyOf(path) picks the key before a change
 * or the held one, then keyAsItIs chooses the first format's keying or today's from the file's
 * start.
 */
#include "records/ChiaveCartella.h"

#include "records/CartellaProgramma.h"
#include "records/CopieSicurezza.h"
#include "records/FileProtetto.h"
#include "records/FileRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {
GuardedKey g_dataKey;
// What a conversion cut short left, while it is not finished.
QSet<QString> g_leftPlain;
GuardedKey g_keyBefore;
QSet<QString> g_underKeyBefore;

// The copy's name and the name of its file, when path is a daily copy.
std::optional<CopieSicurezza::NomeCopia> copyAt(const QString &path)
{
    const QFileInfo info(path);
    // Only a file lying directly in the copies folder counts as a copy; the same name anywhere
    // else is keyed as an ordinary file.
    if (QDir::cleanPath(info.absolutePath()) != QDir(CopieSicurezza::folder()).absolutePath())
        return std::nullopt;
    return CopieSicurezza::parseCopyName(info.fileName());
}
}

namespace ChiaveCartella {
QString keyFilePath() { return programFolder() + KeyFile::fileName(); }
QString journalPath() { return programFolder() + QStringLiteral("Conversione.dat"); }

bool folderProtected()
{
    // Anything at the key file's name counts: a link or a folder there is a damaged key file,
    // never a plain folder whose files would then be read as plain.
    const QFileInfo info(keyFilePath());
    return info.exists() || info.isSymLink();
}

bool looksProtected()
{
    // A protected start in any archive or the contacts book, or a journal left behind, shows that
    // the folder was protected.
    QStringList files = archiveFileNames(programFolder());
    files.append(QFileInfo(contactsFile()).fileName());
    for (const QString &name : files)
        if (FileProtetto::startsProtected(programFolder() + name))
            return true;
    return QFileInfo::exists(journalPath());
}

void hold(GuardedKey dataKey) { g_dataKey = std::move(dataKey); }
void forget()
{
    g_dataKey.wipe();
    // The unfinished state holds a key of its own, so it is wiped together with the data key.
    forgetUnfinished();
}
bool held() { return !g_dataKey.isEmpty(); }

const GuardedKey &dataKey()
{
    if (g_dataKey.isEmpty())
        throw FileRecordError("the folder's key is not held: nobody is logged in");
    return g_dataKey;
}

void holdUnfinished(QSet<QString> leftPlain, GuardedKey keyBefore, QSet<QString> underKeyBefore)
{
    g_leftPlain = std::move(leftPlain);
    g_keyBefore = std::move(keyBefore);
    g_underKeyBefore = std::move(underKeyBefore);
}

void forgetUnfinished()
{
    g_leftPlain.clear();
    g_keyBefore.wipe();
    g_underKeyBefore.clear();
}

QString nameInFolder(const QString &path)
{
    return QDir(programFolder()).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

bool leftPlain(const QString &path) { return !g_leftPlain.isEmpty() && g_leftPlain.contains(nameInFolder(path)); }

const GuardedKey *keyBeforeFor(const QString &path)
{
    return !g_keyBefore.isEmpty() && g_underKeyBefore.contains(nameInFolder(path)) ? &g_keyBefore : nullptr;
}

bool plainInProtected(const QString &path, qint64 recordSize)
{
    const QFileInfo info(path);
    // Every test must pass: a protected folder, a regular file that is no link, not listed as left
    // plain, startOf giving Altro, changedMagic false, and a size in whole records (1000 bytes at
    // 100 per record passes, 1050 fails).
    return folderProtected() && info.isFile() && !info.isSymLink() && !leftPlain(path)
           && FileProtetto::startOf(path) == FileProtetto::Inizio::Altro
           && !FileProtetto::changedMagic(path, recordSize) && info.size() % recordSize == 0;
}

GuardedKey keyOf(const GuardedKey &dataKey, const QString &path)
{
    if (const auto copy = copyAt(path)) {
        const GuardedKey ofFile = fileKey(dataKey, copy->file);
        // A copy's key rests on two names: first the key of its file, such as "Famiglia.vlt", then
        // the copy's own name, such as "Famiglia.2026-12-13.vlt".
        return copyKey(ofFile.data(), QFileInfo(path).fileName());
    }
    return fileKey(dataKey, QFileInfo(path).fileName());
}

GuardedKey firstFormKeyOf(const GuardedKey &dataKey, const QString &path)
{
    const auto copy = copyAt(path);
    return fileKey(dataKey, copy ? copy->file : QFileInfo(path).fileName());
}

GuardedKey keyAsItIs(const GuardedKey &dataKey, const QString &path)
{
    return FileProtetto::startOf(path) == FileProtetto::Inizio::PrimaForma ? firstFormKeyOf(dataKey, path)
                                                                           : keyOf(dataKey, path);
}

GuardedKey keyOf(const QString &path)
{
    // The key from before a change wins for the files still under it; otherwise dataKey() throws
    // when nobody is logged in.
    const GuardedKey *before = keyBeforeFor(path);
    return keyAsItIs(before ? *before : dataKey(), path);
}
}
