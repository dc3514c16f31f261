#pragma once
// The application object. Failures never reach it: every slot that can fail reports its own
// through guarded() (ui/Guarded).
#include <QApplication>

class Applicazione : public QApplication
{
    Q_OBJECT
public:
    Applicazione(int &argc, char **argv);
};

// Loads Qt's own Italian texts (message-box buttons, calendar names) and the Italian locale;
// returns the file the texts came from, empty if there is none.
QString installItalian(QApplication &app);
// Makes the fonts in the program folder's "fonts" (one folder per family) usable where the
// machine lacks the family, so that the screens and the reports look the same on a machine
// without them; returns the families added.
QStringList installFolderFonts();
