#include "shell/CredentialsFile.h"

#include "system/WholeFile.h"

#include <QStringList>

namespace {
bool isSection(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKey(const QString &line, const QString &key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

// A few keys: a file larger than this is no file of the program's.
constexpr qint64 kMostIniBytes = 1 << 20;

// The lines of the file; none when there is none, or only a link in its place (never followed).
// Something else standing there (a folder, a pipe, a device) is never read nor waited on: the
// file cannot be used.
QStringList readLines(const QString &path)
{
    const ChosenFile file = readOwnFile(path, kMostIniBytes);
    if (file.missing())
        return {};
    if (file.error != 0)
        throw CredentialsError("cannot read " + path.toStdString());
    QStringList lines = QString::fromLatin1(file.bytes).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}

QString readIniValue(const QString &path, const QString &section, const QString &key)
{
    bool inSection = false;
    QString name, value;
    for (const QString &line : readLines(path)) {
        if (isSection(line, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && isKey(line, key, &value))
            return value;
    }
    return {};
}

void writeIniValue(const QString &path, const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines(path);
    const QString keyLine = key + u'=' + value;
    qsizetype sectionAt = -1, insertAt = -1;
    QString name, old;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i], &name)) {
            if (sectionAt >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = insertAt = i;
        } else if (sectionAt >= 0) {
            if (isKey(lines[i], key, &old)) {
                lines[i] = keyLine;
                insertAt = -2;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                insertAt = i;
        }
    }
    if (sectionAt < 0)
        lines << u'[' + section + u']' << keyLine;
    else if (insertAt >= 0)
        lines.insert(insertAt + 1, keyLine);

    // Replaces the name itself, so that a link planted in its place never leads the write out.
    try {
        writeWholeFile(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    } catch (const WholeFileError &) {
        throw CredentialsError("cannot write " + path.toStdString());
    }
}
