// Import of the contacts that other address books export: what each contact's fields hold and
// what its warnings say, read from files written by the test.
#include "contacts/ImportazioneContatti.h"
#include "system/WholeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers the field enum as a metatype so that it can be a QTest data column in
// namesWhatTheRecordChanges.
Q_DECLARE_METATYPE(TSchedaContatto::Campo)

namespace {
using Contacts = QList<QStringList>;  // per contact, "Field=text" for each field that is not empty
using Warnings = QList<QStringList>;  // per contact

// Writes the bytes to a file in a temporary folder, then parses that file through ChosenFileReader
// with a limit of 1 << 20, that is 1048576. Parsing finishes before the function returns, so the
// folder can be removed on return. A failed write stops the whole run through qFatal.
ImportazioneContatti read(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contatti.vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    file.close();
    ChosenFileReader reader(path, 1 << 20);
    return leggiContatti(reader);
}

// Lists each non-empty field as "Name=text", walking field indexes from 0 to NumeroCampi - 1.
// Expected lists therefore follow the order of the fields, not the order of the lines in the file.
QStringList filled(const ContattoImportato &contact)
{
    QStringList fields;
    for (int f = 0; f < TSchedaContatto::NumeroCampi; ++f)
        if (const QString text = contact.testo(TSchedaContatto::Campo(f)); !text.isEmpty())
            fields << TSchedaContatto::name(TSchedaContatto::Campo(f)) + u'=' + text;
    return fields;
}

// A base64 picture as Google folds it: many lines, some with ':' and ';', that are no properties.
// (Two of its lines look like properties: they are still the picture.)
const QByteArray kPhoto =
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAg\r\n"
    " EMAIL:nascosta@example.com\r\n"
    " GBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/2wBDAQMDAwQDBAgEBAgQ\r\n"
    "\tEND:VCARD\r\n";
}

class TestImportazioneContatti : public QObject
{
    Q_OBJECT
private slots:
    // One export per format: the format line, each contact's fields and warnings.
    void readsEachFormat_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<Contacts>("contacts");
        QTest::addColumn<Warnings>("warnings");

        QTest::newRow("Google vCard 3.0: folded lines, a photo, accents, five numbers, a labelled PEC")
            << QByteArray("BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "FN:Nicol\xC3\xB2 B\xC3\xA0rberi\r\n"
                          "N:B\xC3\xA0rberi;Nicol\xC3\xB2;;Dott.;\r\n"
                          "TEL;TYPE=CELL:+39 333 1234567\r\n"
                          "TEL;TYPE=HOME:06 1234567\r\n"
                          "TEL;TYPE=WORK:02 7654321\r\n"
                          "TEL;TYPE=CELL:+39 347 7654321\r\n"
                          "TEL;TYPE=HOME,FAX:06 7654321\r\n"
                          "EMAIL;TYPE=INTERNET;TYPE=HOME:nicolo@example.it\r\n"
                          "item1.EMAIL;TYPE=INTERNET:barberi@postacert.example.it\r\n"
                          "item1.X-ABLabel:PEC\r\n"
                          "ADR;TYPE=HOME:;;Via Giuseppe Verdi 12;Citt\xC3\xA0 di Castel\r\n"
                          " lo;PG;06012;Italia\r\n"
                          "ORG:Studio B\xC3\xA0rberi & Associati\r\n"
                          "TITLE:Commercialista\r\n"
                          "BDAY:1975-03-15\r\n"
                          + kPhoto
                          + "item2.X-ABLabel:Codice fiscale\r\n"
                            "item2.X-ABRELATEDNAMES:BRBNCL75C15F205X\r\n"
                            "NOTE:Cliente dal 2019\\, preferisce\\nessere chiamato al mattino\r\n"
                            "END:VCARD\r\n"
                            "BEGIN:VCARD\r\n"
                            "VERSION:3.0\r\n"
                            "N:;;;;\r\n"
                            "ORG:Ferramenta Rossi S.r.l.\r\n"
                            "EMAIL;TYPE=WORK:ordini@ferramenta.example\r\n"
                            "END:VCARD\r\n")
            << "vCard 3.0"
            << Contacts{{"Cliente=Bàrberi Nicolò", "DataNasc=15/03/1975", "Recapito=+39 333 1234567",
                         "IndirizzoRes=Via Giuseppe Verdi 12", "ProvRes=PG", "ComuneRes=Città di Castello",
                         "CapRes=06012", "TelCasa=06 1234567", "TelUff=02 7654321", "TelCel=+39 333 1234567",
                         "Fax=barberi@postacert.example.it", "Email=nicolo@example.it", "CodFisc=BRBNCL75C15F205X",
                         "Occupazione=Commercialista, Studio Bàrberi & Associati", "Titoli=Dott.",
                         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one note, written on two lines
                         "Note=Cliente dal 2019, preferisce; essere chiamato al mattino; "
                         "Tel. cellulare: +39 347 7654321; Fax: 06 7654321"},
                        {"Cliente=Ferramenta Rossi S.r.l.", "Email=ordini@ferramenta.example"}}
            << Warnings{{"Bàrberi Nicolò: Codice fiscale non valido"}, {}};

