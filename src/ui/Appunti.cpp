#include "ui/Appunti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

#include <utility>

namespace {
// The last secret put on one of the system's clipboards, while it may still be there.
struct Held
{
    QClipboard::Mode mode;
    QString text;
    int generation = 0;              // only the latest one's timer empties it
    std::function<void(bool)> gone;  // told when the program is done with it
};
Held g_copied{QClipboard::Clipboard};
Held g_selected{QClipboard::Selection};

int seconds()
{
    bool ok = false;
    const int wanted = qEnvironmentVariable("CHIAVARO_APPUNTI_SECONDI").toInt(&ok);
    return ok && wanted > 0 ? wanted : 30;
}

void forget(Held &held)
{
    if (held.text.isNull())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool there = held.mode == QClipboard::Clipboard || clipboard->supportsSelection();
    const bool emptied = there && clipboard->text(held.mode) == held.text;
    if (emptied)
        clipboard->clear(held.mode);
    held.text = QString();
    if (const auto gone = std::exchange(held.gone, {}))
        gone(emptied);
}

// Remembers the secret now on that clipboard and forgets it after the wait.
int hold(Held &held, const QString &text, std::function<void(bool)> gone = {})
{
    static const bool atQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &Appunti::forgetSecret);
    Q_UNUSED(atQuit);
    held.text = text;
    held.gone = std::move(gone);
    const int generation = ++held.generation;
    const int wait = seconds();
    QTimer::singleShot(wait * 1000, qApp, [&held, generation] {
        if (generation == held.generation)
            forget(held);
    });
    return wait;
}
}

namespace Appunti {
int copySecret(const QString &text, std::function<void(bool emptied)> gone)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
    return hold(g_copied, text, std::move(gone));
}

void forgetSecret()
{
    forget(g_copied);
    forget(g_selected);
}

void guardSelection(QLineEdit *field)
{
    QObject::connect(field, &QLineEdit::selectionChanged, field, [field] {
        if (field->echoMode() == QLineEdit::Normal && field->hasSelectedText())
            hold(g_selected, field->selectedText());
    });
}
}
