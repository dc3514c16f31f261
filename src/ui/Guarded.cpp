/*
 * Error reporting for screen slots. guarded runs the work and turns any exception into an error
 * box over the screen, so the slot returns normally. reportCopyFailures shows one warning per
 * daily-copy failure it gets back.
 */
#include "ui/Guarded.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "system/SystemReason.h"
#include "ui/MessageBoxes.h"

#include <QString>
#include <exception>

void reportCopyFailures(QWidget *screen)
{
    // Each failure gives the file name and the system's text for its error code.
    for (const DailyCopies::Failure &failure : folderOf(screen).copies().takeFailures())
        warningBox(screen, QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza di «%1» nella "
                                          "cartella Copie_di_sicurezza: %2.")
                               .arg(failure.file, systemReason(failure.error)));
}

void guarded(QWidget *screen, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &failure) {
        // Any other thrown type has no message, so a fixed text stands in.
        errorBox(screen, QString::fromUtf8(failure.what()));  // the program's failures speak UTF-8
    } catch (...) {
        errorBox(screen, QStringLiteral("Errore imprevisto."));
    }
}