        // Worked cases: PREF=1 picks the cell number as Recapito and the home e-mail and address.
        // The other e-mail and the work address go to Note. The middle name is added after the
        // given name. "--0229" becomes "29/02". The IBAN is read in upper case without spaces, and
        // the "IT " before the partita IVA is dropped. ORG's "\;" becomes ";" and its two parts
        // are joined with " - ".
        QTest::newRow("vCard 4.0: URIs, PREF, escapes, a birthday without its year")
            << QByteArray("BEGIN:VCARD\n"
                          "VERSION:4.0\n"
                          "KIND:individual\n"
                          "FN:Anna Verdi\n"
                          "N:Verdi;Anna;Maria;;\n"
                          "GENDER:F\n"
                          "BDAY:--0229\n"
                          "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+39-02-555-0100\n"
                          "TEL;VALUE=uri;TYPE=\"cell,voice\";PREF=1:tel:+39-340-555-0199\n"
                          "EMAIL;TYPE=work:anna.verdi@lavoro.example\n"
                          "EMAIL;PREF=1:anna@casa.example\n"
                          "ADR;TYPE=work:;;Corso Como 1;Milano;MI;20154;\n"
                          "ADR;TYPE=home;PREF=1:;Scala B;Via Roma 3\\, interno 5;Torino;Piemonte;10121;Italy\n"
                          "ORG:Verdi\\; figli;Amministrazione\n"
                          "X-PARTITA-IVA:IT 00743110157\n"
                          "X-IBAN:it60 x054 2811 1010 0000 0123 456\n"
                          "URL:https://verdi.example\n"
                          "END:VCARD\n")
            << "vCard 4.0"
            << Contacts{{"Cliente=Verdi Anna Maria", "DataNasc=29/02", "Sesso=F", "Recapito=+39-340-555-0199",
                         "IndirizzoRes=Via Roma 3, interno 5, Scala B", "ComuneRes=Torino, Piemonte", "CapRes=10121",
                         "TelUff=+39-02-555-0100", "TelCel=+39-340-555-0199", "Email=anna@casa.example",
                         "PartitaIva=00743110157", "Iban=IT60X0542811101000000123456",
                         "Occupazione=Verdi; figli - Amministrazione",
                         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one note, written on two lines
                         "Note=E-mail: anna.verdi@lavoro.example; Indirizzo dell'ufficio: Corso Como 1, 20154 Milano "
                         "MI; Sito: https://verdi.example"}}
            << Warnings{{}};

        // Worked cases: "=C3=B2" read as UTF-8 gives "ò", while "=E0" read as ISO-8859-1 gives
        // "à". A trailing "=" joins the next line, so the address and the note each come out
        // whole. "=0D=0A" in the note becomes "; ". The blank line ends the base64 photo, so the
        // EMAIL after it is read.
        QTest::newRow("vCard 2.1 of a phone: quoted-printable, two charsets, a base64 photo")
            << QByteArray("BEGIN:VCARD\r\n"
                          "VERSION:2.1\r\n"
                          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:N=C3=B2bile;Pi=C3=A8ro;;;\r\n"
                          "TEL;CELL;PREF:3351234567\r\n"
                          "TEL;HOME:0612345\r\n"
                          "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Piazza del Duomo 1;Citt=E0=\r\n"
                          " della Pieve;;;\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Prima riga=0D=0ASeconda =\r\n"
                          "riga con l'=E2=82=AC\r\n"
                          "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n"
                          " 2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8M\r\n"
                          "\r\n"
                          "EMAIL;INTERNET:piero@example.it\r\n"
                          "END:VCARD\r\n")
            << "vCard 2.1"
            << Contacts{{"Cliente=Nòbile Pièro", "Recapito=3351234567", "IndirizzoRes=Piazza del Duomo 1",
                         "ComuneRes=Città della Pieve", "TelCasa=0612345", "TelCel=3351234567",
                         "Email=piero@example.it", "Note=Prima riga; Seconda riga con l'€"}}
            << Warnings{{}};

