/*
 * Shows a hint for the control under the mouse by filtering the Enter and MouseMove events of each
 * watched widget. A control given to addHint puts its sentence in the label, while the screen and
 * each shape passed through background empty it. The label is created without a parent and is only
 * laid out once strip wraps it in a styled frame, which is itself registered as a background.
 */
#include "ui/HintStrip.h"

#include "ui/Artwork.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

HintStrip::HintStrip(QWidget *screen, const QString &initial) : QObject(screen)
{
    m_label = new QLabel(initial);
    m_label->setObjectName(QStringLiteral("panInfo"));
    m_label->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // A long hint is cut at the strip's end: the strip never widens the window or moves a
    // command under the pointer.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Mouse tracking makes MouseMove arrive with no button held, so the strip follows the pointer
    // even where no Enter event comes.
    screen->setMouseTracking(true);
    screen->installEventFilter(this);
    m_backgrounds.insert(screen);
}

QWidget *HintStrip::strip(const QColor &colour)
{
    auto *strip = background(new QFrame, QStringLiteral("shpInfo"),
                             QStringLiteral("background: %1; border-radius: 4px;").arg(colour.name()));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(m_label);
    return strip;
}

void HintStrip::addHint(QWidget *control, const QString &hint)
{
    control->setMouseTracking(true);
    // Moving over the control must not reach the background beneath, which empties the strip.
    control->setAttribute(Qt::WA_NoMousePropagation);
    control->installEventFilter(this);
    m_hints.insert(control, hint);
}

QWidget *HintStrip::background(QWidget *shape, const QString &name, const QString &style)
{
    shape->setObjectName(name);
    if (!style.isEmpty())
        shape->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    shape->setMouseTracking(true);
    shape->installEventFilter(this);
    m_backgrounds.insert(shape);
    return shape;
}

bool HintStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove)
        return false;
    // A move with a button held, such as a drag, changes nothing, so the hint of the pressed
    // control stays.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
        return false;
    // Hints are looked up before backgrounds, so a widget registered both ways shows its hint; the
    // event is never eaten, so the widget still gets it.
    const auto hint = m_hints.constFind(watched);
    if (hint != m_hints.cend())
        m_label->setText(*hint);
    else if (m_backgrounds.contains(watched))
        m_label->clear();
    return false;
}
