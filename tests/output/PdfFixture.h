#pragma once
// Reading printed pages back: the text of a PDF as poppler lays it out, and its properties.
#include <QProcess>
#include <QString>
#include <QTest>

namespace Pdf {
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}
// The text, page after page, columns kept where they stand.
inline QString text(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
// The value of one line of pdfinfo ("Pages", "Title", "Page size").
inline QString info(const QString &path, const QString &key)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}
}