        // Google's newer header: "First Name", "- Label", several values in one cell, "* " for
        // the primary one. A row cut short stands in the wrong columns.
        const QByteArray googleHeader =
            "First Name,Middle Name,Last Name,Name Prefix,Name Suffix,Nickname,Organization Name,"
            "Organization Title,Birthday,Notes,Labels,E-mail 1 - Label,E-mail 1 - Value,E-mail 2 - Label,"
            "E-mail 2 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,Phone 2 - Value,Address 1 - Label,"
            "Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,"
            "Address 1 - Postal Code,Address 1 - Country,Custom Field 1 - Label,Custom Field 1 - Value\r\n";
        QTest::newRow("Google CSV")
            << googleHeader
                   + "Giulia,,Neri,,,Giuly,,,1990-07-04,\"Conosciuta a Bologna\nal convegno\",* myContacts,"
                     "* Home,giulia@example.it ::: g.neri@example.com,Work,neri@pec.it,"
                     "Mobile,+39 320 111 2222 ::: +39 320 333 4444,Work Fax,051 999,"
                     "Home,\"Via Indipendenza 8\nBologna\",Via Indipendenza 8,Bologna,,BO,40121,Italia,"
                     "Partita IVA,12345678901\r\n"
                     "Luca,,Bruni,,,,,,,,* myContacts,,luca@example.it\r\n"
            << "Google Contatti (CSV)"
            << Contacts{{"Cliente=Neri Giulia", "DataNasc=04/07/1990", "Recapito=+39 320 111 2222",
                         "IndirizzoRes=Via Indipendenza 8", "ProvRes=BO", "ComuneRes=Bologna", "CapRes=40121",
                         "TelCel=+39 320 111 2222", "Fax=neri@pec.it", "Email=giulia@example.it",
                         "PartitaIva=12345678901",
                         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one note, written on two lines
                         "Note=Conosciuta a Bologna; al convegno; Tel. cellulare: +39 320 333 4444; "
                         "Fax: 051 999; E-mail: g.neri@example.com; Soprannome: Giuly"},
                        {"Cliente=Bruni Luca", "Email=luca@example.it"}}
            << Warnings{{"Neri Giulia: Partita IVA non valida"}, {"Riga 5: 13 campi invece di 29"}};

        // The birthday's leading space and the missing year give "25/12", "male" gives "M", and
        // the "Main" phone becomes Recapito.
        QTest::newRow("Google CSV, older header")
            << QByteArray("Name,Given Name,Additional Name,Family Name,Birthday,Gender,Notes,Group Membership,"
                          "E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,Organization 1 - Name\n"
                          "Paolo Gialli,Paolo,,Gialli, --12-25,male,,* myContacts,* Other,paolo@example.it,"
                          "Main,011 22 33 44,Gialli Trasporti\n")
            << "Google Contatti (CSV)"
            << Contacts{{"Cliente=Gialli Paolo", "DataNasc=25/12", "Sesso=M", "Recapito=011 22 33 44",
                         "Email=paolo@example.it", "Occupazione=Gialli Trasporti"}}
            << Warnings{{}};

