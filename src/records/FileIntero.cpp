#include "records/FileIntero.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace {
[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, reason).toStdString());
}
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    writeWholeFile(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!file.open() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(path, file.errorString());
    // A writer that does not look at every write (a PDF writer) still fails on a full disk:
    // the device remembers the error.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    file.close();
    std::error_code error;
    std::filesystem::rename(QFileInfo(file.fileName()).filesystemFilePath(), target.filesystemFilePath(), error);
    if (error)
        fail(path, QString::fromLocal8Bit(error.message().c_str()));
    file.setAutoRemove(false);
}
