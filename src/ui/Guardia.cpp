/*
 * Runs the work and catches every exception, showing its text, or a fixed one, in an error box
 * over the screen.
 */
#include "ui/Guardia.h"

#include "records/Messaggi.h"

#include <QString>
#include <exception>

void guarded(QWidget *screen, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &failure) {
        errorBox(screen, QString::fromUtf8(failure.what()));  // the program's failures speak UTF-8
    } catch (...) {
        errorBox(screen, QStringLiteral("Errore imprevisto."));
    }
}
