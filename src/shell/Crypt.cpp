/*
 * A running-key cipher. Each character's low byte is XORed with the key's high byte, and that
 * cipher byte with the old key makes the next key. Decrypt can rebuild the same key sequence from
 * the cipher bytes it reads, as long as both sides start from kStartKey. Encrypt writes two hex
 * digits per byte; Decrypt checks every pair before it deciphers any.
 */
#include "shell/Crypt.h"

#include <QList>

namespace {
constexpr quint16 kStartKey = 30817;
constexpr quint16 kMultiplier = 39187;
constexpr quint16 kAddend = 44029;

// Fed the cipher byte, not the plain one, so both directions compute the same next key.
quint16 nextKey(quint8 cipherByte, quint16 key)
{
    // Unsigned arithmetic: the product wraps modulo 2^32, and only its low 16 bits are kept.
    return quint16((quint32(cipherByte) + key) * quint32(kMultiplier) + kAddend);
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}
}

QString Encrypt(const QString &plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    quint16 key = kStartKey;
    for (const QChar ch : plain) {
        // Only the low 8 bits take part, so a character above U+00FF comes back as a different
        // one.
        const auto c = quint8((ch.unicode() & 0xFF) ^ (key >> 8));
        // High nibble first: cipher byte 0x3C becomes "3C".
        out.append(QLatin1Char(digits[c >> 4]));
        out.append(QLatin1Char(digits[c & 0xF]));
        key = nextKey(c, key);
    }
    return out;
}

QString Decrypt(const QString &cipher)
{
    // Integer division drops an odd last character: five characters give two pairs.
    const qsizetype pairs = cipher.size() / 2;
    QList<quint8> bytes(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const int hi = hexValue(cipher.at(2 * i)), lo = hexValue(cipher.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw ConversionError("'" + cipher.mid(2 * i, 2).toStdString() + "' is not a valid hexadecimal value");
        bytes[i] = quint8(hi * 16 + lo);
    }
    QString out(pairs, Qt::Uninitialized);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        // Each result is the byte XOR the key's high byte, so it is at most U+00FF.
        out[i] = QChar(char16_t(bytes[i] ^ (key >> 8)));
        key = nextKey(bytes[i], key);
    }
    return out;
}
