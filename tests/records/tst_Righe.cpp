// The list lines of both record types, run through the same cases: the searches' and the
// summaries' line of a password record, a contact and a contact to call back. Each line is
// columns of fixed width, then the last text whole.
#include "archives/PasswordLine.h"
#include "contacts/ContactLine.h"

#include <QTest>
#include <cstring>
#include <utility>

namespace {
using P = TSchedaPassword;
using C = TSchedaContatto;
// Picks which of the three list-line functions a row runs. Contatto and Ricontatto build the same
// contact record and differ only in the function called.
enum class Riga { Password, Contatto, Ricontatto };
using Testi = QList<std::pair<int, QString>>;  // field, text
// Where each column starts and what it shows; the last one runs to the end of the line.
using Colonne = QList<std::pair<int, QString>>;

// Starts from a default-constructed record and sets each pair in list order. Each int field is
// converted to the record type's Campo, so the same Testi shape serves both record types.
template <class Scheda> Scheda recordOf(const Testi &texts)
{
    Scheda r;
    for (const auto &[field, text] : texts)
        r.setText(typename Scheda::Campo(field), text);
    return r;
}

// Routes the texts to the record type the line needs. Both contact kinds go through recordOf<C>,
// so any difference between their lines comes from the line function alone.
QString lineOf(Riga riga, const Testi &texts)
{
    switch (riga) {
    case Riga::Password: return passwordLine(recordOf<P>(texts));
    case Riga::Contatto: return contactLine(recordOf<C>(texts));
    case Riga::Ricontatto: return recontactLine(recordOf<C>(texts));
    }
    // Reached only if riga holds a value outside the three enumerators. The empty string then
    // fails every comparison in the tests.
    return {};
}

Testi passwordTexts(const QString &title, const QString &user, const QString &holder, const QString &tel,
                    const QString &expiry)
{
    // These are the five fields the password line shows, in the order its columns show them.
    return {{P::Titolo, title}, {P::Utente, user}, {P::Intestatario, holder}, {P::Tel, tel}, {P::Scadenza, expiry}};
}

Colonne passwordColumns(const QString &title, const QString &user, const QString &holder, const QString &tel,
                        const QString &expiry)
{
    // Each start is the previous start plus that column's width. For example, 0+42=42 and 42+6 ("
    // ID: ")=48, then 48+28=76, 76+8=84, 84+28=112, 112+7=119, 119+16=135 and 135+8=143.
    // leftJustified only pads and never cuts, so callers must pass shown texts already cut to the
    // width.
    return {{0, title.leftJustified(42)},     {42, QStringLiteral("  ID: ")},    {48, user.leftJustified(28)},
            {76, QStringLiteral("  Nome: ")}, {84, holder.leftJustified(28)},    {112, QStringLiteral("  Tel. ")},
            {119, tel.leftJustified(16)},     {135, QStringLiteral("  Scad. ")}, {143, expiry}};
}

Testi contactTexts(const QString &name, const QString &tel, const QString &job, const QString &products,
                   const QString &note, const QString &issues)
{
    // Both the note and the open questions are set, so one Testi can drive both the contact row
    // and the call-back row.
    return {{C::Cliente, name},      {C::Recapito, tel}, {C::Occupazione, job},
            {C::Prodotti, products}, {C::Note, note},    {C::Questioni, issues}};
}

// The contact's columns, then the note (a contact) or the open questions (a call back).
Colonne contactColumns(const QString &name, const QString &tel, const QString &job, const QString &products,
                       const QString &last)
{
    // Starts chain the same way: name 26, "  Tel. " 7 to 33, phone 15 to 48, two blanks to 50, job
    // 25 to 75, "  Prod. " 8 to 83, products 30 to 113, then two blanks to 115. The last text is
    // left unpadded.
    return {{0, name.leftJustified(26)},      {26, QStringLiteral("  Tel. ")}, {33, tel.leftJustified(15)},
            {48, QStringLiteral("  ")},       {50, job.leftJustified(25)},     {75, QStringLiteral("  Prod. ")},
            {83, products.leftJustified(30)}, {113, QStringLiteral("  ")},     {115, last}};
}
}

// Registering these types lets QTest::addColumn and QFETCH carry them as row data.
Q_DECLARE_METATYPE(Riga)
Q_DECLARE_METATYPE(Testi)

