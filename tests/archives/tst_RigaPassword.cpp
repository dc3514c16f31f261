/*
 * Checks passwordLine and passwordExpired on records built in memory. passwordLine turns a
 * record's title, user, holder, telephone and expiry into one line of fixed-width columns with
 * literal labels between them, and the tests check each column by its character range.
 * passwordExpired compares a record's expiry text with a given date. The tests fix that date at 15
 * March 2025, so every row's answer is independent of the day they run.
 */
#include "archives/RigaPassword.h"

#include <QTest>
#include <cstring>

namespace {
// Fills only the five fields that passwordLine shows; every other field keeps whatever a new
// TSchedaPassword holds.
TSchedaPassword record(const QString &title, const QString &user, const QString &holder, const QString &tel,
                       const QString &expiry)
{
    TSchedaPassword r;
    r.setText(TSchedaPassword::Titolo, title);
    r.setText(TSchedaPassword::Utente, user);
    r.setText(TSchedaPassword::Intestatario, holder);
    r.setText(TSchedaPassword::Tel, tel);
    r.setText(TSchedaPassword::Scadenza, expiry);
    return r;
}
}

class TestRigaPassword : public QObject
{
    Q_OBJECT
private slots:
    void wholeLine()
    {
        // Banca Intesa is 12 characters, padded with 30 blanks to the 42-character title column.
        // The expiry comes last and is not padded.
        const QString line = passwordLine(record("Banca Intesa", "mrossi", "Mario Rossi", "0212345678", "31/12/2025"));
        QCOMPARE(line, QStringLiteral("Banca Intesa                              "
                                      "  ID: mrossi                      "
                                      "  Nome: Mario Rossi                 "
                                      "  Tel. 0212345678      "
                                      "  Scad. 31/12/2025"));
    }

    // Each column by its place in the line: fixed widths, so the expiry always starts at 143.
    void columns_data()
    {
        // The first five columns are the record's texts, and the last five are what each column
        // should show before padding.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownUser");
        QTest::addColumn<QString>("shownHolder");
        QTest::addColumn<QString>("shownTel");
        QTest::addColumn<QString>("shownExpiry");
        const QString longTitle = QStringLiteral("Conto corrente della banca di credito cooperativo locale");
        // An empty record still yields every label and blank column: a line of exactly 143
        // characters.
        QTest::newRow("empty record") << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "";
        // The title is cut to its first 42 characters, the user from 40 to 28, the holder from 60
        // to 28, and the telephone to its first 16 characters. The expiry has no width and is kept
        // whole.
        QTest::newRow("long fields cut") << longTitle << QString(40, u'u') << QString(60, u'h')
                                         << "+39 02 1234 5678 int. 9"
                                         << "01/01/2030" << longTitle.left(42) << QString(28, u'u') << QString(28, u'h')
                                         << "+39 02 1234 5678"
                                         << "01/01/2030";
        // Blanks and tabs at both ends are dropped, while inner blanks such as the double blank in
        // Anna  Bianchi stay.
        QTest::newRow("blanks around trimmed") << "  Posta  "
                                               << "\tanna "
                                               << "  Anna  Bianchi "
                                               << " 06 1 "
                                               << " 1/3/2025 "
                                               << "Posta"
                                               << "anna"
                                               << "Anna  Bianchi"
                                               << "06 1"
                                               << "1/3/2025";
        // Each accented letter counts as one character of its column's width.
        QTest::newRow("accents kept") << QStringLiteral("Caffè Città") << QStringLiteral("niccolò")
                                      << QStringLiteral("Èrica Però") << ""
                                      << "" << QStringLiteral("Caffè Città") << QStringLiteral("niccolò")
                                      << QStringLiteral("Èrica Però") << ""
                                      << "";
        // The expiry is shown as written, even when it is not a date.
        QTest::newRow("expiry not a date kept whole") << "x"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "scade mai"
                                                      << "x"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "scade mai";
    }
    void columns()
    {
        QFETCH(QString, title);
        QFETCH(QString, user);
        QFETCH(QString, holder);
        QFETCH(QString, tel);
        QFETCH(QString, expiry);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownUser);
        QFETCH(QString, shownHolder);
        QFETCH(QString, shownTel);
        QFETCH(QString, shownExpiry);
        const QString line = passwordLine(record(title, user, holder, tel, expiry));
        // The labels and widths add up to 42+6+28+8+28+7+16+8 = 143, so the line is 143 plus the
        // expiry's length.
        QCOMPARE(line.size(), 143 + shownExpiry.size());
        // leftJustified pads on the right and, without its truncate flag, never cuts, so each
        // expected value must already fit its width.
        QCOMPARE(line.mid(0, 42), shownTitle.leftJustified(42));
        QCOMPARE(line.mid(42, 6), QStringLiteral("  ID: "));
        QCOMPARE(line.mid(48, 28), shownUser.leftJustified(28));
        QCOMPARE(line.mid(76, 8), QStringLiteral("  Nome: "));
        QCOMPARE(line.mid(84, 28), shownHolder.leftJustified(28));
        QCOMPARE(line.mid(112, 7), QStringLiteral("  Tel. "));
        QCOMPARE(line.mid(119, 16), shownTel.leftJustified(16));
        QCOMPARE(line.mid(135, 8), QStringLiteral("  Scad. "));
        QCOMPARE(line.mid(143), shownExpiry);
    }

    // With 15/03/2025 as today, only strictly earlier dates in dd/MM/yyyy, with two-digit day and
    // month, count as expired.
    void expired_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("expired");
        QTest::newRow("yesterday") << "14/03/2025" << true;
        QTest::newRow("years ago") << "01/01/2020" << true;
        // Eleven bytes with no zero, as another program may leave the field.
        QTest::newRow("blank before, no zero") << " 14/03/2025" << true;
        QTest::newRow("today") << "15/03/2025" << false;
        QTest::newRow("tomorrow") << "16/03/2025" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other format") << "2025-03-14" << false;
        // A day that does not exist, or single-digit day and month, is not read as a date, so the
        // record is not expired.
        QTest::newRow("no such day") << "31/02/2025" << false;
        QTest::newRow("single digits") << "1/3/2025" << false;
        QTest::newRow("garbage") << "mai" << false;
    }
    void expired()
    {
        QFETCH(QString, expiry);
        QFETCH(bool, expired);
        // Written byte by byte: the field's N + 1 bytes may hold a text with no zero after it.
        TSchedaPassword r;
        // toLatin1 yields one byte per character, to be placed straight into the record.
        const QByteArray bytes = expiry.toLatin1();
        // Scadenza's capacity of 10 plus its zero slot is 11 bytes, so the copy stays inside the
        // field. The row with a leading blank fills all 11.
        QVERIFY(bytes.size() <= TSchedaPassword::capacity(TSchedaPassword::Scadenza) + 1);
        // setText would cut the text to 10 bytes and add a zero, which makes the unterminated
        // 11-byte case impossible to build that way.
        std::memcpy(r.data() + TSchedaPassword::offset(TSchedaPassword::Scadenza), bytes.constData(), bytes.size());
        QCOMPARE(passwordExpired(r, QDate(2025, 3, 15)), expired);
    }
};

// No application object is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestRigaPassword)
#include "tst_RigaPassword.moc"
