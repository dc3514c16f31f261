#pragma once
// The program folder a screen works in. The composition root hands it to each long-lived window
// it makes (handFolder); every other screen finds it through the window it was opened from, up
// its chain of owners. Nothing process-wide: two windows may work in two folders.
class ProgramFolder;
class QWidget;

// Gives screen, and every screen opened from it, folder to work in.
void handFolder(QWidget *screen, ProgramFolder &folder);
// The folder the screen or the first of its owners was handed; a screen opened from none is a
// fault of the program (std::logic_error).
ProgramFolder &folderOf(const QWidget *screen);
