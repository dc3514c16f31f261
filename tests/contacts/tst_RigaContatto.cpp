/*
 * Checks the fixed-column list lines built from a contact record. contactLine and recontactLine
 * share a 115-character prefix: name, "  Tel. ", phone, two blanks, job, "  Prod. ", products and
 * two more blanks, with each value cut or padded to its column. contactLine then appends the note
 * and recontactLine appends the issues, neither one cut. Records are filled through setText, or,
 * in one test, by writing raw length-prefixed bytes into the buffer.
 */
#include "contacts/RigaContatto.h"

#include <QTest>
#include <cstring>

namespace {
// Fills only the four fields that have fixed columns; each test sets the note and issues itself.
TSchedaContatto record(const QString &name, const QString &tel, const QString &job, const QString &products)
{
    TSchedaContatto r;
    r.setText(TSchedaContatto::Cliente, name);
    r.setText(TSchedaContatto::Recapito, tel);
    r.setText(TSchedaContatto::Occupazione, job);
    r.setText(TSchedaContatto::Prodotti, products);
    return r;
}
}

class TestRigaContatto : public QObject
{
    Q_OBJECT
private slots:
    void wholeLines()
    {
        TSchedaContatto r = record("Rossi Mario", "3331234567", "Impiegato", "Conto, carta");
        r.setText(TSchedaContatto::Note, QStringLiteral("Richiamare a maggio"));
        r.setText(TSchedaContatto::Questioni, QStringLiteral("Mutuo"));
        // The 26 + 7 + 15 + 2 + 25 + 8 + 30 + 2 = 115 fixed characters; "Rossi Mario" is 11
        // characters, so 15 blanks pad it to 26.
        const QString fixed = QStringLiteral("Rossi Mario               "
                                             "  Tel. 3331234567     "
                                             "  Impiegato                "
                                             "  Prod. Conto, carta                  "
                                             "  ");
        QCOMPARE(contactLine(r), fixed + "Richiamare a maggio");
        QCOMPARE(recontactLine(r), fixed + "Mutuo");
    }

    // The shown columns give each value as it should appear before padding, so a row lists both
    // what is typed and what the line keeps.
    void columns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("issues");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownTel");
        QTest::addColumn<QString>("shownJob");
        QTest::addColumn<QString>("shownProducts");
        const QString longName = QStringLiteral("Bianchi Giovanni Battista Maria");
        // 250 characters, the note field's whole capacity, to show that the trailing text is never
        // cut to a column.
        const QString longNote = QString(250, u'n');
        // Even with every field empty, the fixed part stays 115 characters of labels and blanks.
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
        // Name 31 → 26, phone 20 → 15 ("+39 333 1234567"), job 50 → 25, products 120 → 30; note
        // and issues stay whole.
        QTest::newRow("long fields cut") << longName << "+39 333 1234567 casa" << QString(50, u'o')
                                         << QString(120, u'p') << longNote << QString(250, u'q') << longName.left(26)
                                         << "+39 333 1234567" << QString(25, u'o') << QString(30, u'p');
        // Accented letters and the euro sign come back unchanged after storage and layout.
        QTest::newRow("accents kept") << QStringLiteral("Niccolò Èrcole") << "" << QStringLiteral("Più lavori")
                                      << QStringLiteral("Polizza €") << QStringLiteral("Già sentito")
                                      << QStringLiteral("Così così") << QStringLiteral("Niccolò Èrcole") << ""
                                      << QStringLiteral("Più lavori") << QStringLiteral("Polizza €");
    }
    void columns()
    {
        QFETCH(QString, name);
        QFETCH(QString, tel);
        QFETCH(QString, job);
        QFETCH(QString, products);
        QFETCH(QString, note);
        QFETCH(QString, issues);
        QFETCH(QString, shownName);
        QFETCH(QString, shownTel);
        QFETCH(QString, shownJob);
        QFETCH(QString, shownProducts);
        TSchedaContatto r = record(name, tel, job, products);
        r.setText(TSchedaContatto::Note, note);
        r.setText(TSchedaContatto::Questioni, issues);
        const QString line = contactLine(r);
        // Only the trailing text varies in length: the fixed part is always 115 wide.
        QCOMPARE(line.size(), 115 + note.size());
        QCOMPARE(line.mid(0, 26), shownName.leftJustified(26));
        QCOMPARE(line.mid(26, 7), QStringLiteral("  Tel. "));
        QCOMPARE(line.mid(33, 15), shownTel.leftJustified(15));
        QCOMPARE(line.mid(48, 2), QStringLiteral("  "));
        QCOMPARE(line.mid(50, 25), shownJob.leftJustified(25));
        QCOMPARE(line.mid(75, 8), QStringLiteral("  Prod. "));
        QCOMPARE(line.mid(83, 30), shownProducts.leftJustified(30));
        QCOMPARE(line.mid(113, 2), QStringLiteral("  "));
        QCOMPARE(line.mid(115), note);
        const QString recontact = recontactLine(r);
        // Both lines share the same fixed part and differ only in what follows it.
        QCOMPARE(recontact.left(115), line.left(115));
        QCOMPARE(recontact.mid(115), issues);
    }

    // Another writer may leave blanks inside the stored length: the list never shows them.
    void storedBlanksNotShown()
    {
        TSchedaContatto r;
        // Writes the length byte and the bytes straight into the buffer, skipping setText and the
        // trimming it does, so the blanks really end up stored.
        const auto put = [&r](TSchedaContatto::Campo field, const QByteArray &text) {
            char *start = r.data() + TSchedaContatto::offset(field);
            *start = char(text.size());
            std::memcpy(start + 1, text.constData(), text.size());
        };
        put(TSchedaContatto::Cliente, "  Verdi  ");
        put(TSchedaContatto::Recapito, " 06 1 ");
        put(TSchedaContatto::Note, "  nota  ");
        const QString line = contactLine(r);
        // "  Verdi  " shows as "Verdi" padded to 26, so leading blanks are dropped on read and do
        // not shift the columns.
        QCOMPARE(line.left(33), QStringLiteral("Verdi                       Tel. "));
        QCOMPARE(line.mid(33, 15), QStringLiteral("06 1           "));
        QCOMPARE(line.mid(115), QStringLiteral("nota"));
    }
};

// The tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestRigaContatto)
#include "tst_RigaContatto.moc"
