/*
 * Data-driven QtTest cases for the plain validation functions of Checks.h, with no window
 * involved. Each *_data slot lists rows of input and expected result, and the slot of the same
 * name fetches one row and compares a single call against it. The rows cover valid inputs,
 * one-character changes that must fail, wrong lengths, characters outside the accepted sets and
 * empty text, and several rows pin behaviour that differs between the raw checks and the Esito
 * verdicts used beside a contact's codes.
 */
#include "validators/Checks.h"

#include <QTest>
#include <map>

class TestControlli : public QObject
{
    Q_OBJECT
private slots:
    // ControllaCodFisc does no case folding: lower case fails here, while the Esito verdict and
    // the checker window accept the same code.
    void codiceFiscale_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::newRow("man") << "RSSMRA85T10A562S" << true;
        QTest::newRow("woman") << "BNCGNN70A41H501V" << true;
        QTest::newRow("born abroad") << "BNCLRA65P47Z404U" << true;
        QTest::newRow("another") << "MRTMTT91D08F205J" << true;
        QTest::newRow("homonym letters") << "LNZGPP1M01H50VLW" << true;
        QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << false;
        QTest::newRow("two characters swapped") << "SRSMRA85T10A562S" << false;
        QTest::newRow("lower case is not upper-cased here") << "rssmra85t10a562s" << false;
        QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
        QTest::newRow("17 characters") << "RSSMRA85T10A562SS" << false;
        QTest::newRow("empty") << "" << false;
        // Punctuation between '9' and 'A' counts 0; characters outside '0'..'Z' are refused.
        QTest::newRow("colon counts 0") << "RSSMRA85T10A56:N" << true;
        QTest::newRow("at sign counts 0") << "RSSMRA85T10A56@N" << true;
        // In ASCII '#' lies below '0' and '[' just after 'Z', so both fall outside '0'..'Z', while
        // ':' and '@' lie between '9' and 'A'.
        QTest::newRow("below 0") << "RSSMRA85T10A56#N" << false;
        QTest::newRow("just above Z") << "RSSMRA85T10A56[N" << false;
        // An accented capital is outside '0'..'Z' and is refused like any other such character.
        QTest::newRow("accented letter") << QStringLiteral("RSSMRA85T10A56ÈN") << false;
        QTest::newRow("lower-case letter inside") << "RSSMRa85T10A562S" << false;
    }
    void codiceFiscale()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(ControllaCodFisc(code), valid);
    }

    void partitaIva_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("eleven zeros") << "00000000000" << true;
        // The office code is the eighth to tenth digit: 1234567|096|7 and 1234567|120|5, which the
        // checker window names through UfficioIva.
        QTest::newRow("office 096") << "12345670967" << true;
        QTest::newRow("office 120") << "12345671205" << true;
        QTest::newRow("check digit 7") << "01234567897" << true;
        QTest::newRow("real firm") << "00743110157" << true;
        QTest::newRow("check digit off by one") << "12345670968" << false;
        // Under the partita IVA rule the digits in even places are doubled (minus 9 above 9):
        // 1234567096 sums 25+18=43, check digit 7; swapping to 2134567096 sums 26+16=42, check 8,
        // so a trailing 7 fails.
        QTest::newRow("doubling not applied to odd positions") << "21345670967" << false;
        QTest::newRow("ten digits") << "1234567096" << false;
        QTest::newRow("twelve digits") << "123456709670" << false;
        QTest::newRow("letter") << "1234567096A" << false;
        QTest::newRow("blank") << "12345 70967" << false;
        // Full-width digits count as digits to Unicode but are refused, so only '0'..'9' are
        // accepted.
        QTest::newRow("full-width digits") << QStringLiteral("１２３４５６７０９６７") << false;
        QTest::newRow("empty") << "" << false;
    }
    void partitaIva()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(ControllaPartitaIva(number), valid);
    }

    // Codes 120 and 121 give the same names as 101 and 102; codes with no office, fewer than three
    // characters or non-digits give an empty name.
    void office_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "001"
                               << "Torino";
        QTest::newRow("accented") << "040" << QStringLiteral("Forlì");
        QTest::newRow("Monza") << "096"
                               << "Monza (Milano 2)";
        QTest::newRow("Chiavari") << "099"
                                  << "Chiavari (Genova 2)";
        QTest::newRow("101") << "101"
                             << "Bologna 2";
        QTest::newRow("102") << "102"
                             << "Napoli 2";
        QTest::newRow("120 as 101") << "120"
                                    << "Bologna 2";
        QTest::newRow("121 as 102") << "121"
                                    << "Napoli 2";
        QTest::newRow("000") << "000"
                             << "";
        QTest::newRow("103") << "103"
                             << "";
        QTest::newRow("110") << "110"
                             << "";
        QTest::newRow("122") << "122"
                             << "";
        QTest::newRow("two digits") << "96"
                                    << "";
        QTest::newRow("not digits") << "0A1"
                                    << "";
    }
    void office()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(UfficioIva(code), name);
    }

    // Scans every three-digit code and expects exactly 001..102 plus 120 and 121 to have a name,
    // 104 codes in all, so any gap or extra entry in the table fails.
    void officeCodesInTheTable()
    {
        QStringList named;
        for (int i = 0; i < 1000; ++i) {
            // Zero-padded to width three in base ten, so 7 becomes "007".
            const QString code = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            if (!UfficioIva(code).isEmpty())
                named << code;
        }
        QStringList expected;
        for (int i = 1; i <= 102; ++i)
            expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        expected << "120"
                 << "121";
        QCOMPARE(named, expected);
    }

    // Valid rows expect a remainder of 1, as the IBAN standard requires; rows with blanks,
    // punctuation, accented letters or no text expect ModuloIban to give 0.
    void iban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("remainder");  // ModuloIban of the text as given
        QTest::newRow("Italian") << "IT60X0542811101000000123456" << true << 1;
        QTest::newRow("Italian 2") << "IT51X0300203280000400162854" << true << 1;
        QTest::newRow("Italian 3") << "IT13A0306909606100000063448" << true << 1;
        QTest::newRow("lower case") << "it60x0542811101000000123456" << true << 1;
        // ControllaIban accepts 22 characters, while the IBAN checker window asks for 27 and
        // refuses this same code.
        QTest::newRow("British, 22 characters") << "GB82WEST12345698765432" << true << 1;
        QTest::newRow("German") << "DE89370400440532013000" << true << 1;
        QTest::newRow("IBAN prefix") << "IBANIT60X0542811101000000123456" << true << 1;
        QTest::newRow("IBAN prefix, 23 characters after it") << "IBANIT77X054281110100000012" << true << 1;
        // ControllaIban accepts blanks inside, yet ModuloIban gives 0 for this text and the Esito
        // verdict below calls it Errato.
        QTest::newRow("blanks inside") << "IT60 X054 2811 1010 0000 0123 456" << true << 0;
        QTest::newRow("check digits off by one") << "IT61X0542811101000000123456" << false << 2;
        // With the first four characters moved to the end, the last digit sits six places from the
        // end, so adding 1 adds 10^6 ≡ 27 (mod 97): 1+27=28; raising the check digits by 1 gives
        // 2.
        QTest::newRow("last digit changed") << "IT60X0542811101000000123457" << false << 28;
        QTest::newRow("punctuation") << "IT60X05428111010000001234-6" << false << 0;
        QTest::newRow("accented letter") << QStringLiteral("IT60X0542811101000000123456È") << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void iban()
    {
        QFETCH(QString, iban);
        QFETCH(bool, valid);
        QFETCH(int, remainder);
        QCOMPARE(ControllaIban(iban), valid);
        QCOMPARE(ModuloIban(iban), remainder);
    }

    // Long numbers taken by nine-digit pieces must give the true remainder.
    void remainderOfLongNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("remainder");
        QTest::newRow("34 digits") << "1234567890123456789012345678901234" << 56;
        // 26 nines is 10^26−1; 10^2 ≡ 3, so 10^26 ≡ 3^13 ≡ 31 (mod 97), and the remainder is 30.
        QTest::newRow("26 nines") << "99999999999999999999999999" << 30;
        QTest::newRow("zeros") << "0000" << 0;
        // The text "IBAN" is dropped even at the end, not only as a prefix.
        QTest::newRow("IBAN anywhere") << "IT60X0542811101000000123456IBAN" << 1;
    }
    void remainderOfLongNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, remainder);
        QCOMPARE(ModuloIban(text), remainder);
    }

    void letters()
    {
        // Each letter becomes its place plus 9: I→18, T→29, X→33, with digits kept, so "IT60X"
        // gives "18" "29" "60" "33".
        QCOMPARE(ConvertiLettere(QStringLiteral("IT60X")), QStringLiteral("18296033"));
        // A→10 and Z→35, while '-', lower-case letters and digits pass through unchanged.
        QCOMPARE(ConvertiLettere(QStringLiteral("AZ-a9")), QStringLiteral("1035-a9"));
    }

    // The expected code is compared as a plain int; blanks and dashes are skipped, and only the
    // first 20 characters are read.
    void carta_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("code");
        QTest::newRow("Visa") << "4111111111111111" << 2;
        QTest::newRow("MasterCard") << "5555555555554444" << 3;
        QTest::newRow("Discover") << "6011111111111117" << 4;
        QTest::newRow("American Express") << "378282246310005" << 1;
        QTest::newRow("Diners") << "36227206271667" << 1;
        QTest::newRow("JCB") << "3530111333300000" << 1;
        // Only the last digit differs from the valid Visa row; that digit is not doubled under
        // Luhn, so the sum moves by 1 and is no longer a multiple of 10.
        QTest::newRow("Luhn fails") << "4111111111111112" << 0;
        QTest::newRow("first digit 2") << "222222222222228" << 0;
        QTest::newRow("first digit 1") << "1000000000000008" << -1;
        QTest::newRow("first digit 7") << "700000000000003" << 5;
        QTest::newRow("first digit 9") << "900000000000001" << 7;
        QTest::newRow("single 0") << "0" << -2;
        QTest::newRow("single 5") << "5" << 0;
        QTest::newRow("no digit") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks skipped") << "4111 1111 1111 1111" << 2;
        QTest::newRow("dashes skipped") << "5555-5555-5555-4444" << 3;
        // Of 25 digits only the first 20, 4 followed by eighteen zeros and a 2, are read: Luhn
        // doubles the 4 to 8, and 8+2=10 passes.
        QTest::newRow("digits after the 20th ignored") << "4000000000000000000212345" << 2;
        // The 5 is the 21st character though only the 17th digit, so the limit counts characters
        // and the 5 is ignored.
        QTest::newRow("20 characters, not 20 digits") << "4111111111111111    5" << 2;
    }
    void carta()
    {
        QFETCH(QString, number);
        QFETCH(int, code);
        QCOMPARE(ControllaCarta(number), code);
    }

    void soloCifre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // Empty text counts as all digits, so SoloCifre alone does not reject empty input.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digits") << "0123456789" << true;
        QTest::newRow("letter") << "1234567890A" << false;
        QTest::newRow("blank") << "12 34" << false;
        QTest::newRow("full-width") << QStringLiteral("１２") << false;
    }
    void soloCifre()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(SoloCifre(text), digits);
    }

    // The verdict beside a contact's code follows the checker windows: blanks around do not
    // count, a codice fiscale of digits is a firm's partita IVA, a card of no known kind is wrong.
    void esiti_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("esito");
        // Verdicts are carried as ints in the data column and compared as ints in esiti().
        const int vuoto = int(Esito::Vuoto), valido = int(Esito::Valido), errato = int(Esito::Errato);
        QTest::newRow("cf empty") << "cf"
                                  << "  " << vuoto;
        QTest::newRow("cf valid, blanks around") << "cf"
                                                 << " RSSMRA85T10A562S " << valido;
        QTest::newRow("cf lower case") << "cf"
                                       << "rssmra85t10a562s" << valido;
        QTest::newRow("cf wrong check letter") << "cf"
                                               << "RSSMRA85T10A562T" << errato;
        QTest::newRow("cf too short") << "cf"
                                      << "RSSMRA85T10A562" << errato;
        QTest::newRow("cf a firm's number") << "cf"
                                            << "00743110157" << valido;
        QTest::newRow("cf a firm's wrong number") << "cf"
                                                  << "00743110158" << errato;
        QTest::newRow("piva blanks around") << "piva"
                                            << " 00743110157 " << valido;
        QTest::newRow("piva real firm") << "piva"
                                        << "00743110157" << valido;
        QTest::newRow("piva ten digits") << "piva"
                                         << "0074311015" << errato;
        QTest::newRow("piva empty") << "piva"
                                    << "" << vuoto;
        QTest::newRow("iban valid") << "iban"
                                    << "IT60X0542811101000000123456" << valido;
        QTest::newRow("iban changed") << "iban"
                                      << "IT60X0542811101000000123457" << errato;
        // The same text that ControllaIban accepts is judged Errato as a verdict.
        QTest::newRow("iban with blanks inside") << "iban"
                                                 << "IT60 X054 2811 1010 0000 0123 456" << errato;
        QTest::newRow("card Visa") << "card"
                                   << "4111111111111111" << valido;
        QTest::newRow("card Luhn fails") << "card"
                                         << "4111111111111112" << errato;
        QTest::newRow("card empty") << "card"
                                    << " " << vuoto;
    }
    void esiti()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, esito);
        // Maps each kind name to its verdict function; at() throws std::out_of_range for a name
        // not in the map, and only these four are used by the rows.
        const std::map<QString, Esito (*)(const QString &)> checks{
            {"cf", EsitoCodFisc}, {"piva", EsitoPartitaIva}, {"iban", EsitoIban}, {"card", EsitoCarta}};
        QCOMPARE(int(checks.at(kind)(text)), esito);
    }
};

// No widgets are created here, so a GUI-less QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestControlli)
#include "tst_Controlli.moc"
