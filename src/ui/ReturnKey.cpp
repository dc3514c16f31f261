#include "ui/ReturnKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
class ReturnPressesButton : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        // Only a button the user can reach with Tab: an out-of-sight helper that holds the
        // focus for the program (the editor's focus keeper) is no command.
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter) || !button->isEnabled() || !button->hasFocus()
            || !(button->focusPolicy() & Qt::TabFocus))
            return false;
        button->click();
        return true;
    }
};
}

void returnPressesFocusedButtons(QCoreApplication *application)
{
    const QString name = QStringLiteral("returnPressesButton");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *rule = new ReturnPressesButton(application);
    rule->setObjectName(name);
    application->installEventFilter(rule);
}
