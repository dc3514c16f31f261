/*
 * Checksum tests for tax codes, VAT numbers, IBANs and card numbers, plus the VAT office and card
 * kind lookups. The Controlla functions take the text exactly as given, while each Esito function
 * first trims surrounding blanks, answers Vuoto when nothing is left, and then relies on them:
 * EsitoIban goes through ControllaIban to ModuloIban and ConvertiLettere, EsitoCarta through
 * TipoCarta to ControllaCarta and kindOf. All tables are constants and no function keeps state
 * between calls, so the calls need no particular order.
 */
#include "validators/Checks.h"

#include "text/TextHelpers.h"

#include <QList>
#include <array>

namespace {
// Codice fiscale tables, indexed by the characters '0'..'Z'; the seven punctuation characters
// between '9' and 'A' count 0.
constexpr char16_t kFirst = u'0';
// Both tables hold kLast - kFirst + 1 = 43 entries, one per character code from '0' to 'Z'; a
// character c reads entry c - kFirst, so '5' reads entry 5 and 'A' entry 17.
constexpr char16_t kLast = u'Z';
constexpr std::array<int, kLast - kFirst + 1> kOdd = {1, 0,  5,  7,  9,  13, 15, 17, 19, 21,  // 0-9
                                                      0, 0,  0,  0,  0,  0,  0,               // : ; < = > ? @
                                                      1, 0,  5,  7,  9,  13, 15, 17, 19, 21,
                                                      2, 4,  18, 20, 11, 3,  6,            // A-Q
                                                      8, 12, 14, 16, 10, 22, 25, 24, 23};  // R-Z
// Read for characters at odd indexes, kOdd for those at even ones.
constexpr std::array<int, kLast - kFirst + 1> kEven = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  0,  0,  0,  0,  0,
                                                       0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// VAT offices "001".."102"; the offices "120" and "121" carry the names of "101" and "102".
constexpr std::array<const char16_t *, 102> kOffices = {u"Torino",
                                                        u"Vercelli",
                                                        u"Novara",
                                                        u"Cuneo",
                                                        u"Asti",
                                                        u"Alessandria",
                                                        u"Aosta",
                                                        u"Imperia",
                                                        u"Savona",
                                                        u"Genova 1",
                                                        u"La Spezia",
                                                        u"Varese",
                                                        u"Como",
                                                        u"Sondrio",
                                                        u"Milano 1",
                                                        u"Bergamo",
                                                        u"Brescia 1",
                                                        u"Pavia",
                                                        u"Cremona",
                                                        u"Mantova",
                                                        u"Bolzano",
                                                        u"Trento",
                                                        u"Verona",
                                                        u"Vicenza",
                                                        u"Belluno",
                                                        u"Treviso",
                                                        u"Venezia",
                                                        u"Padova",
                                                        u"Rovigo",
                                                        u"Udine",
                                                        u"Gorizia",
                                                        u"Trieste",
                                                        u"Piacenza",
                                                        u"Parma",
                                                        u"Reggio Emilia",
                                                        u"Modena",
                                                        u"Bologna 1",
                                                        u"Ferrara",
                                                        u"Ravenna",
                                                        u"Forlì",
                                                        u"Pesaro",
                                                        u"Ancona",
                                                        u"Macerata",
                                                        u"Ascoli Piceno",
                                                        u"Massa Carrara",
                                                        u"Lucca",
                                                        u"Pistoia",
                                                        u"Firenze 1",
                                                        u"Livorno",
                                                        u"Pisa",
                                                        u"Arezzo",
                                                        u"Siena",
                                                        u"Grosseto",
                                                        u"Perugia",
                                                        u"Terni",
                                                        u"Viterbo",
                                                        u"Rieti",
                                                        u"Roma 1",
                                                        u"Latina",
                                                        u"Frosinone",
                                                        u"Caserta",
                                                        u"Benevento",
                                                        u"Napoli 1",
                                                        u"Avellino",
                                                        u"Salerno",
                                                        u"Aquila",
                                                        u"Teramo",
                                                        u"Pescara",
                                                        u"Chieti",
                                                        u"Campobasso",
                                                        u"Foggia",
                                                        u"Bari",
                                                        u"Taranto",
                                                        u"Brindisi",
                                                        u"Lecce",
                                                        u"Potenza",
                                                        u"Matera",
                                                        u"Cosenza",
                                                        u"Catanzaro",
                                                        u"Reggio Calabria",
                                                        u"Trapani",
                                                        u"Palermo",
                                                        u"Messina",
                                                        u"Agrigento",
                                                        u"Caltanissetta",
                                                        u"Enna",
                                                        u"Catania",
                                                        u"Ragusa",
                                                        u"Siracusa",
                                                        u"Sassari",
                                                        u"Nuoro",
                                                        u"Cagliari",
                                                        u"Pordenone",
                                                        u"Isernia",
                                                        u"Oristano",
                                                        u"Monza (Milano 2)",
                                                        u"Prato (Firenze 2)",
                                                        u"Brescia 2",
                                                        u"Chiavari (Genova 2)",
                                                        u"Roma 2",
                                                        u"Bologna 2",
                                                        u"Napoli 2"};

// Meaningful only for '0'..'9': every caller has checked the character first, since a letter would
// give a value above 9.
int digit(QChar c) { return c.unicode() - u'0'; }
}

