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

// Test seam: while recording, the command texts are kept instead of being opened.
namespace OpenSeam {
void start();
void stop();
QStringList &opened();
}
