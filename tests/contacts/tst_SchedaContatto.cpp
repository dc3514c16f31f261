/*
 * Checks the byte layout of a contact record and the file that holds such records. Each field
 * takes one length byte followed by a fixed number of bytes, and the fields lie back to back, so
 * each offset is the previous offset plus capacity plus one. setText trims blanks and control
 * characters, stores text in a one-byte code page and cuts it to the capacity. text() reads no
 * more than the capacity, whatever the length byte says, and trims again. The contact file,
 * Contatti.pro in the program folder, is a run of whole records, and count() ignores any partial
 * tail.
 */
#include "contacts/SchedaContatto.h"

#include "support/CartellaProva.h"

#include <QFile>
#include <QTest>
#include <cstring>

using Campo = TSchedaContatto::Campo;
// Needed so data-driven columns can carry field ids and an optional flag.
Q_DECLARE_METATYPE(TSchedaContatto::Campo)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
// The length byte plus the field's full capacity, so the tests also see bytes past the stored
// length.
QByteArray fieldBytes(const TSchedaContatto &r, TSchedaContatto::Campo field)
{
    return QByteArray(r.data() + TSchedaContatto::offset(field), TSchedaContatto::capacity(field) + 1);
}

// Puts raw bytes (length byte included) at the start of a field, as another writer might.
void putBytes(TSchedaContatto &r, TSchedaContatto::Campo field, const QByteArray &bytes)
{
    // Used to plant bytes as another writer might, including length bytes larger than the field.
    std::memcpy(r.data() + TSchedaContatto::offset(field), bytes.constData(), bytes.size());
}
}

