/*
 * Imports contacts from a vCard file or from a Google or Outlook CSV export and appends them to a
 * contacts file. leggiContatti has TextFile detect the encoding, then checks whether the first
 * piece starts with BEGIN:VCARD; if it does not, it reads the CSV header, with a comma and then a
 * semicolon as separator, to pick Google's or Outlook's columns. Each reader fills a Letto that
 * does not depend on the format, and compone turns it into the record's field texts.
 * ContattoImportato checks those texts for length, encoding and valid identifiers, and keeps the
 * results as bit masks for the warnings. accodaContatti writes the chosen entries after the file's
 * last record.
 */
#include "contacts/ImportazioneContatti.h"

#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/FileRecord.h"
#include "records/TextFile.h"
#include "text/TextHelpers.h"
#include "validators/Checks.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {
using C = TSchedaContatto;

// ---------------------------------------------------------------------------------------------
// A contact as the exporting program describes it, whatever its format; each reader fills one
// and compone() lays it out in the fields of the record.

enum class TipoTelefono { Casa, Ufficio, Cellulare, Fax, Altro };

// One telephone number as read. tipo decides which field of the record it may fill, and preferito
// makes it the first choice for the preferred telephone in compone.
struct Telefono
{
    QString numero;
    TipoTelefono tipo = TipoTelefono::Altro;
    QString etichetta;  // the exporting program's own name for it, if any
    bool preferito = false;
};

// One e-mail address. pec marks a certified address: compone gives the first one its own field
// instead of the ordinary e-mail field.
struct Email
{
    QString indirizzo;
    QString etichetta;
    bool preferito = false;
    bool pec = false;
};

// One postal address. Its parts are still untrimmed. casa and preferito decide, in that order,
// which address compone takes as the residence.
struct Indirizzo
{
    QString via, comune, regione, cap, stato;
    QString etichetta;
    bool casa = false, lavoro = false, preferito = false;
};

// Everything a reader found for one contact, as raw text. Trimming, date and identifier
// normalising, and the choice among several values all happen later in compone. completo is used
// only when the three name parts are all blank.
struct Letto
{
    QString cognome, nome, secondoNome, prefisso, suffisso, completo;
    QString azienda, reparto, ruolo, nascita, sesso;
    QString codFisc, partitaIva, iban;
    QStringList note;
    std::vector<Telefono> telefoni;
    std::vector<Email> email;
    std::vector<Indirizzo> indirizzi;
    QStringList altri;  // "Etichetta: valore", for the notes
};

// Each part is trimmed and the empty ones are dropped before the join. So {" Rossi", "", "Mario"}
// joined with " " gives "Rossi Mario", and an all-blank list gives an empty string. Callers rely
// on that empty result to tell whether anything was given.
QString unisci(const QStringList &parti, const QString &separatore)
{
    QStringList piene;
    for (const QString &parte : parti)
        if (const QString t = trimBlanks(parte); !t.isEmpty())
            piene.append(t);
    return piene.join(separatore);
}

