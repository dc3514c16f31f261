#pragma once
// The names of new password archives, whether made empty or imported: the archive's file is
// the name with ".vlt" in the program folder, so the name must be one that every system the
// folder may be copied to can hold, and not one already used.
#include "records/FileRecord.h"

class ProgramFolder;

#include <QString>

// False when typed text holds a character that no archive name may hold.
bool typedArchiveNameAllowed(const QString &text);
// The warning for a name (blanks around it left out) that cannot be used, an empty text when
// it can.
QString archiveNameRefusal(const ProgramFolder &folder, const QString &name);
// The text with every character no archive name may hold left out: a name to propose.
QString archiveNameFrom(QString text);
