#pragma once
// Reading printed pages back: the text of a PDF as poppler lays it out, and its properties.
#include <QFile>
#include <QImage>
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
// The first page as a picture, a pixel a millimetre's tenth (254 dots per inch), so that a test
// can look where the design puts each band and text.
inline QImage page(const QString &path)
{
    const QString stem = path + QStringLiteral("-pagina");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), path, stem});
    QImage image(stem + QStringLiteral(".png"));
    QFile::remove(stem + QStringLiteral(".png"));
    return image;
}
// The pixel at a point of the page given in millimetres from its top-left corner.
inline QColor at(const QImage &page, double leftMm, double topMm)
{
    return page.pixelColor(int(leftMm * 10), int(topMm * 10));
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
