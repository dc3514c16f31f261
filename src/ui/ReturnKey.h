#pragma once
// Return and Enter press the push button that has the focus, on every screen, as Space does:
// what desktop users expect of an "OK" they have tabbed to.
class QCoreApplication;

// Installs the rule once for the whole program.
void returnPressesFocusedButtons(QCoreApplication *application);
