/*
 * Resolves the paths of one program folder from its root, which always ends with '/', and decides
 * how each record file there is opened: plain, or protected under a key derived from the held data
 * key. keyOf(path) picks that key in two steps. First the data key: the key before a conversion
 * cut short for a file still listed under it, else the held one, which throws when nobody is
 * logged in. Then keyAsItIs picks the first format's keying or today's from the file's start.
 * lock(), which the destructor also runs, wipes the key and the conversion's leftovers together.
 */
#include "folder/ProgramFolder.h"

#include "keys/ProtectedAttachments.h"
#include "records/PlainRecordFile.h"
#include "records/ProtectedRecordFile.h"
#include "text/TextHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kArchiveSuffix = QStringLiteral(".vlt");
const QString kContacts = QStringLiteral("Contatti.pro");

QString withSlash(const QString &folder)
{
    // A '/' is added only when missing, so every path here is plain concatenation: "C:\Dati" gives
    // "C:/Dati/".
    const QString path = QDir::fromNativeSeparators(folder);
    return path.endsWith(u'/') ? path : path + u'/';
}
}

// m_copies and m_private only store the reference to *this, so passing it before the object is
// complete is enough for them.
ProgramFolder::ProgramFolder(const QString &path) : m_path(withSlash(path)), m_copies(*this), m_private(*this) {}

// The data key is wiped before the object's memory is released.
ProgramFolder::~ProgramFolder() { lock(); }

QString ProgramFolder::besideProgram() { return withSlash(QCoreApplication::applicationDirPath()); }

QString ProgramFolder::nameInFolder(const QString &path) const
{
    // Gives the folder-relative name that the journal's sets in leftPlain and keyBeforeFor are
    // compared with.
    return QDir(m_path).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

QStringList ProgramFolder::archiveFileNames() const
{
    return QDir(m_path).entryList({u'*' + kArchiveSuffix}, QDir::Files | QDir::Hidden);
}

QString ProgramFolder::archiveFile(const QString &name) const { return m_path + archiveFileName(trimBlanks(name)); }

QString ProgramFolder::contactsFile() const { return m_path + kContacts; }

std::unique_ptr<FileRecord> ProgramFolder::records(const QString &path, qint64 recordSize) const
{
    // The folder's own state picks the kind, here and nowhere else: a protected folder keeps
    // every record file enciphered under that file's key, but for a plain one that the journal of
    // a conversion cut short lists as such.
    if (!isProtected() || leftPlain(path))
        return FileRecord::at(path, recordSize, FileRecord::Keeping::Plain);
    const GuardedKey key = keyOf(path);
    return FileRecord::at(path, recordSize, FileRecord::Keeping::Protected, key.data());
}

QString ProgramFolder::attachmentsFolder() const { return ProtectedAttachments::folderIn(m_path); }

QString ProgramFolder::keyFilePath() const { return m_path + KeyFile::fileName(); }
QString ProgramFolder::journalPath() const { return m_path + QStringLiteral("Conversione.dat"); }

bool ProgramFolder::isProtected() const
{
    // Anything at the key file's name counts: a link or a folder there is a damaged key file,
    // never a plain folder whose files would then be read as plain.
    const QFileInfo info(keyFilePath());
    // exists() follows a link, so a link whose target is gone would read as absent; isSymLink
    // still counts it as a damaged key file.
    return info.exists() || info.isSymLink();
}

bool ProgramFolder::looksProtected() const
{
    QStringList files = archiveFileNames();
    files.append(kContacts);
    for (const QString &name : files)
        if (ProtectedRecordFile::startsProtected(m_path + name))
            return true;
    // A journal alone also counts, even when no record file starts protected.
    return QFileInfo::exists(journalPath());
}

void ProgramFolder::holdKey(GuardedKey dataKey) { m_dataKey = std::move(dataKey); }

const GuardedKey &ProgramFolder::dataKey() const
{
    // An empty key means no login since the last lock().
    if (m_dataKey.isEmpty())
        throw FileRecordError("the folder's key is not held: nobody is logged in");
    return m_dataKey;
}

void ProgramFolder::lock()
{
    m_dataKey.wipe();
    forgetUnfinished();
}

void ProgramFolder::holdUnfinished(QSet<QString> leftPlain, GuardedKey keyBefore, QSet<QString> underKeyBefore)
{
    m_leftPlain = std::move(leftPlain);
    m_keyBefore = std::move(keyBefore);
    m_underKeyBefore = std::move(underKeyBefore);
}

void ProgramFolder::forgetUnfinished()
{
    m_leftPlain.clear();
    m_keyBefore.wipe();
    m_underKeyBefore.clear();
}

bool ProgramFolder::leftPlain(const QString &path) const
{
    // An empty set answers without computing the file's name in the folder.
    return !m_leftPlain.isEmpty() && m_leftPlain.contains(nameInFolder(path));
}

const GuardedKey *ProgramFolder::keyBeforeFor(const QString &path) const
{
    return !m_keyBefore.isEmpty() && m_underKeyBefore.contains(nameInFolder(path)) ? &m_keyBefore : nullptr;
}

bool ProgramFolder::plainInProtected(const QString &path, qint64 recordSize) const
{
    const QFileInfo info(path);
    // Only a whole number of records counts as plain: with recordSize 100, a size of 250 fails and
    // the file is treated as damage.
    return isProtected() && info.isFile() && !info.isSymLink() && !leftPlain(path)
           && ProtectedRecordFile::startOf(path) == ProtectedRecordFile::Inizio::Altro
           && !ProtectedRecordFile::changedMagic(path, recordSize) && info.size() % recordSize == 0;
}

GuardedKey ProgramFolder::keyOf(const GuardedKey &dataKey, const QString &path) const
{
    // For "Famiglia.2026-12-13-2.vlt" the file's key comes from "Famiglia.vlt", then the copy's
    // key from that key and the copy's own name.
    if (const auto copy = m_copies.copyAt(path)) {
        const GuardedKey ofFile = fileKey(dataKey, copy->file);
        return copyKey(ofFile.data(), QFileInfo(path).fileName());
    }
    return fileKey(dataKey, QFileInfo(path).fileName());
}

GuardedKey ProgramFolder::firstFormKeyOf(const GuardedKey &dataKey, const QString &path) const
{
    const auto copy = m_copies.copyAt(path);
    // Under the first format a copy shares its file's key, so no copy key is derived.
    return fileKey(dataKey, copy ? copy->file : QFileInfo(path).fileName());
}

GuardedKey ProgramFolder::keyAsItIs(const GuardedKey &dataKey, const QString &path) const
{
    return ProtectedRecordFile::startOf(path) == ProtectedRecordFile::Inizio::PrimaForma ? firstFormKeyOf(dataKey, path)
                                                                                         : keyOf(dataKey, path);
}

GuardedKey ProgramFolder::keyOf(const QString &path) const
{
    const GuardedKey *before = keyBeforeFor(path);
    return keyAsItIs(before ? *before : dataKey(), path);
}