// The lines of a text on one line: the fields of a contact hold one line each.
QString suUnaRiga(const QString &testo)
{
    // A run of line breaks, together with the blanks around it, is one split point. So "Via Roma
    // 1\r\n  Scala B" becomes "Via Roma 1; Scala B", and blank lines vanish because unisci drops
    // empty parts.
    static const QRegularExpression aCapo(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return unisci(testo.split(aCapo), QStringLiteral("; "));
}

// "Home", "cell", "_$!<Mobile>!$_" (as iOS writes its own labels) to plain words.
QString etichettaPulita(QString etichetta)
{
    etichetta = trimBlanks(etichetta);
    // Both markers are four characters long, so mid(4, size - 8) keeps what lies between them:
    // "_$!<Mobile>!$_" gives "Mobile". A label without both markers is only trimmed.
    if (etichetta.startsWith(QLatin1String("_$!<")) && etichetta.endsWith(QLatin1String(">!$_")))
        etichetta = etichetta.mid(4, etichetta.size() - 8);
    return etichetta;
}

// The letters of a label, lower-case, to compare it with the names users give.
QString chiave(const QString &etichetta)
{
    // Only letters are kept, so "Cod. Fisc." gives "codfisc" and "E-mail PEC" gives "emailpec".
    // Digits go too: "Phone 1" gives "phone".
    QString k;
    for (const QChar c : etichetta.toLower())
        if (c.isLetter())
            k.append(c);
    return k;
}

enum class Identificativo { Nessuno, CodFisc, PartitaIva, Iban, Pec };

// A custom field that holds one of the Italian identifiers the record has a field for, by the
// name the user gave it.
Identificativo identificativo(const QString &etichetta)
{
    // The whole key must match, not a part of it. "P. IVA" matches as "piva", but "Codice fiscale
    // del padre" gives Nessuno and ends up in the notes.
    const QString k = chiave(etichetta);
    if (k == u"codicefiscale" || k == u"cf" || k == u"codfisc" || k == u"codfiscale" || k == u"fiscalcode"
        || k == u"taxcode")
        return Identificativo::CodFisc;
    if (k == u"partitaiva" || k == u"piva" || k == u"iva" || k == u"vat" || k == u"vatnumber" || k == u"vatid")
        return Identificativo::PartitaIva;
    if (k == u"iban" || k == u"codiceiban")
        return Identificativo::Iban;
    if (k == u"pec" || k == u"emailpec" || k == u"postacertificata")
        return Identificativo::Pec;
    return Identificativo::Nessuno;
}

// The words come from a TYPE list, plus a label when there is one. The first word that names a
// kind decides, except fax, which decides from any position. {"work", "fax"} gives Fax, {"cell",
// "home"} gives Cellulare, and no known word gives Altro.
TipoTelefono tipoTelefono(const QStringList &parole)
{
    std::optional<TipoTelefono> tipo;
    for (const QString &parola : parole) {
        const QString k = chiave(parola);
        if (k.contains(u"fax"))
            return TipoTelefono::Fax;  // "Home Fax" is a fax, not the home telephone
        if (tipo)
            continue;
        if (k == u"cell" || k.contains(u"mobile") || k.contains(u"cellulare") || k == u"iphone")
            tipo = TipoTelefono::Cellulare;
        else if (k == u"home" || k == u"casa" || k == u"abitazione")
            tipo = TipoTelefono::Casa;
        else if (k == u"work" || k == u"business" || k == u"ufficio" || k == u"lavoro")
            tipo = TipoTelefono::Ufficio;
    }
    return tipo.value_or(TipoTelefono::Altro);
}

bool dominioPec(const QString &indirizzo)
{
    const QString dominio = indirizzo.section(u'@', 1).toLower();
    const QStringList parti = dominio.split(u'.');
    return parti.contains(QLatin1String("pec")) || parti.contains(QLatin1String("legalmail"));
}

// "1980-01-15", "19800115", "--0115", "--01-15", "1980-01-15T00:00:00Z", and a slashed date
// whose day and month cannot be mistaken, as the editor writes a date; any other text as it is
// (the field takes free text), nothing for Outlook's empty date.
QString dataNascita(const QString &testo)
{
    QString t = trimBlanks(testo);
    // Outlook writes these for a birthday that was never set; they give an empty field instead of
    // a text.
    if (t == u"0/0/00" || t == u"00/00/0000")
        return {};
    // The dashes are optional, so "1980-01-15" and "19800115" both match; whatever follows a T is
    // ignored. An impossible date such as "1980-02-30" fails isValid, matches no later pattern and
    // is returned as written.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(T.*)?$"));
    static const QRegularExpression senzaAnno(QStringLiteral("^--(\\d{2})-?(\\d{2})$"));
    static const QRegularExpression barre(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (const auto m = senzaAnno.match(t); m.hasMatch()) {
        // "--0229" gives "29/02". The year is only there to make QDate accept the day and is not
        // written out.
        const QDate d(2000, m.captured(1).toInt(), m.captured(2).toInt());  // a leap year: 29 February
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM"));
    }
    if (const auto m = barre.match(t); m.hasMatch()) {
        // "15/01/1980" gives a = 15, so QDate(1980, 1, 15); "01/15/1980" gives b = 15 and the same
        // date. Both come out as "15/01/1980". "03/04/1980" is ambiguous: it gets an invalid QDate
        // and stays as written.
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), anno = m.captured(3).toInt();
        // Day first or month first depends on the exporting computer: only a day above 12 tells.
        const QDate d = a > 12 ? QDate(anno, b, a) : b > 12 ? QDate(anno, a, b) : QDate();
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Any text that none of the patterns turned into a date is kept as it is.
    return t;
}

// Anything other than the listed words, such as "other" or a blank, leaves the field empty instead
// of storing an unknown value.
QString sesso(const QString &testo)
{
    const QString k = chiave(testo);
    if (k == u"m" || k == u"male" || k == u"maschio" || k == u"uomo")
        return QStringLiteral("M");
    if (k == u"f" || k == u"female" || k == u"femmina" || k == u"donna")
        return QStringLiteral("F");
    return {};
}

QString senzaSpazi(const QString &testo)
{
    QString t;
    for (const QChar c : testo)
        if (!c.isSpace())
            t.append(c);
    return t;
}

// Spaces and dots are removed first, so "IT 12345678901" becomes "IT12345678901". That is 13
// characters with digits after the prefix, so "12345678901" is kept. A number from another country
// keeps its prefix and is checked as it stands.
QString partitaIva(const QString &testo)
{
    QString t = senzaSpazi(testo);
    t.remove(u'.');
    // The European form, "IT" before the eleven digits.
    if (t.size() == 13 && t.startsWith(QLatin1String("IT"), Qt::CaseInsensitive) && onlyDigits(t.mid(2)))
        t = t.mid(2);
    return t;
}

// A blank country counts as Italy. So an address that names no country never has one appended to
// its town or to its one-line form.
bool italia(const QString &stato)
{
    const QString k = chiave(stato);
    return k.isEmpty() || k == u"italia" || k == u"italy" || k == u"it" || k == u"ita";
}

// Two letters are taken as a province code such as "MI". A longer region name stays with the town
// text in compone.
bool provincia(const QString &regione)
{
    const QString t = trimBlanks(regione);
    return t.size() == 2 && t[0].isLetter() && t[1].isLetter();
}

// The exporting program's label takes precedence over the kind; the kind's name is used only when
// there is no label.
QString etichettaTelefono(const Telefono &t)
{
    if (!t.etichetta.isEmpty())
        return t.etichetta;
    switch (t.tipo) {
    case TipoTelefono::Casa: return QStringLiteral("Tel. casa");
    case TipoTelefono::Ufficio: return QStringLiteral("Tel. ufficio");
    case TipoTelefono::Cellulare: return QStringLiteral("Tel. cellulare");
    case TipoTelefono::Fax: return QStringLiteral("Fax");
    case TipoTelefono::Altro: break;
    }
    return QStringLiteral("Tel.");
}

QString etichettaIndirizzo(const Indirizzo &i)
{
    if (!i.etichetta.isEmpty())
        return QStringLiteral("Indirizzo (%1)").arg(i.etichetta);
    return i.casa     ? QStringLiteral("Indirizzo di casa")
           : i.lavoro ? QStringLiteral("Indirizzo dell'ufficio")
                      : QStringLiteral("Altro indirizzo");
}

// The one-line form used in the notes, for example "Via Roma 1, 20100 Milano MI". The country is
// appended only when it is not Italy.
QString indirizzoCompleto(const Indirizzo &i)
{
    const QString luogo = unisci({i.cap, i.comune, i.regione}, QStringLiteral(" "));
    return unisci({suUnaRiga(i.via), luogo, italia(i.stato) ? QString() : i.stato}, QStringLiteral(", "));
}

// The record's fields from what the file says of a contact. What has no field of its own goes
// into the notes, after the contact's own notes, so that nothing of it is lost.
ContattoImportato::Testi compone(const Letto &l)
{
    // extra collects, in order, the extra telephones, the extra e-mails, the other addresses and
    // then the custom values. All of it follows the contact's own notes in the Note field.
    ContattoImportato::Testi t;
    QStringList extra;

    // The surname comes first, so "Mario" "Rossi" is stored as "Rossi Mario".
    t[C::Cliente] = unisci({l.cognome, l.nome, l.secondoNome}, QStringLiteral(" "));
    if (t[C::Cliente].isEmpty())
        t[C::Cliente] = trimBlanks(l.completo);
    // A contact counts as a firm only when it has no name parts and no full name; company and
    // department then become its name.
    const bool ditta = t[C::Cliente].isEmpty();  // a firm: its name is the contact's
    if (ditta)
        t[C::Cliente] = unisci({l.azienda, l.reparto}, QStringLiteral(" - "));
    t[C::Titoli] = unisci({l.prefisso, l.suffisso}, QStringLiteral(" "));
    // For a person, the company and department follow the role in the occupation. For a firm they
    // are already its name and are left out here.
    t[C::Occupazione] = unisci({l.ruolo, ditta ? QString() : unisci({l.azienda, l.reparto}, QStringLiteral(" - "))},
                               QStringLiteral(", "));
    t[C::DataNasc] = dataNascita(l.nascita);
    t[C::Sesso] = sesso(l.sesso);

    // Telephones: the first of each kind in its field, the preferred one (or else the mobile,
    // or else the first) as the preferred telephone too; every other in the notes.
    std::vector<const Telefono *> telefoni;
    // Blank numbers are dropped before any choice is made, so a blank preferred entry can never
    // become the preferred telephone.
    for (const Telefono &tel : l.telefoni)
        if (!trimBlanks(tel.numero).isEmpty())
            telefoni.push_back(&tel);
    // Three passes set the precedence for the preferred telephone: a preferred number that is not
    // a fax, then the first mobile, then the first number that is not a fax. A contact with only
    // faxes gets no preferred telephone.
    const Telefono *recapito = nullptr;
    for (const auto *tel : telefoni)
        if (tel->preferito && tel->tipo != TipoTelefono::Fax && !recapito)
            recapito = tel;
    for (const auto *tel : telefoni)
        if (tel->tipo == TipoTelefono::Cellulare && !recapito)
            recapito = tel;
    for (const auto *tel : telefoni)
        if (tel->tipo != TipoTelefono::Fax && !recapito)
            recapito = tel;
    if (recapito)
        t[C::Recapito] = trimBlanks(recapito->numero);
    // The first number of each kind fills that kind's field. A later number of the same kind, or
    // any Altro or Fax number, goes to the notes, unless it is the preferred telephone already
    // stored in Recapito. So home A plus a preferred home B gives TelCasa A, Recapito B, and no
    // note.
    for (const auto *tel : telefoni) {
        const C::Campo campo = tel->tipo == TipoTelefono::Casa        ? C::TelCasa
                               : tel->tipo == TipoTelefono::Ufficio   ? C::TelUff
                               : tel->tipo == TipoTelefono::Cellulare ? C::TelCel
                                                                      : C::NumeroCampi;
        if (campo != C::NumeroCampi && t[campo].isEmpty())
            t[campo] = trimBlanks(tel->numero);
        else if (tel != recapito)
            extra.append(etichettaTelefono(*tel) + QStringLiteral(": ") + trimBlanks(tel->numero));
    }

    // E-mail: the preferred (or else the first) ordinary address and the first certified one.
    const Email *email = nullptr;
    // A first pass looks for a preferred ordinary address; the loop below falls back to the first
    // ordinary address and takes the first certified one.
    const Email *pec = nullptr;
    for (const Email &e : l.email)
        if (!e.pec && e.preferito && !email)
            email = &e;
    for (const Email &e : l.email) {
        if (!e.pec && !email)
            email = &e;
        if (e.pec && !pec)
            pec = &e;
    }
    if (email)
        t[C::Email] = trimBlanks(email->indirizzo);
    // The certified address is written into the record's Fax field.
    if (pec)
        t[C::Fax] = trimBlanks(pec->indirizzo);
    // Addresses are compared as elements, not as text, so a duplicate of the chosen address still
    // appears in the notes.
    for (const Email &e : l.email)
        if (&e != email && &e != pec)
            extra.append(
                (e.etichetta.isEmpty() ? e.pec ? QStringLiteral("PEC") : QStringLiteral("E-mail") : e.etichetta)
                + QStringLiteral(": ") + trimBlanks(e.indirizzo));

    // The address of residence: the home one, or else the preferred, or else the first.
    const Indirizzo *residenza = nullptr;
    // Precedence for the residence: the first home address, then the first preferred one, then the
    // first address of all.
    for (const Indirizzo &i : l.indirizzi)
        if (i.casa && !residenza)
            residenza = &i;
    for (const Indirizzo &i : l.indirizzi)
        if (i.preferito && !residenza)
            residenza = &i;
    if (!residenza && !l.indirizzi.empty())
        residenza = &l.indirizzi.front();
    if (residenza) {
        t[C::IndirizzoRes] = suUnaRiga(residenza->via);
        // A two-letter region goes upper-case into the province field. Any other region joins the
        // town, followed by a foreign country, for example "Lyon, Rhône, France".
        const bool prov = provincia(residenza->regione);
        t[C::ProvRes] = prov ? upperAscii(trimBlanks(residenza->regione)) : QString();
        t[C::ComuneRes] = unisci({residenza->comune, prov ? QString() : residenza->regione,
                                  italia(residenza->stato) ? QString() : residenza->stato},
                                 QStringLiteral(", "));
        t[C::CapRes] = trimBlanks(residenza->cap);
    }
    // Every other address goes to the notes in one-line form. An address whose parts are all blank
    // is dropped.
    for (const Indirizzo &i : l.indirizzi)
        if (&i != residenza)
            if (const QString testo = indirizzoCompleto(i); !testo.isEmpty())
                extra.append(etichettaIndirizzo(i) + QStringLiteral(": ") + testo);

    // Blanks are removed and ASCII letters are upper-cased here; whether the value is valid is
    // checked later by ContattoImportato.
    t[C::CodFisc] = upperAscii(senzaSpazi(l.codFisc));
    t[C::PartitaIva] = partitaIva(l.partitaIva);
    t[C::Iban] = upperAscii(senzaSpazi(l.iban));

    // The extras follow the contact's own notes, so what the user wrote comes first in the Note
    // field.
    extra.append(l.altri);
    QStringList note;
    for (const QString &n : l.note)
        note.append(suUnaRiga(n));
    t[C::Note] = unisci(note + extra, QStringLiteral("; "));
    // Every field is trimmed once more, because some of them were assigned without trimming.
    for (QString &testo : t)
        testo = trimBlanks(testo);
    return t;
}

// A contact whose fields are all empty is counted among the empty entries instead of being
// imported.
bool vuoto(const ContattoImportato::Testi &testi)
{
    return std::all_of(testi.begin(), testi.end(), [](const QString &t) { return t.isEmpty(); });
}

// A value of a custom field: an identifier goes to its field, anything else to the notes.
void campoPersonale(Letto &l, const QString &etichetta, const QString &valore)
{
    // Blank values are dropped, so a custom field with a label but no value leaves no trace.
    if (trimBlanks(valore).isEmpty())
        return;
    switch (identificativo(etichetta)) {
    case Identificativo::CodFisc: l.codFisc = valore; return;
    case Identificativo::PartitaIva: l.partitaIva = valore; return;
    case Identificativo::Iban: l.iban = valore; return;
    // A PEC custom field becomes a certified e-mail with no label that is not preferred, so
    // compone can put it in the certified field.
    case Identificativo::Pec: l.email.push_back({valore, {}, false, true}); return;
    case Identificativo::Nessuno: break;
    }
    // Stored as "Etichetta: valore". With a blank label, unisci leaves only the value.
    l.altri.append(unisci({etichetta, suUnaRiga(valore)}, QStringLiteral(": ")));
}

// ---------------------------------------------------------------------------------------------
// vCard

// One property of a card, its value still as the file writes it (escapes and all).
struct Proprieta
{
    QString gruppo;    // "item1" of "item1.EMAIL", lower-case
    QString nome;      // upper-case
    QStringList tipi;  // TYPE values and vCard 2.1's bare parameters, lower-case
    bool preferito = false;
    QString valore;
};

// The components of a structured value (N, ADR, ORG), split at the semicolons that are no
// escape, each with its escapes resolved.
QStringList componenti(const QString &valore, bool strutturato = true)
{
    // The list starts with one empty part, so an empty value gives one empty component. "\n" and
    // "\N" become a line break, and any other escaped character is kept as itself ("\;", "\,",
    // "\\"). "Rossi;Mario;;Dott.;" gives five parts: "Rossi", "Mario", "", "Dott.", "".
    QStringList parti{QString()};
    for (qsizetype i = 0; i < valore.size(); ++i) {
        const QChar c = valore[i];
        if (c == u'\\' && i + 1 < valore.size()) {
            const QChar s = valore[++i];
            parti.last().append(s == u'n' || s == u'N' ? QChar(u'\n') : s);
        } else if (c == u';' && strutturato) {
            parti.append(QString());
        } else {
            parti.last().append(c);
        }
    }
    return parti;
}

// With strutturato false, semicolons do not split, so the single component is the whole value with
// its escapes resolved.
QString senzaEscape(const QString &valore) { return componenti(valore, false).constFirst(); }

// An '=' followed by two hex digits becomes the byte with that value, and the two digits are
// skipped. Any other '=' is copied as it is. The result is still bytes: the charset is applied
// afterwards.
QByteArray daQuotedPrintable(QByteArrayView byte)
{
    QByteArray out;
    out.reserve(byte.size());
    for (qsizetype i = 0; i < byte.size(); ++i) {
        if (byte[i] == '=' && i + 2 < byte.size()) {
            bool ok = false;
            const int v = QByteArrayView(byte.sliced(i + 1, 2)).toInt(&ok, 16);
            if (ok) {
                out.append(char(v));
                i += 2;
                continue;
            }
        }
        out.append(byte[i]);
    }
    return out;
}

// Splits at the separator where it stands outside double quotes.
QList<QByteArrayView> separa(QByteArrayView testo, char separatore)
{
    // A double quote toggles the quoted state, so separators inside quotes do not split. The tail
    // is always appended, so even an empty text gives one part; proprieta relies on that.
    QList<QByteArrayView> parti;
    bool virgolette = false;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == '"')
            virgolette = !virgolette;
        else if (testo[i] == separatore && !virgolette) {
            parti.append(testo.sliced(inizio, i - inizio));
            inizio = i + 1;
        }
    }
    parti.append(testo.sliced(inizio));
    return parti;
}