bool ControllaCodFisc(const QString &code)
{
    // A lowercase letter lies above 'Z' and fails the range test below, so a lowercase code is
    // false here; EsitoCodFisc passes its text through upperAscii first.
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const char16_t c = code.at(i).unicode();
        if (c < kFirst || c > kLast)
            return false;
        // Positions count from 1: the odd ones are the even indexes.
        sum += (i % 2 == 0 ? kOdd : kEven)[c - kFirst];
    }
    // The 16th character is compared but never range-checked: a sum of 53 gives 53 % 26 = 1, so
    // only 'B' passes.
    return code.at(15) == QChar(u'A' + sum % 26);
}

bool ControllaPartitaIva(const QString &number)
{
    // Length and digits are checked before any digit() call, so every character read below is
    // '0'..'9'.
    if (number.size() != 11 || !onlyDigits(number))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = digit(number.at(i));
        // Even indexes count as they are; odd ones are doubled and their two digits added, so 7
        // gives 14 and counts 1 + 4 = 5.
        sum += i % 2 == 0 ? d : (2 * d) / 10 + (2 * d) % 10;
    }
    // The outer % 10 turns a sum ending in 0 into check digit 0 instead of 10; a sum of 43 needs
    // 7.
    return digit(number.at(10)) == (10 - sum % 10) % 10;
}

// Only the uppercase ASCII letters are replaced, each by two digits; any other character is copied
// as it is, so "IT60" becomes "182960".
QString ConvertiLettere(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c >= u'A' && c <= u'Z')
            out += QString::number(c.unicode() - u'A' + 10);
        else
            out += c;
    }
    return out;
}

int ModuloIban(const QString &iban)
{
    QString text = upperAscii(iban);
    // The first "IBAN" found anywhere is removed; a later occurrence stays and fails the digit
    // test.
    const qsizetype prefix = text.indexOf(QLatin1String("IBAN"));
    if (prefix >= 0)
        text.remove(prefix, 4);
    // The four leading characters move to the end before conversion: "IT60X..." is read as
    // "X...IT60" and then as "33...182960".
    text = ConvertiLettere(text.mid(4) + text.left(4));
    // Anything but digits after conversion gives 0, never 1, so ControllaIban answers false.
    if (!onlyDigits(text))
        return 0;
    // The running remainder is carried in front of the next digits; a piece never exceeds
    // nine digits, so it always fits an int.
    int remainder = 0;
    for (qsizetype position = 0; position < text.size();) {
        // The first piece takes nine new digits; later ones put the previous remainder in front,
        // so a remainder of 42 leaves room for 7 new digits and one of 5 for 8.
        const QString carried = position == 0 ? QString() : QString::number(remainder);
        const qsizetype take = 9 - carried.size();
        remainder = (carried + text.mid(position, take)).toInt() % 97;
        position += take;
    }
    return remainder;
}

// Blanks are removed only here; ModuloIban would meet a blank as a non-digit and answer 0.
bool ControllaIban(const QString &iban) { return ModuloIban(QString(iban).remove(u' ')) == 1; }