class TestRighe : public QObject
{
    Q_OBJECT
private slots:
    void wholeLine_data()
    {
        QTest::addColumn<Riga>("riga");
        QTest::addColumn<Testi>("texts");
        QTest::addColumn<QString>("line");
        // The expected line is spelled out literally here rather than built by passwordColumns, so
        // a mistake in that helper cannot hide a wrong line.
        QTest::newRow("password") << Riga::Password
                                  << passwordTexts("Banca Intesa", "mrossi", "Mario Rossi", "0212345678", "31/12/2025")
                                  << QStringLiteral("Banca Intesa                              "
                                                    "  ID: mrossi                      "
                                                    "  Nome: Mario Rossi                 "
                                                    "  Tel. 0212345678      "
                                                    "  Scad. 31/12/2025");
        const Testi contact = contactTexts("Rossi Mario", "3331234567", "Impiegato", "Conto, carta",
                                           "Richiamare a maggio", "Mutuo");
        // This common part is exactly 115 characters long, so both contact lines have their last
        // text starting at column 115.
        const QString fixed = QStringLiteral("Rossi Mario               "
                                             "  Tel. 3331234567     "
                                             "  Impiegato                "
                                             "  Prod. Conto, carta                  "
                                             "  ");
        QTest::newRow("contatto") << Riga::Contatto << contact << fixed + "Richiamare a maggio";
        QTest::newRow("ricontatto") << Riga::Ricontatto << contact << fixed + "Mutuo";
    }
    void wholeLine()
    {
        QFETCH(Riga, riga);
        QFETCH(Testi, texts);
        QFETCH(QString, line);
        QCOMPARE(lineOf(riga, texts), line);
    }