// Properties that hold pictures, sounds and keys: their values can be megabytes of base64 and
// are never kept.
bool binaria(const QByteArray &testaMaiuscola, const QByteArray &nome)
{
    // It tests the upper-cased head with contains, so ENCODING=BASE64 also matches ENCODING=B, and
    // ";BASE64" catches vCard 2.1's bare parameter.
    return nome == "PHOTO" || nome == "LOGO" || nome == "SOUND" || nome == "KEY"
           || testaMaiuscola.contains("ENCODING=B") || testaMaiuscola.contains(";BASE64");
}

// The property name of a line's head ("item1.TEL;TYPE=CELL" gives "TEL"), upper-case.
QByteArray nomeProprieta(const QByteArray &testaMaiuscola)
{
    QByteArray nome = testaMaiuscola.left(testaMaiuscola.indexOf(';'));
    return nome.mid(nome.lastIndexOf('.') + 1).trimmed();
}

// Reads the cards of a text given in pieces: unfolds the folded lines, joins the soft line
// breaks of quoted-printable values, and turns each card into a contact.
class LettoreVCard
{
public:
    // The reader writes its cards, the empty-card count and the versions it saw into risultato,
    // which must outlive it.
    LettoreVCard(Codifica codifica, ImportazioneContatti &risultato) : m_codifica(codifica), m_risultato(risultato) {}

