#pragma once
// Secrets copied to the clipboard do not stay there: the copy tells clipboard managers not to
// keep it, and it is emptied after a while, and when the program ends, if the clipboard still
// holds it (something the user copied since is left alone).
#include <QString>

namespace Appunti {
// Copies the text; returns how many seconds it stays (CHIAVARO_APPUNTI_SECONDI, else 30).
int copySecret(const QString &text);
// Empties the clipboard now if it holds the last secret copied.
void forgetSecret();
}