        const QByteArray outlookHeader =
            "First Name,Middle Name,Last Name,Title,Suffix,Initials,Web Page,Gender,Birthday,Anniversary,"
            "Location,Language,Internet Free Busy,Notes,E-mail Address,E-mail 2 Address,E-mail 3 Address,"
            "Primary Phone,Home Phone,Home Phone 2,Mobile Phone,Pager,Home Fax,Home Address,Home Street,"
            "Home Street 2,Home Street 3,Home Address PO Box,Home City,Home State,Home Postal Code,Home Country,"
            "Company,Job Title,Department,Business Phone,Business Fax,Business Street,Business City,"
            "Business State,Business Postal Code,Business Country,Government ID Number\r\n";
        // The street has 68 characters, over the field's 50, so it gets a warning. The contact
        // still holds the whole text; the cut is made only when the record is built (see
        // namesWhatTheRecordChanges). The month comes first in "3/25/1970", giving "25/03/1970".
        // Home Phone 2, Home Fax, the second e-mail, the business address and the web page go to
        // Note.
        QTest::newRow("Outlook CSV")
            << outlookHeader
                   + "Marco,,Blu,Ing.,,M.B.,www.blu.example,Male,3/25/1970,0/0/00,,,,,marco@blu.example,"
                     "marco.blu@altro.example,,,06 111,06 222,335 000 111,,06 333,,Via Appia Nuova 1234 "
                     "Scala C Interno 45 Quartiere Tuscolano Roma Sud,,,,Roma,RM,00179,Italia,Blu Ingegneria,"
                     "Direttore tecnico,,06 444,,Via Tiburtina 5,Roma,RM,00159,Italia,RSSMRA80A01H501U\r\n"
            << "Outlook (CSV)"
            << Contacts{{"Cliente=Blu Marco", "DataNasc=25/03/1970", "Sesso=M", "Recapito=335 000 111",
                         "IndirizzoRes=Via Appia Nuova 1234 Scala C Interno 45 Quartiere Tuscolano Roma Sud",
                         "ProvRes=RM", "ComuneRes=Roma", "CapRes=00179", "TelCasa=06 111", "TelUff=06 444",
                         "TelCel=335 000 111", "Email=marco@blu.example", "CodFisc=RSSMRA80A01H501U",
                         "Occupazione=Direttore tecnico, Blu Ingegneria", "Titoli=Ing.",
                         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one note, written on two lines
                         "Note=Tel. casa: 06 222; Fax casa: 06 333; E-mail: marco.blu@altro.example; "
                         "Indirizzo dell'ufficio: Via Tiburtina 5, 00159 Roma RM; Sito: www.blu.example"}}
            << Warnings{{"Blu Marco: Indirizzo di residenza di 68 caratteri, il campo ne tiene 50"}};

        // The semicolons are read as separators, and bytes that are not UTF-8 are read as
        // Windows-1252, giving "René", "Pellè" and "Città".
        QTest::newRow("Outlook CSV saved again with semicolons, Windows-1252")
            << QByteArray("First Name;Last Name;E-mail Address;Mobile Phone;Home City\r\n"
                          "Ren\xE9;Pell\xE8;rene@example.fr;+33 6 12;Citt\xE0\r\n")
            << "Outlook (CSV)"
            << Contacts{{"Cliente=Pellè René", "Recapito=+33 6 12", "ComuneRes=Città", "TelCel=+33 6 12",
                         "Email=rene@example.fr"}}
            << Warnings{{}};

