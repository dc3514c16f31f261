/*
 * Small factories for the record editors' form widgets. Each one gives its widget an object name
 * and a fixed Verdana size. fieldCaption and fieldEdit also write the new widget into the caller's
 * member, so one call both fills the screen's pointer and returns the widget to place. Rows from
 * withButton or alone go under a caption through labelled, and numberIn reads a bounded whole
 * number back from an edit.
 */
#include "ui/FormParts.h"

#include "ui/ScreenBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

QLabel *fieldCaption(QLabel *&member, const QString &name, const QString &text)
{
    // The reference parameter lets a screen write `layout->addWidget(fieldCaption(lblX, ...))` and
    // keep lblX at the same time. The label has no parent until a layout takes it.
    member = new QLabel(text);
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 10));
    return member;
}

QLineEdit *fieldEdit(QLineEdit *&member, const QString &name)
{
    // This is the same pattern as fieldCaption, with a taller, bold font and a minimum height so
    // the edits line up.
    member = new QLineEdit;
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    member->setMinimumHeight(28);
    return member;
}

QLineEdit *passwordEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    // Qt's QLineEdit otherwise cuts input at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit on a password
    edit->setFont(uiFont(QStringLiteral("Verdana"), 14, true));
    edit->setMinimumHeight(34);
    return edit;
}

QHBoxLayout *withButton(QWidget *field, QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // The stretch factor 1 gives all spare width to the field, while the button keeps its natural
    // size.
    row->addWidget(field, 1);
    row->addWidget(button);
    // followInTabs receives the button first and the field second.
    followInTabs(button, field);
    return row;
}

QHBoxLayout *alone(QWidget *field)
{
    // Wrapping a single field in a row lets labelled() treat it the same way as a withButton row.
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    return row;
}

namespace {
// The widget itself, or the first widget inside it that Tab reaches (a field in its focus frame).
QWidget *focusableIn(QWidget *widget)
{
    // A null widget comes back as null, and a widget that itself takes Tab focus comes back
    // unchanged.
    if (!widget || (widget->focusPolicy() & Qt::TabFocus))
        return widget;
    // findChildren searches all descendants, not only direct children.
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            return child;
    // If nothing inside accepts Tab focus, the caption is tied to no control.
    return nullptr;
}
}

QVBoxLayout *labelled(QLabel *label, QLayout *field)
{
    auto *box = new QVBoxLayout;
    box->setSpacing(2);
    // Only the row's first item is examined. An empty row, or a first item that is a nested layout
    // or spacer (widget() is null), leaves the caption untied. For a withButton row this means the
    // field, not the button.
    if (QWidget *control = focusableIn(field->count() > 0 ? field->itemAt(0)->widget() : nullptr))
        nameByCaption(control, label);
    box->addWidget(label);
    box->addLayout(field);
    return box;
}

QLabel *positionLabel()
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lblPosizione"));
    label->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(72, 30);
    // QColor::name() gives the colour as #rrggbb, so the border matches the sky-blue constant.
    label->setStyleSheet(QStringLiteral("background: white; color: #102040; border: 1px solid %1; border-radius: 4px;")
                             .arg(Colori::skyBlue.name()));
    return label;
}

QString commandName(const QString &hint)
{
    // Trimming comes before the check, so a hint ending in a full stop followed by blanks still
    // loses the stop. For example, "Open the file. " becomes "Open the file". Only one trailing
    // stop is removed, so "Wait.." becomes "Wait.". An empty hint stays empty.
    QString name = hint.trimmed();
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QPushButton *windowButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    button->setFixedSize(110, 32);
    return button;
}

bool numberIn(const QLineEdit *edit, int least, int most, int *number)
{
    bool ok = false;
    *number = edit->text().trimmed().toInt(&ok);
    return ok && *number >= least && *number <= most;
}
