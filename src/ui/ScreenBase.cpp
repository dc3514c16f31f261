#include "ui/ScreenBase.h"

#include "text/Date.h"
#include "ui/SeamRecord.h"
#include "ui/Artwork.h"
#include "ui/Nascondibile.h"

#include <QCloseEvent>
#include <QMultiMap>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

namespace {
SeamRecord<bool> g_endSeam;  // records each request to end

// Belongs to the window it watches, so it goes with it.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

bool isCommand(const QWidget *w)
{
    return qobject_cast<const ComandoImmagine *>(w) || qobject_cast<const QPushButton *>(w);
}

// Commands follow each other in the order they are read: by rows from the top, each row from
// the left. A command whose top lies above the bottom of the row begun belongs to that row.
QList<QWidget *> inReadingOrder(QList<QWidget *> commands, QWidget *window)
{
    const auto box = [window](QWidget *w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    std::stable_sort(commands.begin(), commands.end(),
                     [&](QWidget *a, QWidget *b) { return box(a).top() < box(b).top(); });
    QList<QWidget *> ordered;
    for (qsizetype start = 0; start < commands.size();) {
        qsizetype end = start + 1;
        int rowBottom = box(commands[start]).bottom();
        while (end < commands.size() && box(commands[end]).top() < rowBottom) {
            rowBottom = std::max(rowBottom, box(commands[end]).bottom());
            ++end;
        }
        QList<QWidget *> row = commands.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) { return box(a).left() < box(b).left(); });
        ordered += row;
        start = end;
    }
    return ordered;
}

// A toolbar: a panel of commands and their captions, no fields.
bool holdsOnlyCommands(const QWidget *panel)
{
    for (const QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(panel) && !isCommand(child) && !qobject_cast<const QLabel *>(child))
            return false;
    return true;
}

// Commands in reading order, a toolbar read whole where its first command stands.
QList<QWidget *> inReadingOrderByPanels(const QList<QWidget *> &commands, QWidget *window)
{
    QMap<QWidget *, QList<QWidget *>> panels;  // by the first command read in each
    QHash<QWidget *, QList<QWidget *>> byParent;
    for (QWidget *command : commands)
        byParent[command->parentWidget()] << command;
    for (auto panel = byParent.cbegin(); panel != byParent.cend(); ++panel) {
        if (holdsOnlyCommands(panel.key())) {
            const QList<QWidget *> read = inReadingOrder(panel.value(), window);
            panels.insert(read.first(), read);
        } else {
            for (QWidget *command : panel.value())
                panels.insert(command, {command});
        }
    }
    QList<QWidget *> ordered;
    for (QWidget *first : inReadingOrder(panels.keys(), window))
        ordered += panels.value(first);
    return ordered;
}

// The control Tab stops at for a field: the field itself, or the edit inside its frame.
QWidget *tabStopOf(QWidget *field)
{
    if (field->focusPolicy() & Qt::TabFocus)
        return field;
    if (QWidget *proxy = field->focusProxy())
        return proxy;
    for (QWidget *child : field->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            return child;
    return field;
}

QWidget *followed(const QWidget *w) { return qobject_cast<QWidget *>(w->property("segueInTab").value<QObject *>()); }

// The buttons beside a field come right after it, each after the one before it.
void placeFollowers(QWidget *window)
{
    QMultiMap<QWidget *, QWidget *> followers;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (QWidget *after = followed(w))
            followers.insert(after, w);
    const std::function<void(QWidget *, QWidget *)> place = [&](QWidget *anchor, QWidget *stop) {
        QList<QWidget *> these = followers.values(anchor);
        std::reverse(these.begin(), these.end());  // QMultiMap gives the last inserted first
        for (QWidget *follower : these) {
            QWidget::setTabOrder(stop, follower);
            stop = follower;
            place(follower, follower);
        }
    };
    for (QWidget *anchor : followers.uniqueKeys())
        if (!followed(anchor))
            place(anchor, tabStopOf(anchor));
}

// Tab visits the fields in the order they were made, each followed by the small buttons beside
// it, then the window's other visible commands in reading order.
void orderTabs(QWidget *window)
{
    placeFollowers(window);
    QList<QWidget *> commands;
    QWidget *lastField = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window))
            continue;
        if (isCommand(w) && !followed(w))
            commands << w;
        else
            lastField = w;
    }
    QWidget *previous = lastField;
    for (QWidget *command : inReadingOrderByPanels(commands, window)) {
        if (previous)
            QWidget::setTabOrder(previous, command);
        previous = command;
    }
}

// F1 presses the window's "?" (imgGuida or cmdGuida), once the window shows one.
void giveHelpKey(QWidget *window)
{
    if (window->property("tastoGuida").toBool())
        return;
    for (auto *command : window->findChildren<ComandoImmagine *>())
        if ((command->objectName() == u"imgGuida" || command->objectName() == u"cmdGuida")
            && command->window() == window) {
            command->addKeys(window, QKeySequence(Qt::Key_F1));
            window->setProperty("tastoGuida", true);
            return;
        }
}

void prepareKeys(QWidget *window)
{
    orderTabs(window);
    giveHelpKey(window);
}
}

SchermataPrincipale::SchermataPrincipale(const QString &caption, QWidget *parent) : QWidget(parent)
{
    applyDateSettings();
    setWindowTitle(caption);
}

void SchermataPrincipale::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    prepareKeys(this);
    // Shown again by the lock, a screen is as the user left it.
    if (!event->spontaneous() && !lockIsHiding(this))
        FormShow();
}

void SchermataPrincipale::closeEvent(QCloseEvent *event)
{
    event->accept();
    FormClose();
}

SchermataModale::SchermataModale(const QString &caption, int width, int height, QWidget *parent) : QDialog(parent)
{
    applyDateSettings();
    setWindowTitle(caption);
    makeFixedWindow(this, width, height);
}

void SchermataModale::setVisible(bool visible)
{
    if (lockIsHiding(this))
        QWidget::setVisible(visible);  // NOLINT(bugprone-parent-virtual-call): QDialog's would end the modal loop
    else
        QDialog::setVisible(visible);
}

void SchermataModale::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    prepareKeys(this);
    if (!event->spontaneous() && !lockIsHiding(this)) {
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        else
            centreOnScreen(this);
        FormShow();
    }
}

void followInTabs(QWidget *button, QWidget *after)
{
    button->setProperty("segueInTab", QVariant::fromValue<QObject *>(after));
}

void moveBetween(QWidget *from, QWidget *to)
{
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}

void whenFirstPainted(QWidget *window, std::function<void()> then) { new FirstPaint(window, std::move(then)); }

void endProgram()
{
    if (g_endSeam.recording)
        g_endSeam.shown.append(true);
    else
        QCoreApplication::exit(0);
}

namespace ProgramEndSeam {
void start() { g_endSeam.start(); }
void stop() { g_endSeam.stop(); }
bool requested() { return !g_endSeam.shown.isEmpty(); }
}
