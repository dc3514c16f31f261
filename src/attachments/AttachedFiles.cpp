/*
 * Keeps the documents attached in an archive folder's attachments folder. In a protected folder
 * they go through ProtectedAttachments with the folder's data key; otherwise they are plain files
 * named by the attachment name. prepare makes the folder before attach stores into it. openable
 * returns a path to read, first writing a plain copy to the target when the folder is protected.
 */
#include "attachments/AttachedFiles.h"

#include "folder/ProgramFolder.h"
#include "keys/ProtectedAttachments.h"
#include "system/WholeFile.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Only the owner may read, write or enter the folder.
constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner;

// Same file reached by two paths (links and ".." included).
bool isSameFile(const QString &a, const QString &b)
{
    // Empty for a path that does not exist, so a missing file never matches.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}
}

bool AttachedFiles::isDocument(const QString &path)
{
    const QFileInfo info(path);
    // False for an existing directory; true for a file or for a path with nothing there.
    return info.isFile() || !info.exists();
}

QString AttachedFiles::nameFor(const QString &chosen)
{
    // Keeps only the last path part, trimmed, then fits it to Windows-1252 with '_' as the
    // substitute.
    return fitWindows1252(trimBlanks(QFileInfo(chosen).fileName()), u'_');
}

bool AttachedFiles::isPlainName(const QString &name)
{
    // A name passing this cannot reach outside the folder: no separators, and neither "." nor
    // "..".
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
           && name != QLatin1String("..");
}

bool AttachedFiles::isProtected() const { return m_folder.isProtected(); }

bool AttachedFiles::prepare() const
{
    const QString folder = m_folder.attachmentsFolder();
    if (!QFileInfo::exists(folder)) {
        // Attached documents are private: the folder is the owner's alone.
        QDir().mkpath(m_folder.path());
        // Both results are ignored; the isDir check below decides.
        QDir().mkdir(folder, kOwnerFolder);
    }
    return QFileInfo(folder).isDir();
}

bool AttachedFiles::exists(const QString &name) const
{
    const QString folder = m_folder.attachmentsFolder();
    return isProtected() ? ProtectedAttachments::exists(folder, name, m_folder.dataKey())
                         : QFileInfo::exists(folder + name);
}

bool AttachedFiles::attach(const QString &chosen, const QString &name) const
{
    const QString folder = m_folder.attachmentsFolder();
    try {
        if (isProtected()) {
            ProtectedAttachments::store(folder, chosen, name, m_folder.dataKey());
            return true;
        }
        // The source is opened without waiting and read only when it is a regular file (see
        // copyWholeFile): a pipe put in a document's place meanwhile cannot block.
        const QString target = folder + name;
        // Skipped when the chosen document already is the target, so a file is never copied onto
        // itself.
        if (!isSameFile(chosen, target))
            copyWholeFile(chosen, target);
        return true;
    } catch (const AttachmentError &) {
        return false;
    } catch (const WholeFileError &) {
        return false;
    }
}

QString AttachedFiles::openable(const QString &name, const QString &target) const
{
    const QString folder = m_folder.attachmentsFolder();
    // In an unprotected folder the stored file itself is returned, and target is unused.
    if (!isProtected())
        return folder + name;
    ProtectedAttachments::writePlain(folder, name, target, m_folder.dataKey());
    return target;
}
