#pragma once
// Secrets copied to the clipboard do not stay there: the copy tells clipboard managers not to
// keep it, and it is emptied after a while, at the lock and when the program ends, if the
// clipboard still holds it (something the user copied since is left alone). A revealed password
// that the user selects reaches the system's selection (the middle-click paste of X): the same
// holds for it.
#include <QString>

#include <functional>

class QLineEdit;

namespace Appunti {
// Copies the text; returns how many seconds it stays (CHIAVARO_APPUNTI_SECONDI, else 30). gone,
// when given, hears when the program is done with the copy (after the wait, at the lock or at
// the end): emptied is true when it emptied the clipboard, false when the clipboard held
// something else by then and was left alone. A later copy takes its place and it hears nothing.
int copySecret(const QString &text, std::function<void(bool emptied)> gone = {});
// Empties the clipboard and the selection now where they hold the last secret put there.
void forgetSecret();
// Watches a password field: what the user selects in it while it is shown in clear leaves the
// selection as a copied secret leaves the clipboard.
void guardSelection(QLineEdit *field);
}