    // A piece may end in the middle of a line. The unfinished part waits in m_parziale until a
    // later piece brings its '\n'. A '\r' before the '\n' is removed, and each complete physical
    // line is numbered before linea sees it.
    void aggiungi(QByteArrayView pezzo)
    {
        while (!pezzo.isEmpty()) {
            const qsizetype aCapo = pezzo.indexOf('\n');
            if (aCapo < 0) {
                m_parziale.append(pezzo);
                return;
            }
            m_parziale.append(pezzo.first(aCapo));
            pezzo = pezzo.sliced(aCapo + 1);
            if (m_parziale.endsWith('\r'))
                m_parziale.chop(1);
            ++m_linea;
            linea(m_parziale);
            m_parziale.truncate(0);
        }
    }

    // Must be called once after the last piece. Without it, a last line with no line break, the
    // open property and the open card would all be lost.
    void fine()
    {
        if (!m_parziale.isEmpty()) {
            ++m_linea;
            linea(m_parziale);
        }
        chiudiLogica();
        if (m_inCard)
            chiudiCard();  // a card cut short by the end of the file keeps what it has
    }

private:
    // Each physical line either continues the open logical line or starts a new one. Starting a
    // new one first hands the finished line to proprieta.
    void linea(const QByteArray &linea)
    {
        if (m_haLogica) {
            // A quoted-printable value ending in '=' goes on in the next line, whatever it begins
            // with; its blanks are the value's own.
            if (m_qp && m_logica.endsWith('=')) {
                // The quoted-printable soft break is tested before folding, because the next line
                // may start with a blank that belongs to the value.
                m_logica.chop(1);
                m_logica.append(linea);
                return;
            }
            if (!linea.isEmpty() && (linea[0] == ' ' || linea[0] == '\t')) {
                // A folded line drops its one leading blank. A skipped binary property swallows
                // its continuations without storing them, so large base64 values never build up.
                if (!m_salta)
                    m_logica.append(QByteArrayView(linea).sliced(1));
                return;
            }
            chiudiLogica();
        }
        // Blank lines between properties are ignored and do not close anything beyond the open
        // property, which was already handed on above.
        if (linea.trimmed().isEmpty())
            return;
        m_haLogica = true;
        // The number of the property's first physical line; a BEGIN records it as the line where
        // the card starts.
        m_rigaLogica = m_linea;
        const QByteArray testa = linea.left(linea.indexOf(':')).toUpper();
        m_qp = testa.contains("QUOTED-PRINTABLE");
        m_salta = binaria(testa, nomeProprieta(testa));
        m_logica = m_salta ? QByteArray() : linea;
    }

    // Hands the finished property on, unless it was skipped, and resets the logical-line state for
    // the next one.
    void chiudiLogica()
    {
        if (m_haLogica && !m_salta)
            proprieta(m_logica);
        m_haLogica = false;
        m_salta = false;
        m_logica.truncate(0);
    }

    void proprieta(QByteArrayView riga)
    {
        // The size of the first part is the offset of the first colon outside quotes, or the whole
        // length when there is none.
        const qsizetype duePunti = separa(riga, ':').constFirst().size();
        if (duePunti >= riga.size())
            return;  // no value: not a property
        const QList<QByteArrayView> testa = separa(riga.first(duePunti), ';');
        const QByteArrayView valore = riga.sliced(duePunti + 1);
        Proprieta p;
        const QString nome = QString::fromLatin1(testa.constFirst()).trimmed();
        const qsizetype punto = nome.lastIndexOf(u'.');
        // With no dot, punto is -1: the group becomes empty and mid(0) keeps the whole name.
        // "item1.EMAIL" gives group "item1" and name "EMAIL".
        p.gruppo = nome.left(std::max<qsizetype>(punto, 0)).toLower();
        p.nome = nome.mid(punto + 1).toUpper();

        // Only BEGIN and END with the value VCARD open and close cards. A BEGIN while a card is
        // open closes that card first, so nothing read so far is lost.
        if (p.nome == u"BEGIN" || p.nome == u"END") {
            if (QString::fromLatin1(valore).trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) != 0)
                return;
            if (p.nome == u"BEGIN") {
                if (m_inCard)
                    chiudiCard();
                m_inCard = true;
                m_inizioCard = m_rigaLogica;
                m_card.clear();
            } else if (m_inCard) {
                chiudiCard();
            }
            return;
        }
        // Properties outside any card are ignored.
        if (!m_inCard)
            return;