int ControllaCarta(const QString &number)
{
    QList<int> digits;
    // The 20-character limit counts every character, blanks and dashes included, before the digits
    // are picked out.
    for (const QChar c : number.left(20))
        if (c >= u'0' && c <= u'9')
            digits.append(digit(c));
    if (digits.isEmpty())
        return 0;
    int sum = 0;
    bool doubled = true;
    // The last kept digit is the check digit; from the one before it leftwards every other digit
    // is doubled, and a doubled value above 9 loses 9 (8 doubled is 16 and counts 7).
    for (qsizetype i = digits.size() - 2; i >= 0; --i, doubled = !doubled) {
        const int value = doubled ? 2 * digits[i] : digits[i];
        sum += value > 9 ? value - 9 : value;
    }
    // Digits 4, 2 sum to 8 and the check needs (10 - 8) % 10 = 2, which matches, so the code is 4
    // - 2 = 2, Visa in kindOf; first digits 3, 5 and 6 give 1, 3 and 4.
    return digits.last() == (10 - sum % 10) % 10 ? digits.first() - 2 : 0;
}

bool SoloCifre(const QString &text) { return onlyDigits(text); }

QString UfficioIva(const QString &code)
{
    // "000" passes this test and is turned away by the range check below.
    if (code.size() != 3 || !onlyDigits(code))
        return {};
    int number = code.toInt();
    // 120 and 121 become 101 and 102, the last two entries.
    if (number == 120 || number == 121)
        number -= 19;
    if (number < 1 || number > int(kOffices.size()))
        return {};
    // Codes count from 1 and the array from 0: "001" reads entry 0.
    return QString::fromUtf16(kOffices[number - 1]);
}

namespace {
// The kind of a card whose type code is 1, by its first two characters; empty when unknown.
QString kindOfCode1(const QString &prefix)
{
    // The lists are searched in order and no prefix appears in two of them, so "37" gives American
    // Express and "39" an empty text.
    static const QList<std::pair<QStringList, QString>> kinds = {
        {{QStringLiteral("30"), QStringLiteral("36"), QStringLiteral("38")},
         QStringLiteral("Diner's Club / Carte Blanche")},
        {{QStringLiteral("34"), QStringLiteral("37")}, QStringLiteral("American Express")},
        {{QStringLiteral("31"), QStringLiteral("33"), QStringLiteral("35")}, QStringLiteral("JCB")},
    };
    for (const auto &[prefixes, kind] : kinds)
        if (prefixes.contains(prefix))
            return kind;
    return {};
}

// Codes 2 to 4 name a kind whatever the digits; code 1 also needs a known two-character prefix; 0,
// negative codes and codes above 4 give empty.
QString kindOf(int code, const QString &number)
{
    switch (code) {
    case 1: return kindOfCode1(number.left(2));
    case 2: return QStringLiteral("Visa");
    case 3: return QStringLiteral("MasterCard");
    case 4: return QStringLiteral("Discover");
    default: return {};
    }
}
}

// The type code comes from the raw text and the prefix from the trimmed one, so leading blanks do
// not shift the two characters kindOfCode1 compares.
QString TipoCarta(const QString &number) { return kindOf(ControllaCarta(number), trimBlanks(number)); }

Esito EsitoCodFisc(const QString &text)
{
    const QString code = trimBlanks(text);
    if (code.isEmpty())
        return Esito::Vuoto;
    // Digits only are a firm's code: its partita IVA.
    if (SoloCifre(code))
        return EsitoPartitaIva(code);
    // Reached only when the code holds a non-digit; it goes through upperAscii before
    // ControllaCodFisc, whose range test rejects characters above 'Z'.
    return code.size() == 16 && ControllaCodFisc(upperAscii(code)) ? Esito::Valido : Esito::Errato;
}

Esito EsitoPartitaIva(const QString &text)
{
    const QString number = trimBlanks(text);
    if (number.isEmpty())
        return Esito::Vuoto;
    return number.size() == 11 && ControllaPartitaIva(number) ? Esito::Valido : Esito::Errato;
}

Esito EsitoIban(const QString &text)
{
    const QString iban = trimBlanks(text);
    if (iban.isEmpty())
        return Esito::Vuoto;
    // The 27 counts inner blanks too, which ControllaIban removes only afterwards, so a spaced
    // text is measured longer than the code it carries.
    return iban.size() == 27 && ControllaIban(iban) ? Esito::Valido : Esito::Errato;
}

Esito EsitoCarta(const QString &text)
{
    if (trimBlanks(text).isEmpty())
        return Esito::Vuoto;
    // Valido means the Luhn test passed and kindOf named the card; a passing number of no known
    // kind is Errato.
    return TipoCarta(text).isEmpty() ? Esito::Errato : Esito::Valido;
}
