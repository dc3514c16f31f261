#pragma once
// The hint strip of a working screen (panInfo): while the mouse is over a command its
// sentence shows there; over the bare form or one of its background shapes the strip empties;
// any other control leaves it as it is.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QColor;
class QLabel;
class QWidget;

class HintStrip : public QObject
{
public:
    // The screen itself counts as bare form; initial is the strip's first text.
    HintStrip(QWidget *screen, const QString &initial);

    QLabel *label() const { return m_label; }
    // The strip (shpInfo) holding the label, in the screen's colour, to be placed in its layout.
    QWidget *strip(const QColor &colour);
    void addHint(QWidget *control, const QString &hint);
    // Names the shape, gives it its style (a style sheet body, may be empty) and makes the
    // mouse over it empty the strip. Returns the shape.
    QWidget *background(QWidget *shape, const QString &name, const QString &style = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QHash<const QObject *, QString> m_hints;
    QSet<const QObject *> m_backgrounds;
};
