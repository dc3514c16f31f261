#pragma once
// Hands a document path, web address or mailto address to the desktop, which opens it with
// its registered program. The outcome is not examined and nothing is reported.
#include <QString>
#include <QStringList>

class TMisc
{
public:
    static void Open(const QString &commandText);
};

// Starts the user's mail program with a new message to the address (trimmed); an empty
// address still opens a message with no recipient.
void openMailProgram(const QString &address);

// Test seam: while recording, the command texts are kept instead of being opened.
namespace OpenSeam {
void start();
void stop();
QStringList &opened();
}
