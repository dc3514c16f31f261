/*
 * Resolves the program folder: a set override if there is one, else the executable's directory,
 * always with '/' separators and a trailing slash.
 */
#include "records/CartellaProgramma.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_override;

QString withSlash(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }
}

QString programFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return withSlash(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()));
}

void setProgramFolder(const QString &folder)
{
    g_override = folder.isEmpty() ? QString() : withSlash(QDir::fromNativeSeparators(folder));
}
