#pragma once
// Why the system refused a file operation, in the words the program's messages use: Italian,
// whatever the language of the C library.
#include <QString>

// The reason for an errno value, as a clause that follows "Impossibile scrivere il file …: ".
QString systemReason(int errorNumber);
