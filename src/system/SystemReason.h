#pragma once
// Why the system refused a file operation, in the words the program's messages use: Italian,
// whatever the language of the C library.
#include <QString>

// The reason for a system error number, as a clause that follows "Impossibile scrivere il file …: ".
// It lives with the system's calls, in System.cpp.
QString systemReason(int errorNumber);
