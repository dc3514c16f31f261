/*
 * Builds passwords from the character classes asked for and rates how strong a password is.
 * generatePassword draws from the system's secure random source: one character from each chosen
 * set, the rest from all chosen sets together, then a shuffle so those first picks can land
 * anywhere. estimateStrength passes the password and a null-terminated list of the user's words,
 * as UTF-8, to zxcvbn. zxcvbn's entry point is looked up in its library only once, and its bits
 * are turned into one of four words.
 */
#include "archives/PasswordGenerator.h"

#include <QLibrary>
#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>
#include <vector>
#include <zxcvbn.h>

namespace {
const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kDigits = QStringLiteral("0123456789");
const QString kSymbols = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
const QString kLookAlikes = QStringLiteral("0O1lI");

QString without(QString set, bool lookAlikes)
{
    if (lookAlikes)
        for (const QChar c : kLookAlikes)
            set.remove(c);
    return set;
}
}

QString generatePassword(int length, const PasswordClasses &classes)
{
    std::vector<QString> sets;
    for (const auto &[wanted, set] : {std::pair{classes.maiuscole, kUpper}, std::pair{classes.minuscole, kLower},
                                      std::pair{classes.cifre, kDigits}, std::pair{classes.simboli, kSymbols}})
        if (wanted)
            sets.push_back(without(set, classes.escludiSimili));
    if (sets.empty())
        return {};
    // At most four sets give one character each, so after the clamp (4 becomes 8, 500 becomes 120)
    // those first picks never exceed the length.
    length = std::clamp(length, kShortestGenerated, kLongestGenerated);
    QRandomGenerator *random = QRandomGenerator::system();
    const auto from = [random](const QString &set) { return set.at(int(random->bounded(quint32(set.size())))); };
    // The filler draws from the joined sets, so a larger class weighs more: with all four classes
    // and no look-alikes removed, a filler character is a digit 10 times in 94.
    QString all;
    for (const QString &set : sets)
        all += set;
    // One of each class first, the rest from all of them, then shuffled.
    QString password;
    for (const QString &set : sets)
        password += from(set);
    while (password.size() < length)
        password += from(all);
    // Fisher–Yates shuffle: each position, from the end, swaps with one chosen among itself and
    // those before it, so the guaranteed characters do not stay at the front.
    for (qsizetype i = password.size() - 1; i > 0; --i)
        std::swap(password[i], password[qsizetype(random->bounded(quint32(i + 1)))]);
    return password;
}

namespace {
// zxcvbn's estimate, from the library loaded when a password is first rated (the program folder
// carries it beside Qt's libraries).
double zxcvbnBits(const char *password, const char **dictionary)
{
    using Match = decltype(&ZxcvbnMatch);
    // Resolved once, on the first call; if the library or its symbol is missing, match stays null
    // and every later call throws.
    static const Match match = [] {
        QLibrary library(QStringLiteral("zxcvbn"), 0);
        return reinterpret_cast<Match>(library.resolve("ZxcvbnMatch"));
    }();
    if (!match)
        throw std::runtime_error("Attenzione: la libreria che stima la robustezza delle password (libzxcvbn) "
                                 "non è disponibile. Reinstallare il programma.");
    return match(password, dictionary, nullptr);
}
}

Strength estimateStrength(const QString &password, const QStringList &userWords)
{
    // The encoded words are kept here so that the pointers in dictionary stay valid through the
    // call; words that are blank once trimmed are left out.
    std::vector<QByteArray> words;
    for (const QString &word : userWords)
        if (!word.trimmed().isEmpty())
            words.push_back(word.trimmed().toUtf8());
    std::vector<const char *> dictionary;
    dictionary.reserve(words.size() + 1);
    for (const QByteArray &word : words)
        dictionary.push_back(word.constData());
    // The null pointer ends the list for zxcvbn.
    dictionary.push_back(nullptr);
    const double bits = zxcvbnBits(password.toUtf8().constData(), dictionary.data());
    // For example, 57 bits is at least kBitsDiscreta (40) and below 65, so it is "discreta"; 100
    // bits or more is "ottima".
    const QString word = bits < kBitsDiscreta ? QStringLiteral("debole")
                         : bits < 65          ? QStringLiteral("discreta")
                         : bits < 100         ? QStringLiteral("buona")
                                              : QStringLiteral("ottima");
    return {bits, word};
}

QString rigaRobustezza(const Strength &strength)
{
    // Bits are rounded to a whole number, so 56.6 shows as 57.
    return QStringLiteral("Robustezza: %1 bit, %2").arg(qRound(strength.bits)).arg(strength.parola);
}
