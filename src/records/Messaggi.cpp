/*
 * Shows every message box of the program through one function, which picks the title, icon and
 * buttons by kind. While the recorder is started, it records the kind and text instead of showing
 * anything. A recorded confirmation asks g_seam.next(true) for its answer, and every other
 * recorded kind returns true. Real boxes are Nascondibile, so the inactivity lock can hide them
 * without ending their wait.
 */
#include "records/Messaggi.h"

#include "records/Registro.h"

#include "records/Nascondibile.h"

#include <QMessageBox>

namespace {
Registro<ShownBox, bool> g_seam;

QString titleOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Warning: return QStringLiteral("Attenzione");
    case BoxKind::Information:
    case BoxKind::Notice: return QStringLiteral("Informazione");
    case BoxKind::Error: return QStringLiteral("Errore");
    case BoxKind::Confirmation: return QStringLiteral("Conferma");
    case BoxKind::Plain: break;
    }
    // Plain boxes carry the program's name as their title and no icon.
    return QStringLiteral("Chiavaro");
}

QMessageBox::Icon iconOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Information:
    case BoxKind::Notice: return QMessageBox::Information;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Confirmation: return QMessageBox::Question;
    case BoxKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Confirmation: return QMessageBox::Yes | QMessageBox::No;
    case BoxKind::Plain:
    case BoxKind::Notice: return QMessageBox::Ok;
    // Warning, Information and Error boxes offer Ok and Cancel.
    default: return QMessageBox::Ok | QMessageBox::Cancel;
    }
}

bool show(QWidget *parent, BoxKind kind, const QString &text)
{
    if (g_seam.recording) {
        g_seam.shown.append({kind, text});
        return kind != BoxKind::Confirmation || g_seam.next(true);
    }
    Nascondibile<QMessageBox> box(iconOf(kind), titleOf(kind), text, buttonsOf(kind), parent);
    // Only No counts as a refusal: Ok or Cancel both give true, so just a confirmation's No
    // returns false.
    return box.exec() != QMessageBox::No;
}
}

void warningBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Warning, text); }
void informationBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Information, text); }
void errorBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Error, text); }
bool confirmationBox(QWidget *parent, const QString &text) { return show(parent, BoxKind::Confirmation, text); }
void plainMessage(QWidget *parent, const QString &text) { show(parent, BoxKind::Plain, text); }
void noticeBox(QWidget *parent, const QString &text) { show(parent, BoxKind::Notice, text); }

namespace MessageRecorder {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
QList<ShownBox> &shown() { return g_seam.shown; }
void queueAnswer(bool yes) { g_seam.answers.enqueue(yes); }
}