        QByteArray charset;
        bool qp = false;
        for (qsizetype i = 1; i < testa.size(); ++i) {
            const QByteArrayView parametro = testa[i];
            const qsizetype uguale = parametro.indexOf('=');
            // A parameter without '=' is a bare value in vCard 2.1 style ("TEL;CELL;PREF") and is
            // handled as a TYPE value.
            const QByteArray chiave = uguale < 0 ? QByteArray("TYPE")
                                                 : parametro.first(uguale).trimmed().toByteArray().toUpper();
            QByteArray valori = (uguale < 0 ? parametro : parametro.sliced(uguale + 1)).toByteArray();
            // Quotes around parameter values are removed, so TYPE="home,work" splits into "home"
            // and "work".
            valori.replace('"', "");
            if (chiave == "CHARSET") {
                charset = valori.toUpper();
            } else if (chiave == "ENCODING") {
                qp = valori.toUpper() == "QUOTED-PRINTABLE";
            } else if (chiave == "PREF") {
                p.preferito = true;
            } else if (chiave == "TYPE") {
                for (const QByteArray &tipo : valori.split(',')) {
                    const QString t = QString::fromUtf8(tipo).trimmed().toLower();
                    if (t == u"pref")
                        p.preferito = true;
                    else if (t == u"quoted-printable")
                        qp = true;  // vCard 2.1 writes it bare too
                    else if (!t.isEmpty())
                        p.tipi.append(t);
                }
            }
        }
        // Quoted-printable is undone on the bytes before the charset turns them into text.
        // Decoding the other way round would misread multi-byte characters.
        const QByteArray byte = qp ? daQuotedPrintable(valore) : valore.toByteArray();
        // Without a CHARSET parameter, the value is read in the encoding detected for the whole
        // file.
        if (charset.isEmpty())
            p.valore = testoIn(byte, m_codifica);
        else if (charset == "UTF-8" || charset == "UTF8")
            p.valore = QString::fromUtf8(byte);
        else
            p.valore = fromWindows1252(byte);  // ISO-8859-1 and Windows-1252, as old phones write
        m_card.push_back(std::move(p));
    }

    void chiudiCard()
    {
        m_inCard = false;
        // iOS and Google name a value with a label in the same group: "item1.X-ABLabel:PEC".
        QHash<QString, QString> etichette;
        // Labels are gathered in a first pass because a group's X-ABLabel may come after the value
        // it names.
        for (const Proprieta &p : m_card)
            if (p.nome == u"X-ABLABEL" && !p.gruppo.isEmpty())
                etichette.insert(p.gruppo, etichettaPulita(senzaEscape(p.valore)));
        Letto l;
        for (const Proprieta &p : m_card) {
            const QString etichetta = p.gruppo.isEmpty() ? QString() : etichette.value(p.gruppo);
            leggi(l, p, etichetta);
        }
        m_card.clear();
        const ContattoImportato::Testi testi = compone(l);
        // A card that yields no field at all is counted as empty. Any other card is kept, with the
        // line of its BEGIN as its origin and no column counts.
        if (vuoto(testi))
            ++m_risultato.vuote;
        else
            m_risultato.voci.emplace_back(testi, ContattoImportato::Origine{quint32(m_inizioCard), 0, 0});
    }

    // Reads one property into l. Repeated properties behave differently: N, FN and BDAY overwrite,
    // while TITLE, ROLE, TEL, EMAIL, ADR and NOTE add up.
    void leggi(Letto &l, const Proprieta &p, const QString &etichetta)
    {
        const QString &n = p.nome;
        if (n == u"VERSION") {
            // Each distinct VERSION value is kept once, in the order first seen, for the format
            // description.
            if (const QString v = p.valore.trimmed(); !m_risultato.versioni.contains(v))
                m_risultato.versioni.append(v);
        } else if (n == u"N") {
            // vCard's N order: family name, given name, additional names, prefixes, suffixes.
            const QStringList c = componenti(p.valore);
            l.cognome = c.value(0);
            l.nome = c.value(1);
            l.secondoNome = c.value(2);
            l.prefisso = c.value(3);
            l.suffisso = c.value(4);
        } else if (n == u"FN") {
            l.completo = senzaEscape(p.valore);
        } else if (n == u"ORG") {
            const QStringList c = componenti(p.valore);
            l.azienda = c.value(0);
            // Components after the first are the units of the organisation, joined as the
            // department.
            l.reparto = unisci(c.mid(1), QStringLiteral(" - "));
        } else if (n == u"TITLE" || n == u"ROLE") {
            l.ruolo = unisci({l.ruolo, senzaEscape(p.valore)}, QStringLiteral(", "));
        } else if (n == u"BDAY") {
            l.nascita = senzaEscape(p.valore);
        } else if (n == u"GENDER" || n == u"X-GENDER") {
            l.sesso = componenti(p.valore).value(0);
        } else if (n == u"TEL") {
            QString numero = senzaEscape(p.valore).trimmed();
            if (numero.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                numero = numero.mid(4);
            // The group's label is added to the TYPE words, so an iOS label "iPhone" makes the
            // number a mobile.
            l.telefoni.push_back({numero, tipoTelefono(p.tipi + QStringList{etichetta}), etichetta, p.preferito});
        } else if (n == u"EMAIL") {
            QString indirizzo = senzaEscape(p.valore).trimmed();
            if (indirizzo.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
                indirizzo = indirizzo.mid(7);
            // Three ways to count an address as certified: a PEC label, a TYPE word whose letters
            // end in "pec", or a PEC domain.
            const bool pec = identificativo(etichetta) == Identificativo::Pec
                             || std::any_of(p.tipi.begin(), p.tipi.end(),
                                            [](const QString &t) { return chiave(t).endsWith(u"pec"); })
                             || dominioPec(indirizzo);
            l.email.push_back({indirizzo, pec && etichetta.isEmpty() ? QString() : etichetta, p.preferito, pec});
        } else if (n == u"ADR") {
            const QStringList c = componenti(p.valore);
            Indirizzo i;
            // vCard's ADR order is PO box, extended address, street, town, region, postal code,
            // country. The street comes first, then the extended part, then the PO box.
            i.via = unisci({c.value(2), c.value(1),
                            c.value(0).isEmpty() ? QString() : QStringLiteral("Casella postale ") + c.value(0)},
                           QStringLiteral(", "));
            i.comune = c.value(3);
            i.regione = c.value(4);
            i.cap = c.value(5);
            i.stato = c.value(6);
            i.etichetta = etichetta;
            // Only the TYPE values set casa and lavoro; a label does not, and is kept as the
            // label.
            i.casa = p.tipi.contains(QLatin1String("home"));
            i.lavoro = p.tipi.contains(QLatin1String("work"));
            i.preferito = p.preferito;
            l.indirizzi.push_back(i);
        } else if (n == u"NOTE") {
            l.note.append(senzaEscape(p.valore));
        } else if (n == u"URL" || n == u"X-SOCIALPROFILE") {
            l.altri.append(QStringLiteral("Sito: ") + senzaEscape(p.valore).trimmed());
        } else if (n == u"NICKNAME") {
            campoPersonale(l, QStringLiteral("Soprannome"), senzaEscape(p.valore));
        } else if (n == u"IMPP") {
            campoPersonale(l, QStringLiteral("Messaggistica"), senzaEscape(p.valore));
        } else if (n == u"ANNIVERSARY") {
            campoPersonale(l, QStringLiteral("Anniversario"), dataNascita(senzaEscape(p.valore)));
        } else if (!etichetta.isEmpty() && n != u"X-ABLABEL") {
            // A custom field with its label: a codice fiscale, a partita IVA, an anniversary...
            campoPersonale(l, etichetta, senzaEscape(p.valore));
        } else if (n.startsWith(u"X-") && identificativo(n.mid(2)) != Identificativo::Nessuno) {
            // Without a label, an X- property counts only when its name, without "X-", is one of
            // the identifier names.
            campoPersonale(l, n.mid(2), senzaEscape(p.valore));  // X-CODICEFISCALE and the like
        }
        // Anything else (UID, REV, PRODID, CATEGORIES, the exporting programs' own X- data) is
        // no data of the contact's.
    }

    // The encoding used for values that have no CHARSET parameter.
    Codifica m_codifica;
    ImportazioneContatti &m_risultato;
    QByteArray m_parziale;  // a line whose end is in the next piece
    QByteArray m_logica;    // the property being unfolded
    // m_haLogica: a logical line is open. m_salta: it is a binary property and is being skipped.
    // m_qp: its value is quoted-printable, so a trailing '=' continues it.
    bool m_haLogica = false, m_salta = false, m_qp = false;
    // m_linea counts physical lines read so far; m_rigaLogica is the line where the open property
    // started.
    int m_linea = 0, m_rigaLogica = 0;
    bool m_inCard = false;
    // The first line of the open card, used as that card's origin row.
    int m_inizioCard = 0;
    // The properties of the open card in file order, cleared when the card closes.
    std::vector<Proprieta> m_card;
};

// ---------------------------------------------------------------------------------------------
// CSV of Google Contacts and Outlook

// The columns of a CSV file by name, and the values of one row.
class Colonne
{
public:
    // A header name that appears twice maps to its first column.
    Colonne(const QStringList &intestazione, Codifica codifica) : m_codifica(codifica)
    {
        for (qsizetype i = 0; i < intestazione.size(); ++i)
            if (!m_indice.contains(intestazione[i]))
                m_indice.insert(intestazione[i], i);
    }
    bool ha(const QString &nome) const { return m_indice.contains(nome); }
    void riga(const CsvRow *riga) { m_riga = riga; }
    // Returns empty for an unknown column or a row shorter than the header. riga() must have been
    // called first, because m_riga starts as null.
    QString operator()(const QString &nome) const
    {
        const qsizetype i = m_indice.value(nome, -1);
        return i < 0 || i >= m_riga->campi() ? QString() : testoIn(m_riga->campo(i), m_codifica);
    }
    // The first of the columns that the file has.
    QString primo(std::initializer_list<const char *> nomi) const
    {
        for (const char *nome : nomi)
            if (ha(QLatin1String(nome)))
                return (*this)(QLatin1String(nome));
        return {};
    }

private:
    QHash<QString, qsizetype> m_indice;
    Codifica m_codifica;
    const CsvRow *m_riga = nullptr;
};

// Google writes several values of one kind in one cell, " ::: " between them, and marks the
// primary one's type with "* ".
QStringList valoriGoogle(const QString &cella)
{
    // "a ::: b" gives ["a", "b"], and a cell without the separator gives one value. Blank values
    // are dropped, so an empty cell gives none.
    QStringList valori;
    for (const QString &v : cella.split(QStringLiteral(" ::: ")))
        if (!trimBlanks(v).isEmpty())
            valori.append(trimBlanks(v));
    return valori;
}

void leggiGoogle(Letto &l, const Colonne &c)
{
    l.nome = c.primo({"Given Name", "First Name"});
    l.secondoNome = c.primo({"Additional Name", "Middle Name"});
    l.cognome = c.primo({"Family Name", "Last Name"});
    l.prefisso = c.primo({"Name Prefix"});
    l.suffisso = c.primo({"Name Suffix"});
    l.completo = c.primo({"Name", "File As"});
    l.azienda = c.primo({"Organization 1 - Name", "Organization Name"});
    l.reparto = c.primo({"Organization 1 - Department", "Organization Department"});
    l.ruolo = unisci({c.primo({"Organization 1 - Title", "Organization Title"}), c.primo({"Occupation"})},
                     QStringLiteral(", "));
    l.nascita = c.primo({"Birthday"});
    l.sesso = c.primo({"Gender"});
    // The notes are appended even when blank; compone drops empty ones.
    l.note.append(c.primo({"Notes"}));
    campoPersonale(l, QStringLiteral("Soprannome"), c.primo({"Nickname"}));

    // The numbered groups of columns, "Phone 1 - Type" (older exports) or "- Label" (newer).
    const auto gruppi = [&](const QString &gruppo, const std::function<void(const QString &, int)> &leggi) {
        // Groups are numbered from 1 while a "- Value" or "- Street" column exists. Reading stops
        // at the first missing number.
        for (int n = 1; c.ha(QStringLiteral("%1 %2 - Value").arg(gruppo).arg(n))
                        || c.ha(QStringLiteral("%1 %2 - Street").arg(gruppo).arg(n));
             ++n) {
            const QString prefisso = QStringLiteral("%1 %2 - ").arg(gruppo).arg(n);
            leggi(prefisso, n);
        }
    };
    // The Type column is used if it has text; otherwise the Label column is.
    const auto tipo = [&](const QString &prefisso) {
        QString t = c(prefisso + QStringLiteral("Type"));
        return t.isEmpty() ? c(prefisso + QStringLiteral("Label")) : t;
    };
    // Removes Google's "* " marker in place and reports whether it was there.
    const auto primario = [](QString &etichetta) {
        const bool p = etichetta.startsWith(QLatin1String("* "));
        if (p)
            etichetta = etichetta.mid(2);
        return p;
    };
    gruppi(QStringLiteral("Phone"), [&](const QString &prefisso, int) {
        QString t = tipo(prefisso);
        const bool pref = primario(t);
        const TipoTelefono tt = tipoTelefono({t});
        // Google's own words need no label; a user's label is kept.
        const bool suo = tt == TipoTelefono::Altro && !t.isEmpty() && chiave(t) != u"other" && chiave(t) != u"main";
        // All the numbers in one cell share the cell's type and the primary mark.
        for (const QString &numero : valoriGoogle(c(prefisso + QStringLiteral("Value"))))
            l.telefoni.push_back({numero, tt, suo ? t : QString(), pref});
    });
    gruppi(QStringLiteral("E-mail"), [&](const QString &prefisso, int) {
        QString t = tipo(prefisso);
        const bool pref = primario(t);
        for (const QString &indirizzo : valoriGoogle(c(prefisso + QStringLiteral("Value")))) {
            const bool pec = identificativo(t) == Identificativo::Pec || dominioPec(indirizzo);
            // A certified address gets no label; Google's home, work and other words are not kept
            // as labels either.
            const bool suo = !pec && !t.isEmpty() && !QStringList{"home", "work", "other"}.contains(chiave(t));
            l.email.push_back({indirizzo, suo ? t : QString(), pref, pec});
        }
    });
    gruppi(QStringLiteral("Address"), [&](const QString &prefisso, int) {
        QString t = tipo(prefisso);
        Indirizzo i;
        i.preferito = primario(t);
        i.casa = chiave(t) == u"home";
        i.lavoro = chiave(t) == u"work";
        // Only a type other than home, work or other is kept as the label; "Indirizzo (…)" then
        // shows it in the notes.
        i.etichetta = i.casa || i.lavoro || chiave(t) == u"other" ? QString() : t;
        const QString pobox = c(prefisso + QStringLiteral("PO Box"));
        i.via = unisci({c(prefisso + QStringLiteral("Street")), c(prefisso + QStringLiteral("Extended Address")),
                        pobox.isEmpty() ? QString() : QStringLiteral("Casella postale ") + pobox},
                       QStringLiteral(", "));
        i.comune = c(prefisso + QStringLiteral("City"));
        i.regione = c(prefisso + QStringLiteral("Region"));
        i.cap = c(prefisso + QStringLiteral("Postal Code"));
        i.stato = c(prefisso + QStringLiteral("Country"));
        // Only the address as one text: it stands as the street, whole.
        if (unisci({i.via, i.comune, i.regione, i.cap, i.stato}, {}).isEmpty())
            i.via = c(prefisso + QStringLiteral("Formatted"));
        // An address that is still blank after the fallback is not added.
        if (!unisci({i.via, i.comune, i.regione, i.cap, i.stato}, {}).isEmpty())
            l.indirizzi.push_back(i);
    });
    gruppi(QStringLiteral("Website"), [&](const QString &prefisso, int) {
        for (const QString &sito : valoriGoogle(c(prefisso + QStringLiteral("Value"))))
            l.altri.append(QStringLiteral("Sito: ") + sito);
    });
    // For custom fields, relations and events, the Type or Label column is the name. An identifier
    // goes to its own field, and anything else to the notes.
    for (const QString &gruppo : {QStringLiteral("Custom Field"), QStringLiteral("Relation"), QStringLiteral("Event")})
        gruppi(gruppo, [&](const QString &prefisso, int) {
            for (const QString &valore : valoriGoogle(c(prefisso + QStringLiteral("Value"))))
                campoPersonale(l, tipo(prefisso), valore);
        });
}

// Outlook's telephone columns, with the kind of each and the label its number has in the notes.
struct ColonnaTelefono
{
    const char *colonna;
    TipoTelefono tipo;
    const char *etichetta;  // nullptr: the kind's own
    bool preferito;
};
// The order of the table matters. compone gives each kind's field to the first number of that
// kind, so Home Phone fills TelCasa before Home Phone 2. Primary Phone is Altro but preferred, so
// when it has a number it becomes the preferred telephone.
const ColonnaTelefono kTelefoniOutlook[] = {
    {"Primary Phone", TipoTelefono::Altro, "Tel. principale", true},
    {"Mobile Phone", TipoTelefono::Cellulare, nullptr, false},
    {"Home Phone", TipoTelefono::Casa, nullptr, false},
    {"Home Phone 2", TipoTelefono::Casa, nullptr, false},
    {"Business Phone", TipoTelefono::Ufficio, nullptr, false},
    {"Business Phone 2", TipoTelefono::Ufficio, nullptr, false},
    {"Company Main Phone", TipoTelefono::Ufficio, "Tel. azienda", false},
    {"Other Phone", TipoTelefono::Altro, "Altro tel.", false},
    {"Car Phone", TipoTelefono::Altro, "Tel. auto", false},
    {"Assistant's Phone", TipoTelefono::Altro, "Tel. assistente", false},
    {"Callback", TipoTelefono::Altro, "Richiamata", false},
    {"Pager", TipoTelefono::Altro, "Cercapersone", false},
    {"Radio Phone", TipoTelefono::Altro, "Radiotelefono", false},
    {"ISDN", TipoTelefono::Altro, "ISDN", false},
    {"TTY/TDD Phone", TipoTelefono::Altro, "TTY/TDD", false},
    {"Telex", TipoTelefono::Altro, "Telex", false},
    {"Home Fax", TipoTelefono::Fax, "Fax casa", false},
    {"Business Fax", TipoTelefono::Fax, "Fax ufficio", false},
    {"Other Fax", TipoTelefono::Fax, "Altro fax", false},
};

// Reads one Outlook row: Outlook's fixed columns take the place of Google's numbered groups.
void leggiOutlook(Letto &l, const Colonne &c)
{
    l.nome = c.primo({"First Name"});
    l.secondoNome = c.primo({"Middle Name"});
    l.cognome = c.primo({"Last Name"});
    l.prefisso = c.primo({"Title"});
    l.suffisso = c.primo({"Suffix"});
    l.azienda = c.primo({"Company"});
    l.reparto = c.primo({"Department"});
    l.ruolo = unisci({c.primo({"Job Title"}), c.primo({"Profession"})}, QStringLiteral(", "));
    l.nascita = c.primo({"Birthday"});
    l.sesso = c.primo({"Gender"});
    l.note.append(c.primo({"Notes"}));
    // Outlook's government ID column is taken as the codice fiscale and checked like one.
    l.codFisc = c.primo({"Government ID Number"});
    for (const ColonnaTelefono &t : kTelefoniOutlook)
        if (const QString numero = c.primo({t.colonna}); !trimBlanks(numero).isEmpty())
            l.telefoni.push_back(
                {numero, t.tipo, t.etichetta ? QString::fromUtf8(t.etichetta) : QString(), t.preferito});
    for (const char *colonna : {"E-mail Address", "E-mail 2 Address", "E-mail 3 Address"})
        if (const QString indirizzo = c.primo({colonna}); !trimBlanks(indirizzo).isEmpty())
            l.email.push_back({indirizzo, {}, false, dominioPec(indirizzo)});
    // Each of the three address groups is one address. Home and Business set casa and lavoro, and
    // Other sets neither.
    for (const QString &dove : {QStringLiteral("Home"), QStringLiteral("Business"), QStringLiteral("Other")}) {
        Indirizzo i;
        const QString pobox = c(dove + QStringLiteral(" Address PO Box"));
        i.via = unisci({c(dove + QStringLiteral(" Street")), c(dove + QStringLiteral(" Street 2")),
                        c(dove + QStringLiteral(" Street 3")),
                        pobox.isEmpty() ? QString() : QStringLiteral("Casella postale ") + pobox},
                       QStringLiteral(", "));
        i.comune = c(dove + QStringLiteral(" City"));
        i.regione = c(dove + QStringLiteral(" State"));
        i.cap = c(dove + QStringLiteral(" Postal Code"));
        i.stato = c(dove + QStringLiteral(" Country"));
        i.casa = dove == u"Home";
        i.lavoro = dove == u"Business";
        // A group whose parts are all blank adds no address.
        if (!unisci({i.via, i.comune, i.regione, i.cap, i.stato}, {}).isEmpty())
            l.indirizzi.push_back(i);
    }
    if (const QString sito = c.primo({"Web Page"}); !trimBlanks(sito).isEmpty())
        l.altri.append(QStringLiteral("Sito: ") + trimBlanks(sito));
    campoPersonale(l, QStringLiteral("Soprannome"), c.primo({"Nickname"}));
    campoPersonale(l, QStringLiteral("Coniuge"), c.primo({"Spouse"}));
    campoPersonale(l, QStringLiteral("Anniversario"), dataNascita(c.primo({"Anniversary"})));
    // Outlook's four user fields go to the notes as "Utente 1" to "Utente 4", unless they are
    // blank.
    for (int n = 1; n <= 4; ++n)
        campoPersonale(l, QStringLiteral("Utente %1").arg(n), c(QStringLiteral("User %1").arg(n)));
}

FormatoContatti formatoCsv(const QStringList &h)
{
    // Google is tested first because some of its exports use Outlook's First Name and Last Name
    // columns. Google's numbered "- Value" columns or "Organization Name" then tell it apart.
    const bool google = (h.contains(QLatin1String("Given Name")) && h.contains(QLatin1String("Family Name")))
                        || (h.contains(QLatin1String("First Name")) && h.contains(QLatin1String("Last Name"))
                            && (h.contains(QLatin1String("E-mail 1 - Value"))
                                || h.contains(QLatin1String("Phone 1 - Value"))
                                || h.contains(QLatin1String("Organization Name"))));
    if (google)
        return FormatoContatti::Google;
    // Outlook needs First Name and Last Name plus one of its e-mail or telephone columns; any
    // other header is Sconosciuto.
    const bool outlook = h.contains(QLatin1String("First Name")) && h.contains(QLatin1String("Last Name"))
                         && (h.contains(QLatin1String("E-mail Address")) || h.contains(QLatin1String("Business Phone"))
                             || h.contains(QLatin1String("Mobile Phone")) || h.contains(QLatin1String("Home Phone")));
    return outlook ? FormatoContatti::Outlook : FormatoContatti::Sconosciuto;
}

// The names the warnings give the fields: the headers of the contacts sheet, and for the
// fields it shows with another, their own.
QString nomeCampo(C::Campo campo)
{
    // These fields get their own names here; every other field takes its header on the contacts
    // sheet.
    switch (campo) {
    case C::ProvNasc: return QStringLiteral("Provincia di nascita");
    case C::ProvRes: return QStringLiteral("Provincia di residenza");
    case C::CapRes: return QStringLiteral("CAP");
    case C::Sesso: return QStringLiteral("Sesso");
    default: break;
    }
    return QString::fromUtf8(C::campo(campo).sheet.header);
}

QString nonValido(C::Campo campo)
{
    // Partita IVA is feminine in Italian, so it gets its own wording.
    return campo == C::PartitaIva ? QStringLiteral("Partita IVA non valida")
                                  : QStringLiteral("%1 non valido").arg(nomeCampo(campo));
}

// The fields an import fills: the record's data, not its flag nor its attachments.
constexpr bool importato(int campo) { return campo < C::Ricontatta; }

// The warning masks hold one bit for each field index, so every field's index must be below 64.
constexpr quint64 bit(int campo) { return quint64(1) << campo; }

}

