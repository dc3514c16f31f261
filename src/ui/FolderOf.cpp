/*
 * Keeps only the folder's address as a dynamic property on a screen, and looks it up by walking
 * the parent chain upward, where the nearest holder wins.
 */
#include "ui/FolderOf.h"

#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace {
constexpr char kProperty[] = "chiavaroProgramFolder";
}

void handFolder(QWidget *screen, ProgramFolder &folder)
{
    // Only the address is stored, so the folder must outlive the screen.
    screen->setProperty(kProperty, QVariant::fromValue(static_cast<void *>(&folder)));
}

ProgramFolder &folderOf(const QWidget *screen)
{
    for (const QObject *owner = screen; owner; owner = owner->parent()) {
        const QVariant held = owner->property(kProperty);
        if (held.isValid())
            return *static_cast<ProgramFolder *>(held.value<void *>());
    }
    throw std::logic_error("a screen was opened without a program folder");
}
