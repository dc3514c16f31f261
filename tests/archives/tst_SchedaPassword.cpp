/*
 * Pins TSchedaPassword's byte layout and text conversion, and FilePassword's record-by-record
 * access to an archive file. Each field holds up to its capacity of single-byte characters plus
 * one byte for a zero, laid end to end, so each offset is the previous offset plus capacity plus
 * one. setText converts and cuts text into that slot, and text reads up to the first zero or the
 * slot's end. FilePassword counts, reads, seeks and writes whole records of TSchedaPassword::Size
 * bytes.
 */
#include "archives/SchedaPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using Campo = TSchedaPassword::Campo;
// Registering Campo lets it serve as a QTest data column type.
Q_DECLARE_METATYPE(TSchedaPassword::Campo)

namespace {
// Copies exactly length bytes from offset, zeros included, so a caller can check the terminator
// and what lies past it.
QByteArray fieldBytes(const TSchedaPassword &r, int offset, int length)
{
    return QByteArray(r.data() + offset, length);
}
}

class TestSchedaPassword : public QObject
{
    Q_OBJECT
private slots:
    // Every field's place in the record, as other programs reading the archive expect it.
    void layout_data()
    {
        QTest::addColumn<Campo>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        // URL starts at 0 + 250 + 1 = 251. Desc03 ends at 13067 + 250 = 13317, the record's last
        // byte, so the record is 13318 bytes long.
        const struct
        {
            Campo field;
            const char *name;
            int offset;
            int capacity;
        } rows[] = {
            {TSchedaPassword::Titolo, "Titolo", 0, 250},
            {TSchedaPassword::URL, "URL", 251, 250},
            {TSchedaPassword::Proprietario, "Proprietario", 502, 120},
            {TSchedaPassword::Descrizione, "Descrizione", 623, 250},
            {TSchedaPassword::Utente, "Utente", 874, 50},
            {TSchedaPassword::Creazione, "Creazione", 925, 10},
            {TSchedaPassword::Password, "Password", 936, 120},
            {TSchedaPassword::Scadenza, "Scadenza", 1057, 10},
            {TSchedaPassword::Domanda, "Domanda", 1068, 250},
            {TSchedaPassword::Risposta, "Risposta", 1319, 250},
            {TSchedaPassword::Utilizzate, "Utilizzate", 1570, 5000},
            {TSchedaPassword::Note, "Note", 6571, 5000},
            {TSchedaPassword::Intestatario, "Intestatario", 11572, 120},
            {TSchedaPassword::CodFisc, "CodFisc", 11693, 16},
            {TSchedaPassword::Email, "Email", 11710, 50},
            {TSchedaPassword::Tel, "Tel", 11761, 50},
            {TSchedaPassword::File01, "File01", 11812, 250},
            {TSchedaPassword::File02, "File02", 12063, 250},
            {TSchedaPassword::File03, "File03", 12314, 250},
            {TSchedaPassword::Desc01, "Desc01", 12565, 250},
            {TSchedaPassword::Desc02, "Desc02", 12816, 250},
            {TSchedaPassword::Desc03, "Desc03", 13067, 250},
        };
        // The row name doubles as the value name() must return.
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.field << QString::fromLatin1(r.name) << r.offset << r.capacity;
    }
    void layout()
    {
        QFETCH(Campo, field);
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QCOMPARE(TSchedaPassword::name(field), name);
        QCOMPARE(TSchedaPassword::offset(field), offset);
        QCOMPARE(TSchedaPassword::capacity(field), capacity);

        // A full-length text fills the field, its zero is the field's last byte, and the
        // neighbours are untouched.
        TSchedaPassword r;
        // Filling the record with # first makes any byte that setText writes outside the field
        // show up.
        std::memset(r.data(), '#', TSchedaPassword::Size);
        const QString full(capacity, u'x');
        r.setText(field, full);
        QCOMPARE(fieldBytes(r, offset, capacity), QByteArray(capacity, 'x'));
        // The zero lands at offset + capacity, the last byte of the field's slot.
        QCOMPARE(r.data()[offset + capacity], '\0');
        // Titolo starts at 0 and has no left neighbour.
        if (offset > 0)
            QCOMPARE(r.data()[offset - 1], '#');
        // For Desc03 the zero sits at 13317, the record's final byte, so there is no right
        // neighbour to check.
        if (offset + capacity + 1 < TSchedaPassword::Size)
            QCOMPARE(r.data()[offset + capacity + 1], '#');
        QCOMPARE(r.text(field), full);

        // A field with no zero inside its N + 1 bytes (another program's record) reads them all.
        std::memset(r.data() + offset, 'y', capacity + 1);
        // The memset also overwrote the zero, so reading stops only at the slot's end and returns
        // capacity + 1 characters.
        QCOMPARE(r.text(field), QString(capacity + 1, u'y'));
    }