// Computes the warning masks once, when the entry is built. avvisi, conAvvisi and daAdattare only
// read them afterwards.
ContattoImportato::ContattoImportato(const Testi &testi, Origine origine) : m_testi(testi), m_origine(origine)
{
    for (int campo = 0; campo < C::NumeroCampi; ++campo) {
        const QString &testo = m_testi[campo];
        if (!importato(campo) || testo.isEmpty())
            continue;
        // Length is counted in Windows-1252 bytes, as the record stores them. A 45-character name
        // in a 40-character field sets the field's bit in m_lunghi.
        if (toWindows1252(testo).size() > C::capacity(C::Campo(campo)))
            m_lunghi |= bit(campo);
        // A byte that is no text was read as U+FFFD: it is named as such, not as a character.
        if (testo.contains(QChar::ReplacementCharacter))
            m_illeggibili |= bit(campo);
        else if (fitWindows1252(testo, u'?') != testo
                 || std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x20; }))
            m_nonRappresentabili |= bit(campo);
    }
    // The identifiers are checked only when present; an empty one is never invalid.
    if (!testi[C::CodFisc].isEmpty() && !ControllaCodFisc(testi[C::CodFisc]))
        m_nonValidi |= bit(C::CodFisc);
    if (!testi[C::PartitaIva].isEmpty() && !ControllaPartitaIva(testi[C::PartitaIva]))
        m_nonValidi |= bit(C::PartitaIva);
    if (!testi[C::Iban].isEmpty() && !ControllaIban(testi[C::Iban]))
        m_nonValidi |= bit(C::Iban);
}

