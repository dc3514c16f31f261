#include "records/ChiaveCartella.h"

#include "records/CartellaProgramma.h"
#include "records/CopieSicurezza.h"
#include "records/FileProtetto.h"
#include "records/FileRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {
GuardedKey g_dataKey;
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

bool leftPlain(const QString &path) { return QFileInfo::exists(journalPath()) && !FileProtetto::startsProtected(path); }

bool looksProtected()
{
    QStringList files = archiveFileNames(programFolder());
    files.append(QFileInfo(contactsFile()).fileName());
    for (const QString &name : files)
        if (FileProtetto::startsProtected(programFolder() + name))
            return true;
    return QFileInfo::exists(journalPath());
}

void hold(GuardedKey dataKey) { g_dataKey = std::move(dataKey); }
void forget() { g_dataKey.wipe(); }
bool held() { return !g_dataKey.isEmpty(); }

const GuardedKey &dataKey()
{
    if (g_dataKey.isEmpty())
        throw FileRecordError("the folder's key is not held: nobody is logged in");
    return g_dataKey;
}

GuardedKey keyOf(const GuardedKey &dataKey, const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (QDir::cleanPath(info.absolutePath()) == QDir(CopieSicurezza::folder()).absolutePath())
        if (const auto copy = CopieSicurezza::parseCopyName(name)) {
            GuardedKey ofFile = fileKey(dataKey, copy->file);
            if (FileProtetto::startOf(path) == FileProtetto::Inizio::PrimaForma)
                return ofFile;
            return copyKey(ofFile.data(), name);
        }
    return fileKey(dataKey, name);
}

GuardedKey keyOf(const QString &path) { return keyOf(dataKey(), path); }
}
