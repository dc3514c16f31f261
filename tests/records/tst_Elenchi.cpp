/*
 * Checks the text rules of the lists. fitted pads or cuts a line to a column. isFilled and
 * matchesCriterion decide whether a typed criterion counts and whether a field holds it.
 * listsBefore orders lines, and sortEntries sorts entries by that order while keeping ties in
 * record order. findInList steps through lines from a selection, and QuickIndex matches typed
 * words against the fixed-size fields of raw records. Each data-driven slot reads its rows from
 * the _data slot of the same name, and every quick-search check builds a new fixture index.
 */
#include "text/ListRules.h"

#include <QRandomGenerator>
#include <QTest>

class TestElenchi : public QObject
{
    Q_OBJECT
private slots:
    // Width is counted in QChars: "Città è" is 7, so two blanks bring it to 9.
    void fittedColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("column");
        QTest::newRow("short is filled") << "abc" << 6 << "abc   ";
        QTest::newRow("exact") << "abcdef" << 6 << "abcdef";
        QTest::newRow("long is cut") << "abcdefgh" << 6 << "abcdef";
        QTest::newRow("empty") << "" << 4 << "    ";
        QTest::newRow("blanks inside kept") << " a b" << 5 << " a b ";
        QTest::newRow("accents count one each") << QStringLiteral("Città è") << 9 << QStringLiteral("Città è  ");
    }
    void fittedColumns()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, column);
        QCOMPARE(fitted(text, width), column);
    }

    // A match is a substring test. Plain letters match in any case, but an accented capital is not
    // folded to its small letter. A blank in the criterion is a character that must occur, so
    // "banca " matches only where a blank follows "banca".
    void criteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("matches");
        QTest::newRow("inside, any plain case") << "TESA"
                                                << "Banca Intesa" << true;
        QTest::newRow("field case ignored") << "banca"
                                            << "BANCA" << true;
        QTest::newRow("absent") << "posta"
                                << "Banca Intesa" << false;
        QTest::newRow("trailing blank must occur") << "intesa "
                                                   << "Banca Intesa" << false;
        QTest::newRow("trailing blank occurs") << "banca "
                                               << "Banca Intesa" << true;
        QTest::newRow("leading blank must occur") << " banca"
                                                  << "Banca Intesa" << false;
        QTest::newRow("accented capital not folded") << QStringLiteral("È") << QStringLiteral("è bella") << false;
        QTest::newRow("accent as typed") << QStringLiteral("è") << QStringLiteral("Caffè") << true;
    }
    void criteria()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, field);
        QFETCH(bool, matches);
        // Every row's criterion is filled, so only the match itself is under test here.
        QVERIFY(isFilled(criterion));
        QCOMPARE(matchesCriterion(criterion, field), matches);
    }

    // A criterion of only blanks, tabs or line ends is no criterion; one other character is enough
    // to make it one.
    void blanksAreNoCriterion()
    {
        QVERIFY(!isFilled(""));
        QVERIFY(!isFilled(" \t\r\n "));
        QVERIFY(isFilled(" x "));
    }

    // Lines are compared with plain letters mapped to upper case, so "banca" and "BANCA" tie.
    // Other characters compare by their code: '9' (0x39) comes before every letter, and accented
    // letters come after 'z'. Because they are not folded, "È" comes before "è".
    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");  // -1: a first, 0: same place, 1: b first
        QTest::newRow("plain case is equal") << "banca"
                                             << "BANCA" << 0;
        QTest::newRow("mixed case equal") << "Banca Intesa"
                                          << "bANCA iNTESA" << 0;
        QTest::newRow("letters") << "alfa"
                                 << "Beta" << -1;
        QTest::newRow("prefix first") << "Banca"
                                      << "banca intesa" << -1;
        QTest::newRow("empty first") << ""
                                     << "a" << -1;
        QTest::newRow("accented capital after z") << QStringLiteral("Èlite") << "zzz" << 1;
        QTest::newRow("accented small after z") << QStringLiteral("èlite") << "Zeta" << 1;
        QTest::newRow("accents not folded") << QStringLiteral("È") << QStringLiteral("è") << -1;
        // Mapping to upper case puts '_' (0x5F) after every letter.
        QTest::newRow("underscore after letters") << "a_"
                                                  << "aZ" << 1;
        QTest::newRow("digits before letters") << "9"
                                               << "a" << -1;
    }
    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // Both directions are checked, so a tie means that neither line is before the other.
        QCOMPARE(listsBefore(a, b), expected < 0);
        QCOMPARE(listsBefore(b, a), expected > 0);
    }

    // Worked sort: "alfa" leads, then the three equal spellings of banca in record order 1, 3, 5.
    // "Banca Intesa" follows them because a prefix comes first, then "Zeta", and "Èlite" comes
    // last, after 'z'.
    void sortKeepsFileOrderOfEqualLines()
    {
        std::vector<ListEntry> entries = {
            {QStringLiteral("Èlite"), 0}, {"banca", 1}, {"Zeta", 2}, {"BANCA", 3},
            {"Banca Intesa", 4},          {"Banca", 5}, {"alfa", 6},
        };
        sortEntries(entries);
        QStringList lines;
        QList<qint64> records;
        for (const auto &e : entries) {
            lines << e.line;
            records << e.record;
        }
        QCOMPARE(lines,
                 QStringList({"alfa", "banca", "BANCA", "Banca", "Banca Intesa", "Zeta", QStringLiteral("Èlite")}));
        QCOMPARE(records, QList<qint64>({6, 1, 3, 5, 4, 2, 0}));
    }

    // Many short lines with many ties: in order and stable (its speed is measured in bench/).
    void sortLargeList()
    {
        // Ten characters: a, b and c in both cases, an accented letter in both cases, a blank and
        // '_', so the short lines repeat often.
        const char16_t letters[] = u"aAbBcCèÈ _";
        // A fixed seed of 7 gives the same list on every run.
        QRandomGenerator rng(7);
        std::vector<ListEntry> entries;
        entries.reserve(5000);
        for (qint64 i = 0; i < 5000; ++i) {
            QString line;
            const int length = rng.bounded(1, 5);
            for (int k = 0; k < length; ++k)
                line += QChar(letters[rng.bounded(10)]);
            // The 60 trailing blanks are the same on every line, so lines differ only in their
            // first one to four characters.
            entries.push_back({line + QString(60, u' '), i});
        }
        sortEntries(entries);
        // Each adjacent pair is checked: the later line is never before the earlier one. Where
        // neither is before the other they tie, and the earlier record must come first.
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const auto &prev = entries[i - 1];
            const auto &cur = entries[i];
            QVERIFY(!listsBefore(cur.line, prev.line));
            if (!listsBefore(prev.line, cur.line))
                QVERIFY(prev.record < cur.record);
        }
    }

    void find_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("lastWord");
        QTest::addColumn<int>("found");
        // Lines: 0 Banca Intesa, 1 Posta, 2 banca locale, 3 Palestra, 4 BANCOMAT, 5 Èlite
        QTest::newRow("new word from the top, lower line selected") << 3 << "banca"
                                                                    << "" << 0;
        QTest::newRow("new word tests the selected top line") << 0 << "banca"
                                                              << "posta" << 0;
        QTest::newRow("new word, no selection") << -1 << "palestra"
                                                << "" << 3;
        QTest::newRow("same word moves on") << 0 << "banca"
                                            << "banca" << 2;
        QTest::newRow("same word skips to the next match") << 2 << "banc"
                                                           << "banc" << 4;
        QTest::newRow("same word wraps to the top") << 4 << "banc"
                                                    << "banc" << 0;
        QTest::newRow("same word, single match stays") << 1 << "posta"
                                                       << "posta" << 1;
        QTest::newRow("same word, single match above") << 3 << "posta"
                                                       << "posta" << 1;
        QTest::newRow("same word, no selection") << -1 << "banca"
                                                 << "banca" << 2;
        QTest::newRow("typed in capitals is the same word") << 0 << "BANCA"
                                                            << "banca" << 2;
        QTest::newRow("plain case ignored") << 0 << "bAnCoMaT"
                                            << "" << 4;
        QTest::newRow("accented capital as typed") << 0 << QStringLiteral("Èl") << "" << 5;
        QTest::newRow("accented capital not folded") << 0 << QStringLiteral("èl") << "" << -1;
        QTest::newRow("empty word") << 2 << ""
                                    << "" << -1;
        QTest::newRow("empty word again") << 2 << ""
                                          << "" << -1;
        QTest::newRow("nothing matches") << 2 << "zebra"
                                         << "" << -1;
        QTest::newRow("nothing matches, same word") << 2 << "zebra"
                                                    << "zebra" << -1;
        QTest::newRow("blank is part of the word") << 0 << "banca "
                                                   << "" << 0;
        QTest::newRow("blank is part of the word, again") << 0 << "banca "
                                                          << "banca " << 2;
    }
    void find()
    {
        QFETCH(int, selected);
        QFETCH(QString, word);
        QFETCH(QString, lastWord);
        QFETCH(int, found);
        const QStringList lines = {"Banca Intesa", "Posta",    "banca locale",
                                   "Palestra",     "BANCOMAT", QStringLiteral("Èlite")};
        QCOMPARE(findInList(lines, selected, word, lastWord), found);
    }

    // An empty list finds nothing, whether the word is new or repeated.
    void findInEmptyList()
    {
        QCOMPARE(findInList({}, -1, "banca", ""), -1);
        QCOMPARE(findInList({}, 0, "banca", "banca"), -1);
    }

    // The quick search on records of three 8-byte fields (the last byte of each a zero where the
    // text is shorter), each record listed under its first field.
    void quickSearch_data()
    {
        // Typed words match without regard to case or accent, each word in any field of a record,
        // and every word must match. A field's text ends at its first zero byte or at its 8th
        // byte. Blank input lists every record.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("accent typed, none stored") << QStringLiteral("citta") << QStringList{"Bologna", "Rossi"};
        QTest::newRow("accented capital typed") << QStringLiteral("CITTÀ") << QStringList{"Bologna", "Rossi"};
        QTest::newRow("capitals stored") << "bologna" << QStringList{"Bologna"};
        QTest::newRow("words in different fields") << "rossi MARIO" << QStringList{"Rossi"};
        QTest::newRow("every word needed") << "rossi bologna" << QStringList{};
        QTest::newRow("blanks around words") << "  mario   rossi " << QStringList{"Rossi"};
        QTest::newRow("nothing typed lists all") << "   " << QStringList{"Bologna", "Fieldful", "Rossi"};
        QTest::newRow("a full field ends at its size") << "hijk" << QStringList{};
        // "abcdefgh" fills all 8 bytes of the first field with no zero, so it is whole text;
        // "hijk" would need to run across two fields and finds nothing.
        QTest::newRow("a full field is whole") << "abcdefgh" << QStringList{"Fieldful"};
        // "xyz" lies after the zero in the second field, so it is not text of that field.
        QTest::newRow("bytes after the zero are no text") << "xyz" << QStringList{};
        QTest::newRow("a letter no field holds is no question mark") << QStringLiteral("ł") << QStringList{};
        QTest::newRow("a question mark typed") << "?" << QStringList{"Fieldful"};
        QTest::newRow("a letter stored only without its accent")
            << QStringLiteral("cittā") << QStringList{"Bologna", "Rossi"};
    }
    void quickSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QuickIndex index = quickFixture();
        QCOMPARE(linesOf(index.matches(typed)), found);
    }

    // Typed key by key, then back: each answer is the one a fresh search gives.
    void quickSearchKeyByKey()
    {
        // One index answers every step while a fresh index is built for each, so nothing the
        // reused index keeps between calls may change an answer. Example: "a" lists 3, "an" only
        // the record holding Anna, and going back to "a" lists 3 again.
        QuickIndex index = quickFixture();
        const QStringList steps = {"a", "an", "ann", "an", "a", "a c", "a ci", "a cit r", "a citr", "a cit", "", "?"};
        const QList<int> counts = {3, 1, 1, 1, 3, 3, 2, 1, 0, 2, 3, 1};
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QuickIndex fresh = quickFixture();
            const QStringList lines = linesOf(index.matches(steps.at(i)));
            QCOMPARE(lines, linesOf(fresh.matches(steps.at(i))));
            QCOMPARE(lines.size(), counts.at(i));
        }
    }

