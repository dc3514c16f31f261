/*
 * Gives the program's windows their shared behaviour: main screens and fixed-size modal screens
 * call FormShow only when the program shows them and the lock is not re-showing them. Modal
 * screens are first centred on their owner's window, or on the screen when they have none.
 * whenFirstPainted defers work until a window's first paint has been handled. endProgram either
 * ends the event loop or, while the test seam records, only notes the request.
 */
#include "ui/Finestre.h"

#include "records/Date.h"
#include "records/Nascondibile.h"
#include "records/Registro.h"
#include "ui/Aspetto.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QShowEvent>
#include <QTimer>

namespace {
Registro<bool> g_endSeam;  // records each request to end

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
        // On the first paint the filter removes itself, so later paints do nothing. It runs the
        // callback from a zero-delay timer once the paint has been handled, then deletes itself.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The timer is tied to this object, so if the window and its watcher are destroyed
            // first, the callback never runs.
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        // The paint event is never consumed; the window paints as usual.
        return false;
    }

private:
    std::function<void()> m_then;
};
}

SchermataPrincipale::SchermataPrincipale(const QString &caption, QWidget *parent) : QWidget(parent)
{
    applyDateSettings();
    setWindowTitle(caption);
}

// Spontaneous show events come from the window system, such as restoring a minimised window, so
// only shows the program itself makes reach FormShow.
void SchermataPrincipale::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again by the lock, a screen is as the user left it.
    if (!event->spontaneous() && !lockIsHiding())
        FormShow();
}

void SchermataPrincipale::closeEvent(QCloseEvent *event)
{
    // The close is accepted before FormClose runs, and FormClose is not given the event.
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
    // While the lock hides or re-shows a dialog, QWidget's version bypasses QDialog's, so hiding
    // does not end a running exec loop.
    if (lockIsHiding())
        QWidget::setVisible(visible);
    else
        QDialog::setVisible(visible);
}

void SchermataModale::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !lockIsHiding()) {
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        else
            centreOnScreen(this);
        FormShow();
    }
}

void moveBetween(QWidget *from, QWidget *to)
{
    // The target is shown and raised before the source is hidden, so there is no moment with
    // neither window on screen.
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}

void whenFirstPainted(QWidget *window, std::function<void()> then) { new FirstPaint(window, std::move(then)); }

void endProgram()
{
    // Under the seam the request is only recorded, and ProgramEndSeam::requested reports whether
    // any has been.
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
