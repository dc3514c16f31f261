/*
 * Pins down the hex cipher made by Encrypt and read back by Decrypt. It covers fixed texts with
 * their exact cipher, a round trip over all 256 Latin-1 codes, how one changed character alters
 * every later pair, and the handling of an odd last character, characters above U+00FF and non-hex
 * pairs. Each character becomes two upper-case hex digits, and a state carried from one character
 * to the next makes each pair depend on what came before it.
 */
#include "shell/Crypt.h"

#include <QRegularExpression>
#include <QTest>

class TestCrypt : public QObject
{
    Q_OBJECT
private slots:
    // Cipher texts worked out by hand from the start key 30817, multiplier 39187, addend 44029.
    void knownTexts_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("cipher");
        // An empty text gives an empty cipher, and the reverse.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one letter") << "A"
                                    << "39";
        // Fourteen letters give twenty-eight hex digits, two for each character.
        QTest::newRow("first-access password") << "COBALTOGIRASOL"
                                               << "3B945DBFAF5A8CEB22792DEB7BEF";
        // Four characters, all within U+0000..U+00FF, give eight hex digits and come back exactly.
        QTest::newRow("accents, NUL and U+00FF") << QStringLiteral("èÈ") + QChar(0) + QChar(0xFF) << "9066847F";
    }
    void knownTexts()
    {
        QFETCH(QString, plain);
        QFETCH(QString, cipher);
        QCOMPARE(Encrypt(plain), cipher);
        QCOMPARE(Decrypt(cipher), plain);
        // Decrypt accepts hex digits in lower case as well.
        QCOMPARE(Decrypt(cipher.toLower()), plain);
    }

    void everyLatin1TextSurvives()
    {
        // Every code 0..255, in three different orders, so each byte meets many key states.
        QString text;
        // Round 0 gives i, round 1 gives 3i+17 and round 2 gives 5i+34, all mod 256; an odd
        // multiplier visits every code once, so 768 characters cover each of the 256 codes three
        // times.
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < 256; ++i)
                text.append(QChar(char16_t((i * (2 * round + 1) + round * 17) % 256)));
        const QString cipher = Encrypt(text);
        // 768 characters must give 1536 hex digits.
        QCOMPARE(cipher.size(), 2 * text.size());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(cipher).hasMatch());
        QCOMPARE(Decrypt(cipher), text);
    }

    void changingOneCharacterChangesEveryLaterPair()
    {
        const QString a = Encrypt(QStringLiteral("PASSWORD1")), b = Encrypt(QStringLiteral("PASSWORX1"));
        // The two passwords first differ at index 7 (D against X), so the first seven pairs, 14
        // hex digits, must match.
        QCOMPARE(a.left(14), b.left(14));
        QVERIFY(a.mid(14, 2) != b.mid(14, 2));
        // The ninth character is the same 1 in both, yet its pair differs because the state
        // carried forward from the changed character differs.
        QVERIFY(a.mid(16, 2) != b.mid(16, 2));
    }

    void oddLastCharacterIgnored_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::newRow("hex digit") << "7";
        QTest::newRow("not a hex digit") << "Z";
    }
    void oddLastCharacterIgnored()
    {
        QFETCH(QString, extra);
        const QString cipher = Encrypt(QStringLiteral("COBALTOGIRASOL"));
        // A trailing single character is dropped without parsing, so even a non-hex Z does not
        // throw, whereas a whole non-hex pair does.
        QCOMPARE(Decrypt(cipher + extra), QStringLiteral("COBALTOGIRASOL"));
    }

    void aboveLatin1KeepsTheLowByte_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("readBack");
        // The euro sign is U+20AC and keeps its low byte AC, so it reads back as U+00AC; Ż is
        // U+017B and reads back as { (U+007B); U+0100 reads back as NUL.
        QTest::newRow("euro sign") << QStringLiteral("a€b") << QStringLiteral("a\u00ACb");
        QTest::newRow("Z with dot") << QStringLiteral("Ż") << QStringLiteral("{");
        QTest::newRow("U+0100") << QString(QChar(0x100)) << QString(QChar(0));
    }
    void aboveLatin1KeepsTheLowByte()
    {
        QFETCH(QString, plain);
        QFETCH(QString, readBack);
        // The cipher of the text is the cipher of its low bytes, so both encrypt to the same
        // digits.
        QCOMPARE(Encrypt(plain), Encrypt(readBack));
        QCOMPARE(Decrypt(Encrypt(plain)), readBack);
    }

    void nonHexPairThrows_data()
    {
        QTest::addColumn<QString>("cipher");
        // Each pair must be two hex digits exactly: signs, blanks, a 0x prefix and a non-ASCII
        // digit are all refused.
        QTest::newRow("letters") << "ZZ";
        QTest::newRow("second digit") << "0G";
        QTest::newRow("sign") << "+1";
        QTest::newRow("leading blank") << " 1";
        QTest::newRow("trailing blank") << "1 ";
        QTest::newRow("0x prefix") << "0x";
        QTest::newRow("accented digit") << QStringLiteral("è0");
        // Three good pairs come first; the bad fourth pair still throws instead of yielding a
        // shortened text.
        QTest::newRow("bad pair after good ones") << "3B945DZZ";
    }
    void nonHexPairThrows()
    {
        QFETCH(QString, cipher);
        QVERIFY_THROWS_EXCEPTION(ConversionError, Decrypt(cipher));
    }
};

QTEST_APPLESS_MAIN(TestCrypt)
#include "tst_Crypt.moc"
