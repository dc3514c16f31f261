#include "archives/Importazione.h"

#include "records/FileIntero.h"
#include "records/Testi.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringDecoder>
#include <QTimeZone>
#include <QUrl>
#include <array>
#include <csv.h>
#include <memory>

namespace {
// What a column gives the record; Totp and Campi are kept in the notes, Tipo is "login" for the
// rows that are logins, Creato and Cambiato are times (ISO 8601 text or milliseconds since 1970).
enum Ruolo { Titolo, Url, Utente, Password, Note, Gruppo, Totp, Campi, Tipo, Creato, Cambiato, NumeroRuoli };

// The columns of one format: those its every export has, those some versions add, and the
// column of each role (nullptr: none).
struct Formato
{
    FormatoCsv formato;
    QStringList richieste;
    QStringList facoltative;
    std::array<const char *, NumeroRuoli> colonne;
};

const Formato kFormati[] = {
    {FormatoCsv::KeePassXC,
     {"Group", "Title", "Username", "Password", "URL", "Notes"},
     {"TOTP", "Icon", "Last Modified", "Created"},
     {"Title", "URL", "Username", "Password", "Notes", "Group", "TOTP", nullptr, nullptr, "Created", nullptr}},
    {FormatoCsv::Bitwarden,
     {"type", "name", "notes", "login_uri", "login_username", "login_password"},
     {"folder", "collections", "favorite", "fields", "reprompt", "login_totp"},
     {"name", "login_uri", "login_username", "login_password", "notes", "folder", "login_totp", "fields", "type",
      nullptr, nullptr}},
    {FormatoCsv::Firefox,
     {"url", "username", "password", "httpRealm"},
     {"formActionOrigin", "guid", "timeCreated", "timeLastUsed", "timePasswordChanged"},
     {nullptr, "url", "username", "password", nullptr, nullptr, nullptr, nullptr, nullptr, "timeCreated",
      "timePasswordChanged"}},
    {FormatoCsv::ChromeEdge,
     {"name", "url", "username", "password"},
     {"note"},
     {"name", "url", "username", "password", "note", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
};

// Where each role stands in the rows of one file: -1 for none.
using Colonne = std::array<qsizetype, NumeroRuoli>;

using Riga = QStringList;

// The rows of the file through libcsv, each field decoded.
class LettoreCsv
{
public:
    LettoreCsv(bool utf8, char separatore) : m_utf8(utf8), m_separatore(separatore) {}

    std::vector<Riga> leggi(QByteArrayView bytes)
    {
        csv_parser parser{};
        csv_init(&parser, 0);
        csv_set_delim(&parser, static_cast<unsigned char>(m_separatore));
        // Blanks around a value belong to it: a password may begin or end with one.
        csv_set_space_func(&parser, [](unsigned char) { return 0; });
        csv_parse(&parser, bytes.constData(), size_t(bytes.size()), campo, fineRiga, this);
        csv_fini(&parser, campo, fineRiga, this);
        csv_free(&parser);
        return std::move(m_righe);
    }

private:
    static void campo(void *testo, size_t lunghezza, void *lettore)
    {
        auto *self = static_cast<LettoreCsv *>(lettore);
        const char *inizio = static_cast<const char *>(testo);
        self->m_riga.append(self->m_utf8 ? QString::fromUtf8(inizio, qsizetype(lunghezza))
                                         : fromWindows1252(inizio, qsizetype(lunghezza)));
    }
    static void fineRiga(int, void *lettore)
    {
        auto *self = static_cast<LettoreCsv *>(lettore);
        self->m_righe.push_back(std::move(self->m_riga));
        self->m_riga = {};
    }

    bool m_utf8;
    char m_separatore;
    Riga m_riga;
    std::vector<Riga> m_righe;
};

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

const Formato *formatoDi(const Riga &intestazione)
{
    for (const Formato &formato : kFormati) {
        const bool tutte = std::all_of(formato.richieste.begin(), formato.richieste.end(),
                                       [&](const QString &c) { return intestazione.contains(c); });
        // A column this program does not know could hold something that would be lost.
        const bool note = std::all_of(intestazione.begin(), intestazione.end(), [&](const QString &c) {
            return formato.richieste.contains(c) || formato.facoltative.contains(c);
        });
        if (tutte && note)
            return &formato;
    }
    return nullptr;
}

// The day of a time given as ISO 8601 text or as milliseconds since 1970; empty when none.
QString giorno(const QString &tempo)
{
    const QString t = tempo.trimmed();
    if (t.isEmpty())
        return {};
    bool numero = false;
    const qint64 ms = t.toLongLong(&numero);
    const QDateTime quando = numero ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
                                    : QDateTime::fromString(t, Qt::ISODate);
    // The user's zone read once: the system's local time looks at its files again for every
    // date, and an export has thousands.
    static const QTimeZone zona = QTimeZone::systemTimeZone();
    return quando.isValid() ? quando.toTimeZone(zona).toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Line breaks as the editor writes them in a memo: CR LF.
QString righeEditor(QString testo)
{
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    testo.replace(u'\r', u'\n');
    testo.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return testo;
}

QString host(const QString &url)
{
    // As the user reads it: "caffè.it", not its ASCII form, whatever the domain.
    const QString h = QUrl::fromAce(QUrl(url.trimmed()).host(QUrl::FullyEncoded).toLatin1(), QUrl::IgnoreIDNWhitelist);
    return h.isEmpty() ? url : h;
}

struct Controllo
{
    const QString VoceImportata::*testo;
    TSchedaPassword::Campo campo;
    const char *troppoLungo;
    const char *nome;
    bool memo;
};
const Controllo kControlli[] = {
    {&VoceImportata::titolo, TSchedaPassword::Titolo, "Titolo troppo lungo", "Titolo", false},
    {&VoceImportata::url, TSchedaPassword::URL, "URL troppo lungo", "URL", false},
    {&VoceImportata::utente, TSchedaPassword::Utente, "Nome utente troppo lungo", "Nome utente", false},
    {&VoceImportata::password, TSchedaPassword::Password, "Password troppo lunga", "Password", false},
    {&VoceImportata::note, TSchedaPassword::Note, "Note troppo lunghe", "Note", true},
    {&VoceImportata::descrizione, TSchedaPassword::Descrizione, "Descrizione troppo lunga", "Descrizione", false},
};

// A character the field cannot keep as it is: one outside Windows-1252, a zero (it would end
// the text) and, in a one-line field, a line break or another control character.
bool fuoriCampo(QChar c, bool memo) { return c.isNull() || (!memo && c.unicode() < 0x20); }

bool rappresentabile(const QString &testo, bool memo)
{
    return fitWindows1252(testo, u'?') == testo
           && std::none_of(testo.begin(), testo.end(), [memo](QChar c) { return fuoriCampo(c, memo); });
}

// The text as the field keeps it: each control character it cannot keep becomes a blank.
QString adattato(QString testo, bool memo)
{
    for (QChar &c : testo)
        if (fuoriCampo(c, memo))
            c = u' ';
    return testo;
}

void segnaAvvisi(VoceImportata &voce)
{
    for (const Controllo &c : kControlli) {
        const QString &testo = voce.*c.testo;
        if (toWindows1252(testo).size() > TSchedaPassword::capacity(c.campo))
            voce.avvisi.append(QString::fromUtf8(c.troppoLungo));
        if (!rappresentabile(testo, c.memo))
            voce.avvisi.append(QStringLiteral("Caratteri non rappresentabili in %1").arg(QString::fromUtf8(c.nome)));
    }
}

Colonne colonneDi(const Formato &formato, const Riga &intestazione)
{
    Colonne colonne;
    for (int ruolo = 0; ruolo < NumeroRuoli; ++ruolo) {
        const char *nome = formato.colonne[ruolo];
        colonne[ruolo] = nome ? intestazione.indexOf(QString::fromUtf8(nome)) : -1;
    }
    return colonne;
}

VoceImportata voceDa(const Colonne &colonne, const Riga &riga)
{
    const auto valore = [&](Ruolo ruolo) { return colonne[ruolo] >= 0 ? riga.value(colonne[ruolo]) : QString(); };
    VoceImportata voce;
    voce.url = valore(Url);
    voce.titolo = valore(Titolo);
    if (trimBlanks(voce.titolo).isEmpty())
        voce.titolo = host(voce.url);
    voce.utente = valore(Utente);
    voce.password = valore(Password);
    voce.descrizione = valore(Gruppo);
    // A one-time-password key and the custom fields stay with the login, in its notes.
    QStringList note{valore(Note)};
    if (const QString totp = valore(Totp); !totp.isEmpty())
        note.append(QStringLiteral("TOTP: ") + totp);
    note.append(valore(Campi));
    note.removeAll(QString());
    voce.note = righeEditor(note.join(u'\n'));
    voce.creazione = giorno(valore(Cambiato));
    if (voce.creazione.isEmpty())
        voce.creazione = giorno(valore(Creato));
    segnaAvvisi(voce);
    return voce;
}

bool vuota(const Riga &riga)
{
    return std::all_of(riga.begin(), riga.end(), [](const QString &campo) { return campo.isEmpty(); });
}
}

QString nomeFormato(FormatoCsv formato)
{
    switch (formato) {
    case FormatoCsv::KeePassXC: return QStringLiteral("KeePassXC");
    case FormatoCsv::Bitwarden: return QStringLiteral("Bitwarden");
    case FormatoCsv::Firefox: return QStringLiteral("Firefox");
    case FormatoCsv::ChromeEdge: return QStringLiteral("Chrome / Edge");
    case FormatoCsv::Sconosciuto: break;
    }
    return {};
}

QString Importazione::descrizioneFormato() const
{
    if (formato == FormatoCsv::Sconosciuto)
        return QStringLiteral("Formato non riconosciuto");
    if (escluse == 0)
        return nomeFormato(formato);
    return QStringLiteral("%1, %2").arg(nomeFormato(formato),
                                        escluse == 1 ? QStringLiteral("1 voce non di accesso esclusa")
                                                     : QStringLiteral("%1 voci non di accesso escluse").arg(escluse));
}

int Importazione::conAvvisi() const
{
    return int(std::count_if(voci.begin(), voci.end(), [](const VoceImportata &v) { return !v.avvisi.isEmpty(); }));
}

Importazione leggiCsv(const QByteArray &bytes)
{
    QByteArrayView testo(bytes);
    if (testo.startsWith("\xEF\xBB\xBF"))
        testo = testo.sliced(3);
    const bool utf8 = isUtf8(testo);
    // A file saved again by a spreadsheet set for Italy has its values separated by semicolons.
    std::vector<Riga> righe;
    const Formato *formato = nullptr;
    for (const char separatore : {',', ';'}) {
        righe = LettoreCsv(utf8, separatore).leggi(testo);
        formato = righe.empty() ? nullptr : formatoDi(righe.front());
        if (formato)
            break;
    }
    Importazione risultato;
    if (!formato)
        return risultato;
    risultato.formato = formato->formato;
    const Colonne colonne = colonneDi(*formato, righe.front());
    for (std::size_t i = 1; i < righe.size(); ++i) {
        const Riga &riga = righe[i];
        if (vuota(riga))
            continue;
        if (colonne[Tipo] >= 0 && riga.value(colonne[Tipo]) != QLatin1String("login")) {
            ++risultato.escluse;
            continue;
        }
        risultato.voci.push_back(voceDa(colonne, riga));
    }
    return risultato;
}

TSchedaPassword schedaImportata(const VoceImportata &voce)
{
    TSchedaPassword scheda;
    for (const Controllo &c : kControlli)
        scheda.setText(c.campo, adattato(voce.*c.testo, c.memo));
    scheda.setText(TSchedaPassword::Creazione, voce.creazione);
    return scheda;
}

void scriviArchivioImportato(const QString &path, const std::vector<VoceImportata> &voci)
{
    writeWholeFile(path, [&voci](QIODevice &out) {
        for (const VoceImportata &voce : voci) {
            const TSchedaPassword scheda = schedaImportata(voce);
            if (out.write(scheda.data(), TSchedaPassword::Size) != TSchedaPassword::Size)
                return false;
        }
        return true;
    });
}
