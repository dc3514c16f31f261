#include "ui/OpenURL.h"

#include "ui/SeamRecord.h"
#include "text/TextHelpers.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
SeamRecord<QString> g_seam;

// The double quotes that enclose a path on the Windows shell are not part of the target.
QString unquoted(const QString &text)
{
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QUrl urlFor(const QString &target)
{
    QUrl url(target, QUrl::TolerantMode);
    // A scheme of one letter is a Windows drive, not a protocol.
    if (url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(target);
}
}

void TMisc::Open(const QString &commandText)
{
    if (g_seam.recording) {
        g_seam.shown.append(commandText);
        return;
    }
    const QString target = unquoted(commandText);
    if (!target.isEmpty())
        QDesktopServices::openUrl(urlFor(target));
}

void openMailProgram(const QString &address)
{
    TMisc::Open(QStringLiteral("\"mailto:") + trimBlanks(address) + QStringLiteral("\""));
}

namespace OpenSeam {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
QStringList &opened() { return g_seam.shown; }
}
