// Start-up only: the application object, the Italian texts, the folder's fonts, the login.
#include "folder/ProgramFolder.h"
#include "system/System.h"
#include "shell/PermessiCartella.h"
#include "shell/schermate/Applicazione.h"
#include "shell/schermate/CartellaInUso.h"
#include "shell/schermate/Diagnosi.h"
#include "shell/schermate/FineSuSegnale.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Schermate.h"

int main(int argc, char **argv)
{
    // Keys and typed passwords never reach a core file or another process of the user.
    System::forbidMemoryDumps();
    // A logout, a shutdown or Ctrl+C ends the program through the end below, from the first moment.
    const System::Handle endSignals = System::catchEndSignals();
    // Software rendering everywhere: the program draws the same on every machine.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione app(argc, argv);
    const FineSuSegnale ending(endSignals);
    const QString translation = installItalian(app);
    const QStringList folderFonts = installFolderFonts();
    // The folder the program lies in: the one it works in, its key and its private folder, until
    // the end below.
    ProgramFolder folder(ProgramFolder::besideProgram());
    CartellaInUso inUse(folder);
    if (!inUse.claim())
        return 0;
    // Files written plain for other programs by runs that died go now that the folder is ours.
    folder.privateFolder().start();
    // The secrets of a folder copied by another user are the user's alone again; where the
    // system does not allow it (a read-only stick) the program works on all the same.
    const QStringList notOwnerOnly = PermessiCartella::keepToOwner(folder);
    Schermate set(folder);
    if (diagnosisRequested(QCoreApplication::arguments()))
        reportAfterFirstPaint(set.frmPassword, translation, folderFonts, notOwnerOnly);
    set.frmPassword->show();
    const int exitCode = ending.requested() ? 0 : app.exec();
    folder.lock();  // the folder's key is wiped before anything else is torn down
    folder.privateFolder().discard();
    return exitCode;
}
