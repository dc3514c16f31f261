/*
 * Checks the text helpers against expected values: trimming of blanks and control characters, case
 * changes limited to ASCII letters, conversion between QString and Windows-1252 bytes with a
 * fitted form for file names, and the digits-only rule. Each *_data function fills columns that
 * its same-named slot fetches and compares row by row.
 */
#include "text/TextHelpers.h"

#include <QTest>

class TestTesti : public QObject
{
    Q_OBJECT
private slots:
    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks") << "  abc  "
                                << "abc";
        // Tab, CR, LF, 0x01 and 0x1F at either end are all removed, while the space between x and
        // y stays.
        QTest::newRow("controls") << QString("\t\r\n\x01x y\x1f ") << "x y";
        // The no-break space survives at both ends, so it counts neither as a blank nor as a
        // control here.
        QTest::newRow("no-break space kept") << QStringLiteral("\u00A0a\u00A0") << QStringLiteral("\u00A0a\u00A0");
        QTest::newRow("only blanks") << " \t "
                                     << "";
    }
    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimBlanks(text), trimmed);
    }

    void casingTouchesOnlyAscii()
    {
        // Only a to z and A to Z change; accented letters in either case, digits and spaces come
        // back unchanged.
        QCOMPARE(upperAscii(QStringLiteral("abz àè ÀÈ 1")), QStringLiteral("ABZ àè ÀÈ 1"));
        QCOMPARE(lowerAscii(QStringLiteral("ABZ ÀÈ àè 1")), QStringLiteral("abz ÀÈ àè 1"));
    }

    // fitted: the text a file name becomes, each character the code page cannot hold made "_".
    void windows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("fitted");
        // bytes is what toWindows1252 gives, readBack is fromWindows1252 of those bytes, and
        // fitted is fitWindows1252 with '_' as the replacement.
        QTest::newRow("ascii") << "Abc 1" << QByteArray("Abc 1") << "Abc 1"
                               << "Abc 1";
        QTest::newRow("latin accents") << QStringLiteral("èàìòùÈç°") << QByteArray("\xE8\xE0\xEC\xF2\xF9\xC8\xE7\xB0")
                                       << QStringLiteral("èàìòùÈç°") << QStringLiteral("èàìòùÈç°");
        // These characters lie outside Latin-1 yet have single bytes in this code page, from 0x80
        // to 0x96, so the text reads back whole.
        QTest::newRow("euro and quotes") << QStringLiteral("€ “x” – …") << QByteArray("\x80 \x93x\x94 \x96 \x85")
                                         << QStringLiteral("€ “x” – …") << QStringLiteral("€ “x” – …");
        // A character the code page lacks becomes the byte '?', which reads back as '?', while the
        // fitted form puts '_' in its place.
        QTest::newRow("polish Z dot") << QStringLiteral("Żaba") << QByteArray("?aba") << "?aba"
                                      << "_aba";
        // The emoji is two UTF-16 units in QString, yet it yields a single '?' byte and a single
        // '_'.
        QTest::newRow("outside the BMP is one ?") << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << "a?b"
                                                  << "a_b";
        // A real question mark is kept by fitting, so fitting does not treat '?' as a sign of a
        // lost character.
        QTest::newRow("a question mark is held") << "a?b" << QByteArray("a?b") << "a?b"
                                                 << "a?b";
        QTest::newRow("name of a document") << QStringLiteral("Żółw 日本.txt") << QByteArray("?\xF3?w ??.txt")
                                            << QStringLiteral("?ó?w ??.txt") << QStringLiteral("_ó_w __.txt");
    }
    void windows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QFETCH(QString, fitted);
        QCOMPARE(toWindows1252(text), bytes);
        QCOMPARE(fromWindows1252(bytes), readBack);
        QCOMPARE(fitWindows1252(text, u'_'), fitted);
        // Whatever fitWindows1252 returns must survive encoding and decoding unchanged.
        QCOMPARE(fromWindows1252(toWindows1252(fitted)), fitted);
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        // Bytes 1 to 255 are used, leaving out 0; each must come back identical after decoding and
        // encoding again, including 0x80 to 0x9F.
        for (int b = 1; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(toWindows1252(fromWindows1252(all)), all);
    }

    void onlyDigitsRule()
    {
        // An empty string passes the rule.
        QVERIFY(onlyDigits(QString()));
        QVERIFY(onlyDigits("01234567890"));
        QVERIFY(!onlyDigits("0123456789A"));
        // A leading space is enough to fail.
        QVERIFY(!onlyDigits(" 1"));
    }
};

QTEST_GUILESS_MAIN(TestTesti)
#include "tst_Testi.moc"