// The entry's name in warnings: the name, else the e-mail, else the preferred telephone, else its
// row in the file.
QString ContattoImportato::nome() const
{
    for (const Campo campo : {C::Cliente, C::Email, C::Recapito})
        if (!m_testi[campo].isEmpty())
            return m_testi[campo];
    return QStringLiteral("Riga %1").arg(m_origine.riga);
}

// The column-count warning comes first, then the field problems in field order. A field can have
// up to four warnings: length, not representable, unreadable and invalid.
QStringList ContattoImportato::avvisi() const
{
    QStringList avvisi;
    if (fuoriPosto())
        avvisi.append(QStringLiteral("Riga %1: %2 campi invece di %3")
                          .arg(m_origine.riga)
                          .arg(m_origine.campi)
                          .arg(m_origine.attesi));
    const QString chi = nome();
    for (int campo = 0; campo < C::NumeroCampi; ++campo) {
        const QString nome = nomeCampo(Campo(campo));
        if (m_lunghi & bit(campo))
            avvisi.append(QStringLiteral("%1: %2 di %3 caratteri, il campo ne tiene %4")
                              .arg(chi, nome)
                              .arg(toWindows1252(m_testi[campo]).size())
                              .arg(C::capacity(Campo(campo))));
        if (m_nonRappresentabili & bit(campo))
            avvisi.append(QStringLiteral("%1: caratteri non rappresentabili in %2").arg(chi, nome));
        if (m_illeggibili & bit(campo))
            avvisi.append(QStringLiteral("%1: caratteri illeggibili in %2").arg(chi, nome));
        if (m_nonValidi & bit(campo))
            avvisi.append(QStringLiteral("%1: %2").arg(chi, nonValido(Campo(campo))));
    }
    return avvisi;
}

