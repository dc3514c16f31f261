#pragma once
// A program folder copied by another user, or unpacked from an archive, can leave the files that
// hold the user's secrets readable by everyone on the computer. At start, once the folder is the
// program's, the program's own files and folders there are made its owner's only again: the
// archives, the contacts book, the key file and the credentials file, the settings, the
// conversion journal, and the daily copies and attachments folders with their files. Nothing
// else in the folder is touched (the program itself, its manual, its libraries), a link is never
// followed, and what cannot be changed (a read-only stick, a file of another user) stays as it
// is: the program works on.
#include <QStringList>

class ProgramFolder;

namespace PermessiCartella {
// Makes the files and folders owner-only where the group or others may reach them; returns what
// could not be changed, one "name: reason" each, for the diagnosis report.
QStringList keepToOwner(const ProgramFolder &program);
}
