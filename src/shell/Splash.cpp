/*
 * A modal window titled with the program name and the authorship text.
 */
#include "shell/Splash.h"
#include "shell/Creatore.h"

TfrmSplash::TfrmSplash(QWidget *parent) : SchermataModale(QStringLiteral(" Chiavaro - ") + Creatore::authorship, 661, 467, parent)
{
}
