#include "text/TextHelpers.h"

#include <array>

namespace {
// Code points of the bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined (those
// bytes read back as the C1 control of the same value).
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte that holds the character; 0 for none (the byte 0 holds only U+0000).
char holding(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return char(0x80 + i);
    return 0;
}

char encodeOne(char16_t c)
{
    const char byte = holding(c);
    return byte != 0 || c == 0 ? byte : '?';
}

// Calls one(character, whole) for each character of the text, a pair of surrogates being one.
template <class One> void eachCharacter(QStringView text, One one)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            one(char16_t(0xFFFF), text.sliced(i, 2));  // outside the BMP: never held
            ++i;
        } else {
            one(c.unicode(), text.sliced(i, 1));
        }
    }
}
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

QString trimBlanks(const QString &text)
{
    const QStringView kept = trimBlanks(QStringView(text));
    return kept.size() == text.size() ? text : kept.toString();
}

QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString lowerAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendWindows1252(out, text);
    return out;
}

void appendWindows1252(QByteArray &out, QStringView text)
{
    // A character outside the BMP is one character for the user: one '?'.
    eachCharacter(text, [&out](char16_t c, QStringView) { out.append(encodeOne(c)); });
}

QString fitWindows1252(const QString &text, QChar replacement)
{
    QString out;
    out.reserve(text.size());
    eachCharacter(text, [&](char16_t c, QStringView whole) {
        if (holding(c) != 0 || c == 0)
            out.append(whole);
        else
            out.append(replacement);
    });
    return out;
}

QString fromWindows1252(const char *bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

bool onlyDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
