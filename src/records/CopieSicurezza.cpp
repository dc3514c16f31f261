#include "records/CopieSicurezza.h"

#include "records/CartellaProgramma.h"
#include "records/Date.h"
#include "records/FileIntero.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>

namespace {
std::function<int()> g_kept;
QStringList g_failures;         // not yet reported
QSet<QString> g_reportedToday;  // "path day" already reported
constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner;

int keptCopies()
{
    const int kept = g_kept ? g_kept() : CopieSicurezza::kDefaultKept;
    return std::clamp(kept, 1, CopieSicurezza::kMostKept);
}

// The names of the copies of the file, newest first.
QStringList copiesOf(const QString &fileName)
{
    QStringList names;
    for (const CopieSicurezza::Copia &copy : CopieSicurezza::copies())
        if (copy.file == fileName)
            names << copy.name;
    return names;
}

void failed(const QString &path)
{
    const QString key = path + u' ' + today().toString(Qt::ISODate);
    if (!g_reportedToday.contains(key)) {
        g_reportedToday.insert(key);
        g_failures << QFileInfo(path).fileName();
    }
}

bool copy(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    try {
        const QString folder = CopieSicurezza::folder();
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, kOwnerFolder))
            throw std::runtime_error("no folder");
        copyWholeFile(path, folder + CopieSicurezza::copyName(fileName, today()));
    } catch (const std::exception &) {
        failed(path);
        return false;
    }
    const QStringList copies = copiesOf(fileName);
    for (qsizetype i = keptCopies(); i < copies.size(); ++i)
        QFile::remove(CopieSicurezza::folder() + copies.at(i));
    return true;
}
}

namespace CopieSicurezza {
QString folder() { return programFolder() + QStringLiteral("Copie_di_sicurezza/"); }

QString copyName(const QString &fileName, const QDate &day)
{
    const QFileInfo file(fileName);
    const QString tail = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    return file.completeBaseName() + u'.' + day.toString(Qt::ISODate) + tail;
}

void setKeptCopies(std::function<int()> kept) { g_kept = std::move(kept); }

bool beforeChange(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || QFileInfo::exists(folder() + copyName(file.fileName(), today())))
        return true;
    return copy(path);
}

bool copyNow(const QString &path) { return !QFileInfo(path).isFile() || copy(path); }

QStringList takeFailures()
{
    QStringList failures;
    std::swap(failures, g_failures);
    return failures;
}

QList<Copia> copies()
{
    QList<Copia> found;
    for (const QFileInfo &info : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden)) {
        // name.YYYY-MM-DD.ext: the day is the last dotted part before the extension.
        const QString name = info.fileName();
        const QString tail = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        const QString stem = name.chopped(tail.size());
        const QDate day = QDate::fromString(stem.right(10), Qt::ISODate);
        if (stem.size() < 12 || stem.at(stem.size() - 11) != u'.' || !day.isValid())
            continue;
        found.append({name, stem.chopped(11) + tail, day, info.size()});
    }
    std::sort(found.begin(), found.end(),
              [](const Copia &a, const Copia &b) { return a.day != b.day ? a.day > b.day : a.file < b.file; });
    return found;
}

bool restore(const Copia &copy)
{
    const QString target = programFolder() + copy.file;
    try {
        // The copy's bytes are on the disk beside the file before the file is copied away: the
        // day's copy of the file may be the very copy being restored.
        copyWholeFile(folder() + copy.name, target, [&target] { return copyNow(target); });
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
}
