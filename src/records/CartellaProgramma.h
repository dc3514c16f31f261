#pragma once
// The program folder: every file the program reads or writes lies in it, so that copying the
// folder moves the whole installation. The returned path ends with '/'.
#include <QString>

QString programFolder();
// Test seam: point the program folder elsewhere (an empty path restores the default).
void setProgramFolder(const QString &folder);
