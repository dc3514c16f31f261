#include "ui/MessageBoxes.h"

#include "ui/SeamRecord.h"

#include "ui/Nascondibile.h"

#include <QApplication>
#include <QPointer>
#include <QMessageBox>

namespace {
SeamRecord<ShownBox, RispostaDomanda> g_seam;

QString titleOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Warning: return QStringLiteral("Attenzione");
    case BoxKind::Information:
    case BoxKind::Notice: return QStringLiteral("Informazione");
    case BoxKind::Error: return QStringLiteral("Errore");
    case BoxKind::Confirmation:
    case BoxKind::Question: return QStringLiteral("Conferma");
    case BoxKind::Plain: break;
    }
    return QStringLiteral("Chiavaro");
}

QMessageBox::Icon iconOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Information:
    case BoxKind::Notice: return QMessageBox::Information;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Confirmation:
    case BoxKind::Question: return QMessageBox::Question;
    case BoxKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Confirmation: return QMessageBox::Yes | QMessageBox::No;
    case BoxKind::Question: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxKind::Plain:
    case BoxKind::Notice: return QMessageBox::Ok;
    default: return QMessageBox::Ok | QMessageBox::Cancel;
    }
}

// The answer of a box that asks; the others answer Si, whatever button closed them.
RispostaDomanda show(QWidget *parent, BoxKind kind, const QString &text)
{
    const bool asks = kind == BoxKind::Confirmation || kind == BoxKind::Question;
    if (g_seam.recording) {
        g_seam.shown.append({kind, text});
        return asks ? g_seam.next(RispostaDomanda::Si) : RispostaDomanda::Si;
    }
    // The focus goes back where it was, so that a screen reader goes on from the same control.
    const QPointer<QWidget> had = QApplication::focusWidget();
    Nascondibile<QMessageBox> box(iconOf(kind), titleOf(kind), text, buttonsOf(kind), parent);
    const int button = box.exec();
    if (had && had->isVisible() && had->isEnabled() && (had->focusPolicy() & Qt::TabFocus))
        had->setFocus(Qt::OtherFocusReason);
    // A box that the end of the program took away (a signal while it waited) has no answer:
    // nothing it asks about goes on.
    if (asks && box.clickedButton() == nullptr)
        return kind == BoxKind::Confirmation ? RispostaDomanda::No : RispostaDomanda::Annulla;
    if (!asks || button == QMessageBox::Yes)
        return RispostaDomanda::Si;
    return button == QMessageBox::No ? RispostaDomanda::No : RispostaDomanda::Annulla;
}
}

void warningBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Warning, text); }
void informationBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Information, text); }
void errorBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Error, text); }
// Only No says no: a confirmation closed otherwise goes on, as it always has (one the end of the
// program takes away is a No).
bool confirmationBox(QWidget *parent, const QString &text)
{
    return show(parent, BoxKind::Confirmation, text) != RispostaDomanda::No;
}
RispostaDomanda questionBox(QWidget *parent, const QString &text) { return show(parent, BoxKind::Question, text); }
void plainMessage(QWidget *parent, const QString &text) { show(parent, BoxKind::Plain, text); }
void noticeBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Notice, text); }

namespace MessageRecorder {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
QList<ShownBox> &shown() { return g_seam.shown; }
void queueAnswer(bool yes) { g_seam.answers.enqueue(yes ? RispostaDomanda::Si : RispostaDomanda::No); }
void queueAnswer(RispostaDomanda answer) { g_seam.answers.enqueue(answer); }
}
