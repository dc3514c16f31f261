#pragma once
// The byte-wise running-key cipher of the stored access password, written as hexadecimal text.
#include <QString>
#include <stdexcept>

class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Each character contributes the low 8 bits of its code; the result has two upper-case hex
// digits per character.
QString Encrypt(const QString &plain);
// Reads the pairs (either case; an odd last character is ignored). Throws ConversionError,
// before producing anything, when a pair is not two hexadecimal digits.
QString Decrypt(const QString &cipher);
