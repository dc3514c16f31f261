#pragma once
// The texts of a record's three attachments: the file names and their descriptions, as the
// editors keep them and the attachments screen edits them.
#include <QString>
#include <array>

struct AttachmentTexts
{
    std::array<QString, 3> files;
    std::array<QString, 3> descriptions;
};