    void storeAndRead_data()
    {
        QTest::addColumn<Campo>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        // Blanks at both ends are stored as typed, unlike the trimmed columns of passwordLine.
        QTest::newRow("blanks kept") << TSchedaPassword::Titolo << "  Banca  " << QByteArray("  Banca  ")
                                     << "  Banca  ";
        // Each character takes one byte of a single-byte code page: à becomes E0 and € becomes 80.
        // Plain Latin-1 has no €, so this is a different page, and reading maps both bytes back.
        QTest::newRow("accents") << TSchedaPassword::Descrizione << QStringLiteral("Città €")
                                 << QByteArray("Citt\xE0 \x80") << QStringLiteral("Città €");
        // Ż has no byte in that page and is stored as a question mark, which is what reads back.
        QTest::newRow("outside the code page")
            << TSchedaPassword::Utente << QStringLiteral("Żaneta") << QByteArray("?aneta") << "?aneta";
        // Scadenza holds 10 bytes, so the 11-character text loses its last character.
        QTest::newRow("too long is cut") << TSchedaPassword::Scadenza << "31/12/20245" << QByteArray("31/12/2024")
                                         << "31/12/2024";
        // An empty text stores only the zero at the field's offset.
        QTest::newRow("empty") << TSchedaPassword::Tel << "" << QByteArray() << "";
        QStringList memo;
        // 400 pieces of 7 letters and 200 of 6 give 2800 + 1200 = 4000 characters, and the 599
        // joins add 1198, for 5198 in all.
        for (int i = 0; i < 600; ++i)
            memo << QString(i < 400 ? 7 : 6, QChar(u'a' + i % 26));  // 4000 characters in all
        const QString lines = memo.join(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5198);
        // Each CRLF takes two of the 5000 bytes, so the text is cut at character 5000 of the
        // joined string, not after 5000 letters.
        QTest::newRow("memo line breaks count two bytes")
            << TSchedaPassword::Note << lines << lines.left(5000).toLatin1() << lines.left(5000);
        const QString line(6000, u'n');
        // A single 6000-character line keeps its first 5000.
        QTest::newRow("memo on one line")
            << TSchedaPassword::Utilizzate << line << QByteArray(5000, 'n') << QString(5000, u'n');
    }
    void storeAndRead()
    {
        QFETCH(Campo, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        TSchedaPassword r;
        r.setText(field, typed);
        const int offset = TSchedaPassword::offset(field);
        // Compares stored.size() + 1 bytes: the text, then its zero.
        QCOMPARE(fieldBytes(r, offset, stored.size() + 1), stored + '\0');
        QCOMPARE(r.text(field), readBack);
    }

    void bytesAfterTheZeroAreIgnored()
    {
        TSchedaPassword r;
        // The long text is written first and the short one over it. Whatever bytes of lunghissima
        // lie past the new zero, reading stops at that zero.
        r.setText(TSchedaPassword::Password, QStringLiteral("lunghissima"));
        r.setText(TSchedaPassword::Password, QStringLiteral("corta"));
        QCOMPARE(r.text(TSchedaPassword::Password), QStringLiteral("corta"));
    }

    void archiveWithAFragment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Soci.vlt"));
        QByteArray bytes;
        // Five records titled Sito 1 to Sito 5, each Size bytes, followed by 100 bytes that make
        // no whole record.
        for (int i = 0; i < 5; ++i) {
            TSchedaPassword r;
            r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito %1").arg(i + 1));
            bytes.append(r.data(), TSchedaPassword::Size);
        }
        bytes.append(100, 'f');
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        FilePassword file(path);
        file.open();
        // The file is 5 × 13318 + 100 = 66690 bytes, and only whole records are counted, so the
        // count is 5.
        QCOMPARE(file.count(), 5);
        QStringList titles;
        TSchedaPassword r;
        // atEnd turns true after the fifth record, so the trailing fragment is never read as a
        // record.
        while (!file.atEnd()) {
            file.read(r);
            titles << r.text(TSchedaPassword::Titolo);
        }
        QCOMPARE(titles, QStringList({"Sito 1", "Sito 2", "Sito 3", "Sito 4", "Sito 5"}));

        TSchedaPassword sixth;
        sixth.setText(TSchedaPassword::Titolo, QStringLiteral("Sito 6"));
        // seek takes a record index: index 5 is byte 66590, where the fragment starts.
        file.seek(file.count());
        file.write(sixth);
        // After the write, the position is the next record index, 6.
        QCOMPARE(file.position(), 6);
        file.close();

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        // The sixth record's 13318 bytes cover the 100-byte fragment, leaving exactly 6 records,
        // 79908 bytes.
        QCOMPARE(after.size(), 6 * TSchedaPassword::Size);
        // 66590 is 5 × 13318, so the first five records are left untouched.
        QCOMPARE(after.left(66590), bytes.left(66590));
        QCOMPARE(after.mid(66590), QByteArray(sixth.data(), TSchedaPassword::Size));
    }
};

// The test runs with a core application object and no widgets.
QTEST_GUILESS_MAIN(TestSchedaPassword)
#include "tst_SchedaPassword.moc"
