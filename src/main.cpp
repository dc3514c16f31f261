// Start-up only: the application object, the screen set, the event loop.
#include "shell/Applicazione.h"
#include "shell/Password.h"
#include "shell/Schermate.h"

int main(int argc, char **argv)
{
    // Software rendering everywhere: the program draws the same on every machine.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione app(argc, argv);
    installItalian(app);
    Schermate set;
    set.frmPassword->show();
    return app.exec();
}
