// The two record types, each run through the same cases: every field's place, a text going in
// and coming back, the bytes another writer may leave, and a record file with a fragment at its
// end. The password archive keeps a text followed by a zero, the contacts file a length byte
// followed by the text, trimmed.
#include "archives/SchedaPassword.h"
#include "contacts/SchedaContatto.h"
#include "support/CartellaProva.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <optional>

namespace {
using P = TSchedaPassword;
using C = TSchedaContatto;
// Chooses which record type a row runs on, through onType.
enum class Tipo { Password, Contatto };

// How each format keeps a text in the bytes of its field: where the text starts, and the byte
// that marks its end (the archive's zero after it) or its length (the contacts' length byte).
template <class Scheda> struct Formato;
// The archive format keeps the text at the field's first byte and a zero right after it. Scadenza
// at 1057 with capacity 10, for example, can hold text in 1057–1066 and its zero at 1067.
template <> struct Formato<P>
{
    static int textAt(int offset) { return offset; }
    static int markAt(int offset, int length) { return offset + length; }
    static char mark(int) { return '\0'; }
    static QByteArray stored(const QByteArray &text) { return text + '\0'; }
    // No zero in the field's N + 1 bytes (another program's record): all of them are read.
    static QByteArray overfull(int capacity) { return QByteArray(capacity + 1, 'y'); }
    // Writing capacity + 1 'y' bytes fills the slot where the zero would go, so all capacity + 1
    // characters come back.
    static QString readFromOverfull(int capacity) { return QString(capacity + 1, u'y'); }
};
// The contacts format keeps a length byte at the field's first byte and the text after it. Sesso
// at 136 with capacity 1, for example, has its length at 136 and the letter at 137, and Recapito
// starts at 138.
template <> struct Formato<C>
{
    static int textAt(int offset) { return offset + 1; }
    static int markAt(int offset, int) { return offset; }
    // Contact capacities reach at most 250 in the layout table, so the length always fits in one
    // byte.
    static char mark(int length) { return char(length); }
    static QByteArray stored(const QByteArray &text) { return char(text.size()) + text; }
    // A length byte above the capacity: the field's own bytes only are read.
    static QByteArray overfull(int capacity) { return char(255) + QByteArray(capacity, 'y'); }
    // With a length byte of 255, only the capacity's bytes of text are read back.
    static QString readFromOverfull(int capacity) { return QString(capacity, u'y'); }
};

// Runs the case on the record type of the row.
template <class Case> void onType(Tipo tipo, Case &&run)
{
    if (tipo == Tipo::Password)
        run.template operator()<P>();
    else
        run.template operator()<C>();
}

// Copies length raw bytes from the record's storage. The caller keeps offset + length within the
// record.
template <class Scheda> QByteArray bytesAt(const Scheda &r, int offset, int length)
{
    return QByteArray(r.data() + offset, length);
}

// Puts raw bytes at the start of a field, as another writer might.
template <class Scheda> void putBytes(Scheda &r, int field, const QByteArray &bytes)
{
    // Only the given bytes are overwritten, with no zero or length added. Whatever the field held
    // past them stays.
    std::memcpy(r.data() + Scheda::offset(typename Scheda::Campo(field)), bytes.constData(), bytes.size());
}

// Every per-field table starts with the record type and the field as an int. Each test converts
// the int back to that type's Campo.
void addTypeColumns()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<int>("field");
}
}

// Needed so the type and optional flag can serve as QTest columns.
Q_DECLARE_METATYPE(Tipo)
Q_DECLARE_METATYPE(std::optional<bool>)

