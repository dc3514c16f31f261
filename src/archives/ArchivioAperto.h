#pragma once
// The password archive open in the editor: its file and the name shown over it. The session
// keeps it; the editor is handed it and reads it each time it is shown.
#include <QString>

struct ArchivioAperto
{
    QString path;
    QString name;
};