        QTest::newRow("neither vCard nor a known CSV") << QByteArray("name,url,username,password\nx,y,z,w\n")
                                                       << "Formato non riconosciuto" << Contacts{} << Warnings{};
    }
    void readsEachFormat()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, format);
        QFETCH(Contacts, contacts);
        QFETCH(Warnings, warnings);

        const ImportazioneContatti import = read(file);
        QCOMPARE(import.descrizioneFormato(), format);
        Contacts read;
        Warnings said;
        // Each contact adds an entry to both lists, even when it has no warnings, so the lists
        // stay aligned contact by contact with the expected data.
        for (const ContattoImportato &contact : import.voci) {
            read << filled(contact);
            said << contact.avvisi();
        }
        QCOMPARE(read, contacts);
        QCOMPARE(said, warnings);
    }

    // What no field can keep as it is is named with the contact and the field, and the record
    // keeps what the editor would: the text cut to the field, '?' for what the code page lacks.
    void namesWhatTheRecordChanges_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<TSchedaContatto::Campo>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("adapted");

        // The town has 57 characters: 50 fit the field, and the cut drops "Bologna".
        QTest::newRow("a town longer than its field")
            << QByteArray(
                   "N:Bianchi;Ugo\nADR;TYPE=home:;;;Casalecchio di Reno e dintorni della provincia di Bologna;;;\n")
            << TSchedaContatto::ComuneRes << "Casalecchio di Reno e dintorni della provincia di"
            << QStringList{"Bianchi Ugo: Comune di residenza di 57 caratteri, il campo ne tiene 50"} << true;
        // "Ż" is valid UTF-8 but has no Windows-1252 form, so the record holds '?' in its place
        // and the warning speaks of characters that cannot be represented.
        QTest::newRow("a letter outside Windows-1252")
            << QByteArray("N:\xC5\xBB\x61\x62\x61;Jan\n") << TSchedaContatto::Cliente << "?aba Jan"
            << QStringList{QStringLiteral("Żaba Jan: caratteri non rappresentabili in Cognome e nome")} << true;
        // 0xFF cannot be read as UTF-8, so the record holds '?' and the warning speaks of
        // unreadable characters. The accented letters in NOTE are valid and raise no warning.
        QTest::newRow("a byte that is no text")
            << QByteArray("N:Rossi;Ada\nNOTE:caff\xC3\xA8 e t\xC3\xA8 ok\nTITLE:Ca\xFF"
                          "po\n")
            << TSchedaContatto::Occupazione << "Ca?po" << QStringList{"Rossi Ada: caratteri illeggibili in Occupazione"}
            << true;
        // A failed check only adds a warning: the record keeps the text as written, so nothing
        // needs adapting.
        QTest::newRow("a bad IBAN goes in as written")
            << QByteArray("N:Rossi;Ada\nX-IBAN:IT60X0542811101000000123457\n") << TSchedaContatto::Iban
            << "IT60X0542811101000000123457" << QStringList{"Rossi Ada: IBAN non valido"} << false;
    }
    void namesWhatTheRecordChanges()
    {
        QFETCH(QByteArray, card);
        QFETCH(TSchedaContatto::Campo, field);
        QFETCH(QString, stored);
        QFETCH(QStringList, warnings);
        QFETCH(bool, adapted);

        // Each card is wrapped as vCard 3.0 with LF line endings, and exactly one contact is
        // expected from it.
        const ImportazioneContatti import = read("BEGIN:VCARD\nVERSION:3.0\n" + card + "END:VCARD\n");
        QCOMPARE(import.voci.size(), std::size_t(1));
        const ContattoImportato &contact = import.voci.front();
        QCOMPARE(contact.avvisi(), warnings);
        QCOMPARE(contact.daAdattare(), adapted);
        // With one contact, the count is 1 when that contact needs adapting and 0 otherwise.
        QCOMPARE(import.daAdattare(true), adapted ? 1 : 0);
        const TSchedaContatto record = schedaContattoImportata(contact);
        QCOMPARE(record.text(field), stored);
        // Every imported record is expected to have Ricontatta set to false, whatever the card
        // holds.
        QCOMPARE(record.ricontatta(), std::optional<bool>(false));
    }

    // Cards with nothing to keep are counted, not imported; a CSV quote never closed refuses
    // the file, as it would swallow every contact after it.
    void leavesOutWhatCannotBeImported()
    {
        // The first card holds only the photo, whose folded lines include EMAIL and END:VCARD. It
        // is still counted as one empty entry and left out, and the second card is read normally.
        const ImportazioneContatti empty = read("BEGIN:VCARD\nVERSION:3.0\n" + kPhoto
                                                + "END:VCARD\nBEGIN:VCARD\nVERSION:3.0\nN:Rossi;Ada\nEND:VCARD\n");
        QCOMPARE(empty.descrizioneFormato(), QStringLiteral("vCard 3.0, 1 voce vuota esclusa"));
        QCOMPARE(empty.voci.size(), std::size_t(1));

        const ImportazioneContatti open = read("First Name,Last Name,E-mail Address\n"
                                               "Ada,Rossi,ada@example.it\n"
                                               "Ugo,\"Bianchi,ugo@example.it\n"
                                               "Eva,Neri,eva@example.it\n");
        QCOMPARE(open.virgolettaAperta, 3);
        QVERIFY(open.voci.empty());
    }
};

QTEST_GUILESS_MAIN(TestImportazioneContatti)
#include "tst_ImportazioneContatti.moc"
