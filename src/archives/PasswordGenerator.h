#pragma once
// New passwords and how strong a password is. Passwords come from the system's secure random
// source, hold at least one character of each class asked for and only characters that
// Windows-1252, the archives' code page, holds. The strength is zxcvbn's estimate in bits.
#include <QString>
#include <QStringList>

struct PasswordClasses
{
    bool maiuscole = true;
    bool minuscole = true;
    bool cifre = true;
    bool simboli = true;
    bool escludiSimili = true;  // 0 O 1 l I
};

inline constexpr int kShortestGenerated = 8;
inline constexpr int kLongestGenerated = 120;

// A password of the given length (8 to 120) from the classes asked for; empty when none is.
QString generatePassword(int length, const PasswordClasses &classes);

// The least bits of a "discreta" password: below it a password is "debole".
inline constexpr double kBitsDiscreta = 40;

struct Strength
{
    double bits = 0;
    QString parola;  // "debole", "discreta", "buona", "ottima"
};
// The estimate, with the words (a user name, a holder's name) a password should not lean on.
Strength estimateStrength(const QString &password, const QStringList &userWords = {});
// The estimate as the screens show it under a password: "Robustezza: 57 bit, discreta".
QString rigaRobustezza(const Strength &strength);