class TestSchedaContatto : public QObject
{
    Q_OBJECT
private slots:
    // Offsets follow offset + capacity + 1: Cliente at 0 with capacity 50 puts DataNasc at 51, and
    // DataNasc's 30 puts ComuneNasc at 82.
    void layout_data()
    {
        QTest::addColumn<Campo>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        using S = TSchedaContatto;
        const struct
        {
            Campo field;
            const char *name;
            int offset;
            int capacity;
        } rows[] = {
            {S::Cliente, "Cliente", 0, 50},
            {S::DataNasc, "DataNasc", 51, 30},
            {S::ComuneNasc, "ComuneNasc", 82, 50},
            {S::ProvNasc, "ProvNasc", 133, 2},
            {S::Sesso, "Sesso", 136, 1},
            {S::Recapito, "Recapito", 138, 50},
            {S::IndirizzoRes, "IndirizzoRes", 189, 50},
            {S::ProvRes, "ProvRes", 240, 2},
            {S::ComuneRes, "ComuneRes", 243, 50},
            {S::CapRes, "CapRes", 294, 5},
            {S::Estremi, "Estremi", 300, 250},
            {S::TelCasa, "TelCasa", 551, 30},
            {S::TelUff, "TelUff", 582, 30},
            {S::TelCel, "TelCel", 613, 30},
            {S::Fax, "Fax", 644, 30},
            {S::Email, "Email", 675, 50},
            {S::CodFisc, "CodFisc", 726, 16},
            {S::Carta, "Carta", 743, 30},
            {S::ScadeCarta, "ScadeCarta", 774, 30},
            {S::PartitaIva, "PartitaIva", 805, 11},
            {S::Iban, "Iban", 817, 27},
            {S::Documento, "Documento", 845, 120},
            {S::Occupazione, "Occupazione", 966, 50},
            {S::Civile, "Civile", 1017, 50},
            {S::Titoli, "Titoli", 1068, 120},
            {S::Prodotti, "Prodotti", 1189, 120},
            {S::Zona, "Zona", 1310, 50},
            {S::Questioni, "Questioni", 1361, 250},
            {S::Note, "Note", 1612, 250},
            {S::Ricontatta, "Ricontatta", 1863, 2},
            {S::File01, "File01", 1866, 250},
            {S::File02, "File02", 2117, 250},
            {S::File03, "File03", 2368, 250},
            {S::Desc01, "Desc01", 2619, 250},
            {S::Desc02, "Desc02", 2870, 250},
            {S::Desc03, "Desc03", 3121, 250},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.field << QString::fromLatin1(r.name) << r.offset << r.capacity;
    }
    void layout()
    {
        QFETCH(Campo, field);
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QCOMPARE(TSchedaContatto::name(field), name);
        QCOMPARE(TSchedaContatto::offset(field), offset);
        QCOMPARE(TSchedaContatto::capacity(field), capacity);

        // A full-length text: length byte N, then the text; the neighbours are untouched.
        TSchedaContatto r;
        // Filling with '#' makes any write outside the field visible in the neighbouring bytes.
        std::memset(r.data(), '#', TSchedaContatto::Size);
        r.setText(field, QString(capacity, u'x'));
        // A capacity of 250 still fits in the single length byte as char(250).
        QCOMPARE(fieldBytes(r, field), char(capacity) + QByteArray(capacity, 'x'));
        // The first field has no byte before it, and the last may end at the buffer's edge, so
        // each neighbour check is guarded.
        if (offset > 0)
            QCOMPARE(r.data()[offset - 1], '#');
        if (offset + capacity + 1 < TSchedaContatto::Size)
            QCOMPARE(r.data()[offset + capacity + 1], '#');
        QCOMPARE(r.text(field), QString(capacity, u'x'));

        // A length byte above the capacity reads the field's own bytes only.
        r.data()[offset] = char(255);
        // A length byte of 255 is clamped to the capacity, so the read never runs into the next
        // field.
        QCOMPARE(r.text(field), QString(capacity, u'x'));
    }

    void store_data()
    {
        QTest::addColumn<Campo>("field");
        QTest::addColumn<QString>("typed");
        // Only the first stored.size() bytes are compared; bytes after the text are left
        // unchecked.
        QTest::addColumn<QByteArray>("stored");  // length byte and text
        QTest::addColumn<QString>("readBack");
        // Blanks at both ends go before storing: "Mario Rossi" is 11 characters, so the length
        // byte is 0x0B.
        QTest::newRow("blanks around a name")
            << TSchedaContatto::Cliente << "  Mario Rossi  " << QByteArray("\x0BMario Rossi") << "Mario Rossi";
        // Tab, carriage return and newline are trimmed like blanks, leaving 4 bytes.
        QTest::newRow("control characters trimmed") << TSchedaContatto::Note << "\t\r\nnota\r\n"
                                                    << QByteArray("\x04nota") << "nota";
        // A character the code page cannot hold is stored as '?', taking one byte, so the length
        // stays 8.
        QTest::newRow("outside the code page")
            << TSchedaContatto::Cliente << QStringLiteral("Żak Anna") << QByteArray("\x08?ak Anna") << "?ak Anna";
        // The accented letter is stored as the single byte 0xEC, so "Forlì" takes 5 bytes and
        // reads back unchanged.
        QTest::newRow("accents") << TSchedaContatto::ComuneNasc << QStringLiteral("Forlì")
                                 << QByteArray("\x05"
                                               "Forl\xEC")
                                 << QStringLiteral("Forlì");
        QTest::newRow("description cut to 250")
            << TSchedaContatto::Desc02 << QString(300, u'd') << QByteArray(1, char(250)) + QByteArray(250, 'd')
            << QString(250, u'd');
        QTest::newRow("province cut to 2") << TSchedaContatto::ProvRes << "MIL" << QByteArray("\x02MI") << "MI";
        // Text made only of blanks stores a zero length and reads back as empty.
        QTest::newRow("blanks only") << TSchedaContatto::Zona << "   " << QByteArray(1, '\0') << "";
    }
    void store()
    {
        QFETCH(Campo, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        TSchedaContatto r;
        r.setText(field, typed);
        QCOMPARE(fieldBytes(r, field).left(stored.size()), stored);
        QCOMPARE(r.text(field), readBack);
    }

    void readTrimsAndIgnoresRemnants_data()
    {
        QTest::addColumn<Campo>("field");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The length 7 covers "  Anna " (a trailing blank included), which is trimmed to "Anna";
        // the "Z" after it is ignored.
        QTest::newRow("blanks stored by another writer")
            << TSchedaContatto::Cliente << QByteArray("\x07  Anna Z") << "Anna";
        QTest::newRow("remnant after the text") << TSchedaContatto::Cliente
                                                << QByteArray("\x03"
                                                              "AnnaMaria")
                                                << "Ann";
        // The explicit size 8 keeps the leading zero byte, which would otherwise end the literal.
        QTest::newRow("empty field with remnants") << TSchedaContatto::Cliente
                                                   << QByteArray("\x00"
                                                                 "Vecchio",
                                                                 8)
                                                   << "";
        // Sesso holds one byte, so a length of 255 reads just "M".
        QTest::newRow("length above the capacity") << TSchedaContatto::Sesso
                                                   << QByteArray("\xFF"
                                                                 "MF")
                                                   << "M";
    }
    void readTrimsAndIgnoresRemnants()
    {
        QFETCH(Campo, field);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TSchedaContatto r;
        putBytes(r, field, bytes);
        QCOMPARE(r.text(field), text);
    }

    void flagBytes()
    {
        TSchedaContatto r;
        r.setRicontatta(true);
        // true is stored as "Sì", a length of 2 followed by 'S' and 0xEC; false is stored as "No".
        QCOMPARE(fieldBytes(r, TSchedaContatto::Ricontatta), QByteArray("\x02\x53\xEC"));
        r.setRicontatta(false);
        QCOMPARE(fieldBytes(r, TSchedaContatto::Ricontatta), QByteArray("\x02\x4E\x6F"));
    }

    void flagReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<bool>>("flag");
        QTest::newRow("Sì") << QByteArray("\x02S\xEC") << std::optional<bool>(true);
        QTest::newRow("No") << QByteArray("\x02No") << std::optional<bool>(false);
        // A length above the capacity is clamped to 2, so the flag still reads as "Sì".
        QTest::newRow("length above the capacity") << QByteArray("\x05S\xEC") << std::optional<bool>(true);
        // Only the exact "Sì" and "No" are recognised; any other case, spelling or length gives an
        // empty optional.
        QTest::newRow("lower case") << QByteArray("\x02s\xEC") << std::optional<bool>();
        QTest::newRow("Si without accent") << QByteArray("\x02Si") << std::optional<bool>();
        QTest::newRow("NO") << QByteArray("\x02NO") << std::optional<bool>();
        // A length of 1 reads only "N", which matches neither value.
        QTest::newRow("length one") << QByteArray("\x01No") << std::optional<bool>();
        QTest::newRow("empty") << QByteArray("\x00No", 3) << std::optional<bool>();
    }
    void flagReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<bool>, flag);
        TSchedaContatto r;
        putBytes(r, TSchedaContatto::Ricontatta, bytes);
        QCOMPARE(r.ricontatta(), flag);
    }

    void contactsFileInTheProgramFolder()
    {
        // The temporary folder stands in as the program folder, so the file path resolves inside
        // it.
        TemporaryProgramFolder program;
        {
            FileContatti file;
            QCOMPARE(file.path(), program.path(QStringLiteral("Contatti.pro")));
            file.open();
            QCOMPARE(file.count(), 0);
        }
        // Opening a missing file creates it empty.
        QVERIFY(QFile::exists(program.path(QStringLiteral("Contatti.pro"))));
        QCOMPARE(program.readFile(QStringLiteral("Contatti.pro")).size(), 0);

        QByteArray bytes;
        for (int i = 0; i < 5; ++i) {
            TSchedaContatto r;
            r.setText(TSchedaContatto::Cliente, QStringLiteral("Contatto %1").arg(i + 1));
            // Even indexes get the flag, so contacts 1, 3 and 5 are the ones to recontact.
            r.setRicontatta(i % 2 == 0);
            bytes.append(r.data(), TSchedaContatto::Size);
        }
        // The 100 extra bytes are shorter than a record and are not counted, so count() stays 5.
        program.writeFile(QStringLiteral("Contatti.pro"), bytes + QByteArray(100, 'f'));
        FileContatti file;
        file.open();
        QCOMPARE(file.count(), 5);
        QStringList toRecontact;
        TSchedaContatto r;
        while (!file.atEnd()) {
            file.read(r);
            // Comparing the optional with true skips both false and unrecognised flags.
            if (r.ricontatta() == true)
                toRecontact << r.text(TSchedaContatto::Cliente);
        }
        QCOMPARE(toRecontact, QStringList({"Contatto 1", "Contatto 3", "Contatto 5"}));
    }
};

QTEST_GUILESS_MAIN(TestSchedaContatto)
#include "tst_SchedaContatto.moc"
