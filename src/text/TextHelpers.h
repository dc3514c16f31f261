#pragma once
// Text helpers shared by every screen and record format: blank trimming, ASCII-only casing and
// the Windows-1252 code page that every stored text uses, on every platform.
#include <QByteArray>
#include <QString>

// Removes every leading and trailing character whose code is 32 or below.
QString trimBlanks(const QString &text);
QStringView trimBlanks(QStringView text);
// Changes only the ASCII letters; accented letters keep their case.
QString upperAscii(const QString &text);
QString lowerAscii(const QString &text);
// One byte per character; a character Windows-1252 cannot hold becomes '?'.
QByteArray toWindows1252(const QString &text);
// The same, appended to bytes being built (a large export is encoded in one pass).
void appendWindows1252(QByteArray &out, QStringView text);
// The text with each character that Windows-1252 cannot hold replaced by replacement (a
// character outside the BMP is one character): it is stored and read back as it stands.
QString fitWindows1252(const QString &text, QChar replacement);
QString fromWindows1252(const char *bytes, qsizetype length);
inline QString fromWindows1252(const QByteArray &bytes) { return fromWindows1252(bytes.constData(), bytes.size()); }
// True for the empty text and for a text made only of the digits 0-9.
bool onlyDigits(const QString &text);