class TestSchede : public QObject
{
    Q_OBJECT
private slots:
    // Every field's place in the record, as other programs reading the files expect it.
    void layout_data()
    {
        addTypeColumns();
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        // In both formats a field takes capacity + 1 bytes, so each offset is the previous offset
        // plus capacity plus one. For example, Utente at 874 + 50 + 1 gives Creazione at 925, and
        // Cliente at 0 + 50 + 1 gives DataNasc at 51.
        const struct
        {
            Tipo tipo;
            int field;
            const char *name;
            int offset;
            int capacity;
        } rows[] = {
            {Tipo::Password, P::Titolo, "Titolo", 0, 250},
            {Tipo::Password, P::URL, "URL", 251, 250},
            {Tipo::Password, P::Proprietario, "Proprietario", 502, 120},
            {Tipo::Password, P::Descrizione, "Descrizione", 623, 250},
            {Tipo::Password, P::Utente, "Utente", 874, 50},
            {Tipo::Password, P::Creazione, "Creazione", 925, 10},
            {Tipo::Password, P::Password, "Password", 936, 120},
            {Tipo::Password, P::Scadenza, "Scadenza", 1057, 10},
            {Tipo::Password, P::Domanda, "Domanda", 1068, 250},
            {Tipo::Password, P::Risposta, "Risposta", 1319, 250},
            {Tipo::Password, P::Utilizzate, "Utilizzate", 1570, 5000},
            {Tipo::Password, P::Note, "Note", 6571, 5000},
            {Tipo::Password, P::Intestatario, "Intestatario", 11572, 120},
            {Tipo::Password, P::CodFisc, "CodFisc", 11693, 16},
            {Tipo::Password, P::Email, "Email", 11710, 50},
            {Tipo::Password, P::Tel, "Tel", 11761, 50},
            {Tipo::Password, P::File01, "File01", 11812, 250},
            {Tipo::Password, P::File02, "File02", 12063, 250},
            {Tipo::Password, P::File03, "File03", 12314, 250},
            {Tipo::Password, P::Desc01, "Desc01", 12565, 250},
            {Tipo::Password, P::Desc02, "Desc02", 12816, 250},
            {Tipo::Password, P::Desc03, "Desc03", 13067, 250},
            {Tipo::Contatto, C::Cliente, "Cliente", 0, 50},
            {Tipo::Contatto, C::DataNasc, "DataNasc", 51, 30},
            {Tipo::Contatto, C::ComuneNasc, "ComuneNasc", 82, 50},
            {Tipo::Contatto, C::ProvNasc, "ProvNasc", 133, 2},
            {Tipo::Contatto, C::Sesso, "Sesso", 136, 1},
            {Tipo::Contatto, C::Recapito, "Recapito", 138, 50},
            {Tipo::Contatto, C::IndirizzoRes, "IndirizzoRes", 189, 50},
            {Tipo::Contatto, C::ProvRes, "ProvRes", 240, 2},
            {Tipo::Contatto, C::ComuneRes, "ComuneRes", 243, 50},
            {Tipo::Contatto, C::CapRes, "CapRes", 294, 5},
            {Tipo::Contatto, C::Estremi, "Estremi", 300, 250},
            {Tipo::Contatto, C::TelCasa, "TelCasa", 551, 30},
            {Tipo::Contatto, C::TelUff, "TelUff", 582, 30},
            {Tipo::Contatto, C::TelCel, "TelCel", 613, 30},
            {Tipo::Contatto, C::Fax, "Fax", 644, 30},
            {Tipo::Contatto, C::Email, "Email", 675, 50},
            {Tipo::Contatto, C::CodFisc, "CodFisc", 726, 16},
            {Tipo::Contatto, C::Carta, "Carta", 743, 30},
            {Tipo::Contatto, C::ScadeCarta, "ScadeCarta", 774, 30},
            {Tipo::Contatto, C::PartitaIva, "PartitaIva", 805, 11},
            {Tipo::Contatto, C::Iban, "Iban", 817, 27},
            {Tipo::Contatto, C::Documento, "Documento", 845, 120},
            {Tipo::Contatto, C::Occupazione, "Occupazione", 966, 50},
            {Tipo::Contatto, C::Civile, "Civile", 1017, 50},
            {Tipo::Contatto, C::Titoli, "Titoli", 1068, 120},
            {Tipo::Contatto, C::Prodotti, "Prodotti", 1189, 120},
            {Tipo::Contatto, C::Zona, "Zona", 1310, 50},
            {Tipo::Contatto, C::Questioni, "Questioni", 1361, 250},
            {Tipo::Contatto, C::Note, "Note", 1612, 250},
            {Tipo::Contatto, C::Ricontatta, "Ricontatta", 1863, 2},
            {Tipo::Contatto, C::File01, "File01", 1866, 250},
            {Tipo::Contatto, C::File02, "File02", 2117, 250},
            {Tipo::Contatto, C::File03, "File03", 2368, 250},
            {Tipo::Contatto, C::Desc01, "Desc01", 2619, 250},
            {Tipo::Contatto, C::Desc02, "Desc02", 2870, 250},
            {Tipo::Contatto, C::Desc03, "Desc03", 3121, 250},
        };
        // Row names read like "password Titolo" or "contatto Sesso", so a failing field is named
        // in the output.
        for (const auto &r : rows)
            QTest::addRow("%s %s", r.tipo == Tipo::Password ? "password" : "contatto", r.name)
                << r.tipo << r.field << QString::fromLatin1(r.name) << r.offset << r.capacity;
    }
    void layout()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, field);
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        onType(tipo, [&]<class Scheda>() {
            const auto campo = typename Scheda::Campo(field);
            QCOMPARE(Scheda::name(campo), name);
            QCOMPARE(Scheda::offset(campo), offset);
            QCOMPARE(Scheda::capacity(campo), capacity);

            // A full-length text fills the field and the neighbours are untouched.
            Scheda r;
            // Filling the whole record with '#' makes any byte setText writes outside its field
            // visible in the neighbour checks.
            std::memset(r.data(), '#', Scheda::Size);
            const QString full(capacity, u'x');
            r.setText(campo, full);
            using F = Formato<Scheda>;
            QCOMPARE(bytesAt(r, F::textAt(offset), capacity), QByteArray(capacity, 'x'));
            // For the archive this is the zero at offset + capacity. For contacts it is the length
            // byte at offset, equal to the capacity.
            QCOMPARE(r.data()[F::markAt(offset, capacity)], F::mark(capacity));
            // The byte before the field and the byte after its capacity + 1 bytes must still be
            // '#'. Each check is skipped where the field touches a record edge.
            if (offset > 0)
                QCOMPARE(r.data()[offset - 1], '#');
            if (offset + capacity + 1 < Scheda::Size)
                QCOMPARE(r.data()[offset + capacity + 1], '#');
            QCOMPARE(r.text(campo), full);

            // Written over the full text just stored, so the read must stop at the limit the
            // format sets rather than at an earlier mark.
            putBytes(r, field, Formato<Scheda>::overfull(capacity));
            QCOMPARE(r.text(campo), Formato<Scheda>::readFromOverfull(capacity));
        });
    }

    // What is stored of a text and what comes back: the archive keeps it exactly, the contacts
    // file trimmed.
    void storeAndRead_data()
    {
        addTypeColumns();
        QTest::addColumn<QString>("typed");
        // The stored column holds only the text's bytes. Formato::stored adds the zero or the
        // length byte before comparing.
        QTest::addColumn<QByteArray>("stored");  // the text's bytes as its format holds them
        QTest::addColumn<QString>("readBack");
        const Tipo pw = Tipo::Password, ct = Tipo::Contatto;
        QTest::newRow("password: blanks kept")
            << pw << int(P::Titolo) << "  Banca  " << QByteArray("  Banca  ") << "  Banca  ";
        // Non-ASCII characters are kept one byte each in the record's code page and come back
        // unchanged.
        QTest::newRow("password: accents") << pw << int(P::Descrizione) << QStringLiteral("Città €")
                                           << QByteArray("Citt\xE0 \x80") << QStringLiteral("Città €");
        // A character the code page lacks is stored as '?', and the '?' is what reads back.
        QTest::newRow("password: outside the code page")
            << pw << int(P::Utente) << QStringLiteral("Żaneta") << QByteArray("?aneta") << "?aneta";
        // Scadenza holds 10 characters, so the eleventh is dropped.
        QTest::newRow("password: too long is cut")
            << pw << int(P::Scadenza) << "31/12/20245" << QByteArray("31/12/2024") << "31/12/2024";
        // Only the terminating zero is stored.
        QTest::newRow("password: empty") << pw << int(P::Tel) << "" << QByteArray() << "";
        QStringList memo;
        for (int i = 0; i < 600; ++i)
            memo << QString(i < 400 ? 7 : 6, QChar(u'a' + i % 26));  // 4000 characters in all
        const QString lines = memo.join(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5198);
        // Note holds 5000 bytes. Each "\r\n" counts as two of them, so the cut falls at 5000
        // characters of the joined text, not after 5000 letters.
        QTest::newRow("password: memo line breaks count two bytes")
            << pw << int(P::Note) << lines << lines.left(5000).toLatin1() << lines.left(5000);
        const QString line(6000, u'n');
        // Utilizzate also holds 5000, so 1000 of the 6000 characters are dropped.
        QTest::newRow("password: memo on one line")
            << pw << int(P::Utilizzate) << line << QByteArray(5000, 'n') << QString(5000, u'n');

        // Trimming happens before storing, so the length byte is 11, not 15.
        QTest::newRow("contatto: blanks around a name")
            << ct << int(C::Cliente) << "  Mario Rossi  " << QByteArray("Mario Rossi") << "Mario Rossi";
        // Tab, carriage return and line feed around the text count as blanks and go too.
        QTest::newRow("contatto: control characters trimmed") << ct << int(C::Note) << "\t\r\nnota\r\n"
                                                              << QByteArray("nota") << "nota";
        QTest::newRow("contatto: outside the code page")
            << ct << int(C::Cliente) << QStringLiteral("Żak Anna") << QByteArray("?ak Anna") << "?ak Anna";
        QTest::newRow("contatto: accents")
            << ct << int(C::ComuneNasc) << QStringLiteral("Forlì") << QByteArray("Forl\xEC") << QStringLiteral("Forlì");
        // Desc02 has capacity 250, so 50 characters are dropped.
        QTest::newRow("contatto: description cut to 250")
            << ct << int(C::Desc02) << QString(300, u'd') << QByteArray(250, 'd') << QString(250, u'd');
        QTest::newRow("contatto: province cut to 2") << ct << int(C::ProvRes) << "MIL" << QByteArray("MI") << "MI";
        // Nothing is left after trimming, so only a zero length byte is stored.
        QTest::newRow("contatto: blanks only") << ct << int(C::Zona) << "   " << QByteArray() << "";
    }
    void storeAndRead()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        onType(tipo, [&]<class Scheda>() {
            const auto campo = typename Scheda::Campo(field);
            Scheda r;
            r.setText(campo, typed);
            const QByteArray bytes = Formato<Scheda>::stored(stored);
            // The comparison starts at the field's offset and covers exactly the stored form. For
            // contacts that includes the length byte, and for the archive the zero.
            QCOMPARE(bytesAt(r, Scheda::offset(campo), int(bytes.size())), bytes);
            QCOMPARE(r.text(campo), readBack);
        });
    }

    // A shorter text over a longer one: what the longer left after it is never read.
    void aShorterTextOverALonger_data()
    {
        addTypeColumns();
        QTest::newRow("password") << Tipo::Password << int(P::Password);
        QTest::newRow("contatto") << Tipo::Contatto << int(C::Cliente);
    }
    void aShorterTextOverALonger()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, field);
        onType(tipo, [&]<class Scheda>() {
            Scheda r;
            // "lunghissima" leaves "ssima" after the first five bytes. The new zero or length 5
            // must keep it from being read.
            r.setText(typename Scheda::Campo(field), QStringLiteral("lunghissima"));
            r.setText(typename Scheda::Campo(field), QStringLiteral("corta"));
            QCOMPARE(r.text(typename Scheda::Campo(field)), QStringLiteral("corta"));
        });
    }

    // Bytes another writer left in a field: the archive reads its text as it stands, the
    // contacts file trims it; neither reads past the text's end.
    void bytesOfAnotherWriter_data()
    {
        addTypeColumns();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("password: blanks kept")
            << Tipo::Password << int(P::Titolo) << QByteArray("  Anna Z\0", 9) << "  Anna Z";
        // Reading stops at the first zero. "Maria" after it is ignored.
        QTest::newRow("password: remnant after the zero")
            << Tipo::Password << int(P::Titolo) << QByteArray("Ann\0Maria", 9) << "Ann";
        // The length 7 covers "  Anna ", which trims to "Anna". The 'Z' lies past the stored
        // length.
        QTest::newRow("contatto: blanks stored by another writer")
            << Tipo::Contatto << int(C::Cliente) << QByteArray("\x07  Anna Z") << "Anna";
        QTest::newRow("contatto: remnant after the text") << Tipo::Contatto << int(C::Cliente)
                                                          << QByteArray("\x03"
                                                                        "AnnaMaria")
                                                          << "Ann";
        // The length is given as 8 so the leading zero byte is kept. A zero length means an empty
        // text whatever follows.
        QTest::newRow("contatto: empty field with remnants") << Tipo::Contatto << int(C::Cliente)
                                                             << QByteArray("\x00"
                                                                           "Vecchio",
                                                                           8)
                                                             << "";
        // Sesso holds one character, so a length of 255 still reads only "M".
        QTest::newRow("contatto: length above the capacity") << Tipo::Contatto << int(C::Sesso)
                                                             << QByteArray("\xFF"
                                                                           "MF")
                                                             << "M";
    }
    void bytesOfAnotherWriter()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, field);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        onType(tipo, [&]<class Scheda>() {
            Scheda r;
            putBytes(r, field, bytes);
            QCOMPARE(r.text(typename Scheda::Campo(field)), text);
        });
    }

    // Five records and a fragment: the fragment is no record, and a record written after the
    // last lands in its place.
    void fileWithAFragment_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("password") << Tipo::Password;
        QTest::newRow("contatto") << Tipo::Contatto;
    }
    void fileWithAFragment()
    {
        QFETCH(Tipo, tipo);
        onType(tipo, [&]<class Scheda>() {
            const auto first = typename Scheda::Campo(0);  // the title, the name
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Soci.vlt"));
            QByteArray bytes;
            // Records are written back to back, each exactly Size bytes, as the file holds them.
            for (int i = 0; i < 5; ++i) {
                Scheda r;
                r.setText(first, QStringLiteral("Sito %1").arg(i + 1));
                bytes.append(r.data(), Scheda::Size);
            }
            // Every record is thousands of bytes by the layout offsets, so 100 bytes is less than
            // one record.
            bytes.append(100, 'f');
            {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }

            const ProgramFolder folder(dir.path());
            FileSchede<Scheda> file = folder.schede<Scheda>(path);
            file.open();
            // The count covers whole records only. The trailing 100 bytes are not counted.
            QCOMPARE(file.count(), 5);
            QStringList titles;
            Scheda r;
            while (!file.atEnd()) {
                file.read(r);
                titles << r.text(first);
            }
            QCOMPARE(titles, QStringList({"Sito 1", "Sito 2", "Sito 3", "Sito 4", "Sito 5"}));

            Scheda sixth;
            sixth.setText(first, QStringLiteral("Sito 6"));
            // count() is the position just past the last whole record, which is where the fragment
            // begins.
            file.seek(file.count());
            file.write(sixth);
            // position() counts records, not bytes.
            QCOMPARE(file.position(), 6);
            file.close();

            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray after = f.readAll();
            // The file ends after exactly six records, so no fragment byte is left past the sixth
            // record.
            QCOMPARE(after.size(), 6 * Scheda::Size);
            QCOMPARE(after.left(5 * Scheda::Size), bytes.left(5 * Scheda::Size));
            QCOMPARE(after.mid(5 * Scheda::Size), QByteArray(sixth.data(), Scheda::Size));
        });
    }

    void recontactFlagBytes()
    {
        C r;
        r.setRicontatta(true);
        // The flag is stored in the contacts format: length 2, then the bytes for "Sì" (true) or
        // "No" (false).
        QCOMPARE(bytesAt(r, C::offset(C::Ricontatta), 3), QByteArray("\x02\x53\xEC"));
        r.setRicontatta(false);
        QCOMPARE(bytesAt(r, C::offset(C::Ricontatta), 3), QByteArray("\x02\x4E\x6F"));
    }

    void recontactFlagReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<bool>>("flag");
        // Only the exact "Sì" and "No" give a value. Every other spelling, length or case gives
        // none.
        QTest::newRow("Sì") << QByteArray("\x02S\xEC") << std::optional<bool>(true);
        QTest::newRow("No") << QByteArray("\x02No") << std::optional<bool>(false);
        // The length is clamped to the field's capacity of 2, so 'S' and 'ì' are still read.
        QTest::newRow("length above the capacity") << QByteArray("\x05S\xEC") << std::optional<bool>(true);
        QTest::newRow("lower case") << QByteArray("\x02s\xEC") << std::optional<bool>();
        QTest::newRow("Si without accent") << QByteArray("\x02Si") << std::optional<bool>();
        QTest::newRow("NO") << QByteArray("\x02NO") << std::optional<bool>();
        // A length of one reads just "N", which is neither answer.
        QTest::newRow("length one") << QByteArray("\x01No") << std::optional<bool>();
        QTest::newRow("empty") << QByteArray("\x00No", 3) << std::optional<bool>();
    }
    void recontactFlagReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<bool>, flag);
        C r;
        putBytes(r, C::Ricontatta, bytes);
        QCOMPARE(r.ricontatta(), flag);
    }

    void contactsFileInTheProgramFolder()
    {
        // The helper provides a temporary folder treated as the program's, with paths, reads and
        // writes inside it.
        TemporaryProgramFolder program;
        {
            // The contacts file sits in the program folder under the fixed name Contatti.pro.
            FileContatti file(program.programFolder());
            QCOMPARE(file.path(), program.path(QStringLiteral("Contatti.pro")));
            // Opening a file that does not exist creates it empty, as the checks after the scope
            // show.
            file.open();
            QCOMPARE(file.count(), 0);
        }
        QVERIFY(QFile::exists(program.path(QStringLiteral("Contatti.pro"))));
        QCOMPARE(program.readFile(QStringLiteral("Contatti.pro")).size(), 0);

        QByteArray bytes;
        for (int i = 0; i < 5; ++i) {
            C r;
            r.setText(C::Cliente, QStringLiteral("Contatto %1").arg(i + 1));
            // i = 0, 2 and 4 are flagged, which are contacts 1, 3 and 5.
            r.setRicontatta(i % 2 == 0);
            bytes.append(r.data(), C::Size);
        }
        // The same fragment as before trails the five records and must not be counted.
        program.writeFile(QStringLiteral("Contatti.pro"), bytes + QByteArray(100, 'f'));
        FileContatti file(program.programFolder());
        file.open();
        QCOMPARE(file.count(), 5);
        QStringList toRecontact;
        C r;
        while (!file.atEnd()) {
            file.read(r);
            // Comparing the optional with true skips both false and an unreadable flag.
            if (r.ricontatta() == true)
                toRecontact << r.text(C::Cliente);
        }
        QCOMPARE(toRecontact, QStringList({"Contatto 1", "Contatto 3", "Contatto 5"}));
    }
};

// Creates a non-GUI application object before running the slots.
QTEST_GUILESS_MAIN(TestSchede)
#include "tst_Schede.moc"
