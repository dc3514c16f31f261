#include "ui/Appunti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace {
QString g_secret;  // the last secret copied, while it may still be on the clipboard
int g_copies = 0;  // only the latest copy's timer empties the clipboard

int seconds()
{
    bool ok = false;
    const int wanted = qEnvironmentVariable("CHIAVARO_APPUNTI_SECONDI").toInt(&ok);
    return ok && wanted > 0 ? wanted : 30;
}
}

namespace Appunti {
int copySecret(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
    g_secret = text;
    const int copy = ++g_copies;
    if (copy == 1)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &forgetSecret);
    const int wait = seconds();
    QTimer::singleShot(wait * 1000, qApp, [copy] {
        if (copy == g_copies)
            forgetSecret();
    });
    return wait;
}

void forgetSecret()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!g_secret.isNull() && clipboard->text() == g_secret)
        clipboard->clear();
    g_secret.clear();
}
}