// Unlike daAdattare, this also counts an entry that is out of place or has an invalid identifier.
bool ContattoImportato::conAvvisi() const { return fuoriPosto() || daAdattare() || m_nonValidi != 0; }

// vCard entries have attesi 0, so they are never out of place.
bool ContattoImportato::fuoriPosto() const { return m_origine.attesi != 0 && m_origine.campi != m_origine.attesi; }

bool ContattoImportato::daAdattare() const { return (m_lunghi | m_nonRappresentabili | m_illeggibili) != 0; }

QString nomeFormato(FormatoContatti formato)
{
    switch (formato) {
    case FormatoContatti::VCard: return QStringLiteral("vCard");
    case FormatoContatti::Google: return QStringLiteral("Google Contatti (CSV)");
    case FormatoContatti::Outlook: return QStringLiteral("Outlook (CSV)");
    case FormatoContatti::Sconosciuto: break;
    }
    return {};
}

// For example "vCard 3.0, 2 voci vuote escluse". The singular form is used for one empty entry.
QString ImportazioneContatti::descrizioneFormato() const
{
    if (formato == FormatoContatti::Sconosciuto)
        return QStringLiteral("Formato non riconosciuto");
    QString testo = nomeFormato(formato);
    if (!versioni.isEmpty())
        testo += u' ' + versioni.join(QStringLiteral(", "));
    if (vuote > 0)
        testo += vuote == 1 ? QStringLiteral(", 1 voce vuota esclusa")
                            : QStringLiteral(", %1 voci vuote escluse").arg(vuote);
    return testo;
}

int ImportazioneContatti::fuoriPosto() const { return fuoriPostoIn(voci); }

qsizetype ImportazioneContatti::daScrivere(bool conFuoriPosto) const { return daScrivereIn(voci, conFuoriPosto); }

int ImportazioneContatti::daAdattare(bool conFuoriPosto) const { return daAdattareIn(voci, conFuoriPosto); }

ImportazioneContatti leggiContatti(ChosenFileReader &file, const Avanzamento &avanzamento)
{
    // As for the logins: a first reading tells the code, a tenth of the work.
    double inizio = 0, parte = 0.1;
    // Maps the position in the file onto the current share of the progress: [0, 0.1] while the
    // encoding is detected, and [0.1, 1] while the file is read.
    const auto passo = [&] {
        if (avanzamento && file.size() > 0)
            avanzamento(inizio + parte * double(file.position()) / double(file.size()));
    };
    TextFile testo(file);
    testo.riconosci(passo);
    ImportazioneContatti risultato;
    // If the text cannot be rewound, the result is returned empty, with the format still
    // Sconosciuto.
    if (!testo.daCapo())
        return risultato;
    const QByteArrayView primo = testo.prossimo();
    // Leading blanks and control bytes are skipped, so a file that starts with empty lines is
    // still seen as a vCard.
    const qsizetype bianchi = std::find_if(primo.begin(), primo.end(), [](char c) { return uchar(c) > ' '; })
                              - primo.begin();
    // The 11 bytes after the blanks are compared case-insensitively. min keeps the slice inside a
    // short first piece.
    const bool vcard =
        primo.sliced(bianchi).first(std::min<qsizetype>(11, primo.size() - bianchi)).toByteArray().toUpper()
        == "BEGIN:VCARD";
    inizio = 0.1;
    parte = 0.9;
    if (vcard) {
        risultato.formato = FormatoContatti::VCard;
        // The detection read the first piece, so the text is rewound before the reader sees it.
        if (!testo.daCapo())
            return risultato;
        LettoreVCard lettore(testo.codifica(), risultato);
        // Pieces are fed until an empty one marks the end of the file.
        for (QByteArrayView pezzo = testo.prossimo(); !pezzo.isEmpty(); pezzo = testo.prossimo()) {
            lettore.aggiungi(pezzo);
            passo();
        }
        lettore.fine();
        return risultato;
    }

    // A file saved again by a spreadsheet set for Italy has its values separated by semicolons.
    QStringList intestazione;
    char separatore = ',';
    // The comma is tried first. If the header does not tell the format, the semicolon is tried.
    for (const char provato : {',', ';'}) {
        separatore = provato;
        intestazione.clear();
        // The row callback returns false after the header, so this pass reads only the first row.
        risultato.virgolettaAperta = scorri(
            testo, separatore,
            [&](const CsvRow &riga) {
                intestazione = nomi(riga, testo.codifica());
                return false;
            },
            [] {});
        risultato.formato = formatoCsv(intestazione);
        // The loop stops once the format is known, or when the pass reports an open quote; the
        // semicolon is then not tried.
        if (risultato.formato != FormatoContatti::Sconosciuto || risultato.virgolettaAperta != 0)
            break;
    }
    // With no format recognised, no rows are read. The caller gets the format Sconosciuto and no
    // entries.
    if (risultato.formato == FormatoContatti::Sconosciuto)
        return risultato;
    Colonne colonne(intestazione, testo.codifica());
    bool primaRiga = true;
    // Second pass over the whole file, with the separator that recognised the header.
    risultato.virgolettaAperta = scorri(
        testo, separatore,
        [&](const CsvRow &riga) {
            // std::exchange skips the header row only once, and empty rows are skipped too.
            // Returning true keeps the scan going.
            if (std::exchange(primaRiga, false) || riga.vuota())
                return true;
            colonne.riga(&riga);
            Letto l;
            if (risultato.formato == FormatoContatti::Google)
                leggiGoogle(l, colonne);
            else
                leggiOutlook(l, colonne);
            const ContattoImportato::Testi testi = compone(l);
            if (vuoto(testi))
                ++risultato.vuote;
            else
                risultato.voci.emplace_back(testi, ContattoImportato::Origine{quint32(riga.riga), quint32(riga.campi()),
                                                                              quint32(intestazione.size())});
            return true;
        },
        passo);
    // If the file ends inside an open quote, every entry read is dropped; virgolettaAperta stays
    // set for the caller.
    if (risultato.virgolettaAperta != 0)
        risultato.voci.clear();
    return risultato;
}

// Builds a record from an entry, so each entry is converted only when it is written.
TSchedaContatto schedaContattoImportata(const ContattoImportato &contatto)
{
    TSchedaContatto scheda;
    for (int campo = 0; campo < C::NumeroCampi; ++campo) {
        if (!importato(campo))
            continue;
        // A control character the one-line field cannot show becomes a blank.
        QString testo = contatto.testo(C::Campo(campo));
        // The entry still keeps its control characters, so its warnings can report them; only the
        // record gets blanks instead.
        for (QChar &c : testo)
            if (c.unicode() < 0x20)
                c = u' ';
        scheda.setText(C::Campo(campo), testo);
    }
    // The Ricontatta flag is not among the imported fields, so it is set off explicitly.
    scheda.setRicontatta(false);
    return scheda;
}

void accodaContatti(ProgramFolder &folder, const QString &path, const std::vector<ContattoImportato> &voci,
                    bool conFuoriPosto, ContattiAccodati &accodati, const Avanzamento &avanzamento)
{
    // accodati is reset first, so on return it describes only this call.
    accodati = {};
    // beforeChange is called for the file before it is opened for writing.
    folder.copies().beforeChange(path);
    FileSchede<TSchedaContatto> rubrica = folder.schede<TSchedaContatto>(path);
    rubrica.open();
    // The count before writing is the index of the first appended record; seeking there makes
    // every write an append.
    accodati.primo = rubrica.count();
    rubrica.seek(accodati.primo);
    for (std::size_t i = 0; i < voci.size(); ++i) {
        // Out-of-place entries are skipped unless conFuoriPosto, and scritti counts only the
        // entries actually written.
        if (!conFuoriPosto && voci[i].fuoriPosto())
            continue;
        rubrica.write(schedaContattoImportata(voci[i]));
        ++accodati.scritti;
        if (avanzamento)
            avanzamento(double(i + 1) / double(voci.size()));
    }
    rubrica.close();
}