private:
    // Three 24-byte records are added, each with its line and index, and finish() is called before
    // any search.
    static QuickIndex quickFixture()
    {
        // Each record: the fields' bytes as stored, in an order the list does not keep.
        const QList<QByteArray> records = {
            QByteArray("Rossi\0\0\0"
                       "Mario\0\0\0"
                       "Citt\xE0\0\0\0",
                       24),
            QByteArray("abcdefgh"
                       "ijk\0xyz\0"
                       "l?\0\0\0\0\0\0",
                       24),
            QByteArray("BOLOGNA\0"
                       "Anna\0\0\0\0"
                       "CITTA\0\0\0",
                       24),
        };
        const QStringList lines = {"Rossi", "Fieldful", "Bologna"};
        // The field spans are given as {offset, length}: bytes 0 to 7, 8 to 15 and 16 to 23.
        QuickIndex index({{0, 8}, {8, 8}, {16, 8}});
        for (qsizetype i = 0; i < records.size(); ++i)
            index.add(records.at(i).constData(), {lines.at(i), i});
        index.finish();
        return index;
    }
    // Keeps only each entry's line, so the checks compare names and not record numbers.
    static QStringList linesOf(const std::vector<ListEntry> &entries)
    {
        QStringList lines;
        for (const ListEntry &entry : entries)
            lines << entry.line;
        return lines;
    }
};

// QTEST_APPLESS_MAIN creates no application object; none of these checks uses one.
QTEST_APPLESS_MAIN(TestElenchi)
#include "tst_Elenchi.moc"