    // Each column by its place in the line: fixed widths, so the last text always starts at the
    // same place.
    void columns_data()
    {
        QTest::addColumn<Riga>("riga");
        QTest::addColumn<Testi>("texts");
        QTest::addColumn<Colonne>("columns");

        // typed is what goes into the record, and shown is what each column should hold after
        // cutting or trimming. Each list holds title, user, holder, phone and expiry in that
        // order.
        const auto password = [](const char *name, const QStringList &typed, const QStringList &shown) {
            QTest::addRow("password: %s", name)
                << Riga::Password << passwordTexts(typed[0], typed[1], typed[2], typed[3], typed[4])
                << passwordColumns(shown[0], shown[1], shown[2], shown[3], shown[4]);
        };
        // With nothing typed, the line is still 143 characters of labels and blanks, because the
        // last column is empty.
        password("empty record", {"", "", "", "", ""}, {"", "", "", "", ""});
        const QString longTitle = QStringLiteral("Conto corrente della banca di credito cooperativo locale");
        // Each text longer than its column is cut to the column width. The 60-character holder
        // shows 28 characters, and "+39 02 1234 5678 int. 9" keeps its first 16 characters. The
        // expiry is the last column, so it is never cut here.
        password("long fields cut",
                 {longTitle, QString(40, u'u'), QString(60, u'h'), "+39 02 1234 5678 int. 9", "01/01/2030"},
                 {longTitle.left(42), QString(28, u'u'), QString(28, u'h'), "+39 02 1234 5678", "01/01/2030"});
        // Only the outer blanks and tabs go. The double blank inside "Anna  Bianchi" stays.
        password("blanks around trimmed", {"  Posta  ", "\tanna ", "  Anna  Bianchi ", " 06 1 ", " 1/3/2025 "},
                 {"Posta", "anna", "Anna  Bianchi", "06 1", "1/3/2025"});
        password("accents kept",
                 {QStringLiteral("Caffè Città"), QStringLiteral("niccolò"), QStringLiteral("Èrica Però"), "", ""},
                 {QStringLiteral("Caffè Città"), QStringLiteral("niccolò"), QStringLiteral("Èrica Però"), "", ""});
        password("expiry not a date kept whole", {"x", "", "", "", "scade mai"}, {"x", "", "", "", "scade mai"});

        // A contact's line ends with its note, a call back's with its open questions.
        const auto contact = [](const char *name, const QStringList &typed, const QStringList &shown) {
            const Testi texts = contactTexts(typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]);
            QTest::addRow("contatto: %s", name)
                << Riga::Contatto << texts << contactColumns(shown[0], shown[1], shown[2], shown[3], typed[4]);
            QTest::addRow("ricontatto: %s", name)
                << Riga::Ricontatto << texts << contactColumns(shown[0], shown[1], shown[2], shown[3], typed[5]);
        };
        contact("empty record", {"", "", "", "", "", ""}, {"", "", "", ""});
        const QString longName = QStringLiteral("Bianchi Giovanni Battista Maria");
        // The name is cut to 26, the phone to 15, the job 50→25 and the products 120→30. The
        // 250-character note and questions end the line, so they are shown whole.
        contact("long fields cut",
                {longName, "+39 333 1234567 casa", QString(50, u'o'), QString(120, u'p'), QString(250, u'n'),
                 QString(250, u'q')},
                {longName.left(26), "+39 333 1234567", QString(25, u'o'), QString(30, u'p')});
        contact("accents kept",
                {QStringLiteral("Niccolò Èrcole"), "", QStringLiteral("Più lavori"), QStringLiteral("Polizza €"),
                 QStringLiteral("Già sentito"), QStringLiteral("Così così")},
                {QStringLiteral("Niccolò Èrcole"), "", QStringLiteral("Più lavori"), QStringLiteral("Polizza €")});
    }
    void columns()
    {
        QFETCH(Riga, riga);
        QFETCH(Testi, texts);
        QFETCH(Colonne, columns);
        const QString line = lineOf(riga, texts);
        // The length check proves nothing follows the last text. With an empty last text, the line
        // must end exactly at its start, e.g. 143 for a password.
        QCOMPARE(line.size(), columns.last().first + columns.last().second.size());
        // Each column is the slice up to the next column's start. Comparing it against the padded
        // text checks both the content and the width.
        for (qsizetype i = 0; i + 1 < columns.size(); ++i) {
            const int start = columns.at(i).first;
            QCOMPARE(line.mid(start, columns.at(i + 1).first - start), columns.at(i).second);
        }
        QCOMPARE(line.mid(columns.last().first), columns.last().second);
    }

    void expiredPassword_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("expired");
        // All rows are judged against 15/03/2025, which expiredPassword passes in. Only days
        // before it count as expired.
        QTest::newRow("yesterday") << "14/03/2025" << true;
        QTest::newRow("years ago") << "01/01/2020" << true;
        // Eleven bytes with no zero, as another program may leave the field.
        QTest::newRow("blank before, no zero") << " 14/03/2025" << true;
        // A password expiring today is not yet expired.
        QTest::newRow("today") << "15/03/2025" << false;
        QTest::newRow("tomorrow") << "16/03/2025" << false;
        // Every expiry that is not two-digit day/two-digit month/year separated by slashes, or
        // that names no real day, reads as not expired.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other format") << "2025-03-14" << false;
        QTest::newRow("no such day") << "31/02/2025" << false;
        QTest::newRow("single digits") << "1/3/2025" << false;
        QTest::newRow("garbage") << "mai" << false;
    }
    void expiredPassword()
    {
        QFETCH(QString, expiry);
        QFETCH(bool, expired);
        // Written byte by byte: the field's N + 1 bytes may hold a text with no zero after it.
        P r;
        const QByteArray bytes = expiry.toLatin1();
        // Scadenza holds 10 characters, so at most 11 bytes fit: the text plus the byte where the
        // zero would go. Nothing is written past the field.
        QVERIFY(bytes.size() <= P::capacity(P::Scadenza) + 1);
        // No zero is added after the text, so the eleven-byte row tests a field with no
        // terminator.
        std::memcpy(r.data() + P::offset(P::Scadenza), bytes.constData(), bytes.size());
        // A fixed date makes the outcome independent of the day the test runs.
        QCOMPARE(passwordExpired(r, QDate(2025, 3, 15)), expired);
    }

    // Another writer may leave blanks inside a contact's stored length: the list never shows them.
    void contactStoredBlanksNotShown()
    {
        C r;
        // Writes the contacts layout by hand: a length byte, then the text. This goes around
        // setText, which would trim the blanks.
        const auto put = [&r](C::Campo field, const QByteArray &text) {
            char *start = r.data() + C::offset(field);
            *start = char(text.size());
            std::memcpy(start + 1, text.constData(), text.size());
        };
        // The length byte here is 9, so both blanks on each side lie inside the stored length.
        put(C::Cliente, "  Verdi  ");
        put(C::Recapito, " 06 1 ");
        put(C::Note, "  nota  ");
        const QString line = contactLine(r);
        // The 33 characters are "Verdi" padded to 26 plus "  Tel. ". The leading blanks must be
        // gone for the name to start at column 0.
        QCOMPARE(line.left(33), QStringLiteral("Verdi                       Tel. "));
        QCOMPARE(line.mid(33, 15), QStringLiteral("06 1           "));
        // The note starts at column 115 with its blanks dropped on both sides.
        QCOMPARE(line.mid(115), QStringLiteral("nota"));
    }
};

// No application object is created. These cases only build records and strings.
QTEST_APPLESS_MAIN(TestRighe)
#include "tst_Righe.moc"
