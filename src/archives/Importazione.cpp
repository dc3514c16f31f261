#include "archives/Importazione.h"

#include "folder/ProgramFolder.h"

#include "records/FileRecord.h"

#include "system/WholeFile.h"
#include "records/TextFile.h"
#include "text/TextHelpers.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringEncoder>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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

// Where each role stands in the rows of one file: the first column of its name (-1 for none)
// and any other column of the same name.
struct Colonne
{
    std::array<qsizetype, NumeroRuoli> prima{};
    std::array<std::vector<qsizetype>, NumeroRuoli> altre;
};

// The warnings a login can carry, one bit each: three for each text that goes into a field
// (too long, characters the code page cannot hold, bytes that are no text), then those of the
// whole row.
constexpr int kTestiCampo = VoceImportata::Creazione;  // the texts before it go into fields
constexpr quint32 troppoLungo(int testo) { return 1u << (3 * testo); }
constexpr quint32 nonRappresentabile(int testo) { return 1u << (3 * testo + 1); }
constexpr quint32 illeggibile(int testo) { return 1u << (3 * testo + 2); }
constexpr quint32 kCampiDiversi = 1u << (3 * kTestiCampo);
constexpr quint32 kRipetuteDiverse = kCampiDiversi << 1;
constexpr quint32 kDataFuori = kCampiDiversi << 2;
constexpr quint32 kDataIlleggibile = kCampiDiversi << 3;
constexpr quint32 kFuoriPosto = kCampiDiversi | kRipetuteDiverse;
constexpr quint32 kTestiCambiati = kCampiDiversi - 1;  // the bits of the texts

// The text each role fills (NumeroTesti: none).
constexpr VoceImportata::Testo kTestoDi[NumeroRuoli] = {
    VoceImportata::Titolo,      VoceImportata::Url,         VoceImportata::Utente,   VoceImportata::Password,
    VoceImportata::Note,        VoceImportata::Descrizione, VoceImportata::Note,     VoceImportata::Note,
    VoceImportata::NumeroTesti, VoceImportata::Creazione,   VoceImportata::Creazione};

const Formato *formatoDi(const QStringList &intestazione)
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

// The day of a time given as ISO 8601 text or as milliseconds since 1970; invalid when the
// text is neither.
QDate giorno(const QString &tempo)
{
    bool numero = false;
    const qint64 ms = tempo.toLongLong(&numero);
    const QDateTime quando = numero ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
                                    : QDateTime::fromString(tempo, Qt::ISODate);
    // The user's zone read once: the system's local time looks at its files again for every
    // date, and an export has thousands.
    static const QTimeZone zona = QTimeZone::systemTimeZone();
    return quando.isValid() ? quando.toTimeZone(zona).date() : QDate();
}

// Line breaks as the editor writes them in a memo: CR LF.
QString righeEditor(QString testo)
{
    if (!testo.contains(u'\r') && !testo.contains(u'\n'))
        return testo;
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

// A field an import fills with a text it checks, in the order of the login's texts (the
// order of the warnings).
struct Controllo
{
    VoceImportata::Testo testo;
    TSchedaPassword::Campo campo;
    const char *troppoLungo;
    const char *nome;
    bool memo;
};
std::vector<Controllo> controlli()
{
    std::vector<Controllo> controlli;
    for (int campo = 0; campo < TSchedaPassword::NumeroCampi; ++campo) {
        const LayoutField &c = TSchedaPassword::campo(TSchedaPassword::Campo(campo));
        if (c.imported.name)
            controlli.push_back({VoceImportata::Testo(c.imported.text), TSchedaPassword::Campo(campo),
                                 c.imported.tooLong, c.imported.name, c.memo});
    }
    std::sort(controlli.begin(), controlli.end(),
              [](const Controllo &a, const Controllo &b) { return a.testo < b.testo; });
    return controlli;
}
const std::vector<Controllo> kControlli = controlli();

// A character the field cannot keep as it is: one outside Windows-1252, a zero (it would end
// the text) and, in a one-line field, a line break or another control character.
bool fuoriCampo(QChar c, bool memo) { return c.isNull() || (!memo && c.unicode() < 0x20); }

// Most logins are plain ASCII: their checks need no Windows-1252 form.
bool ascii(QStringView testo)
{
    return std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool rappresentabile(const QString &testo, bool ascii, bool memo)
{
    return (ascii || fitWindows1252(testo, u'?') == testo)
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

// One file being read: its format, where each role stands, and the logins so far.
class Lettura
{
public:
    Lettura(const Formato &formato, const QStringList &intestazione, Codifica codifica, Importazione &risultato)
        : m_codifica(codifica), m_attesi(quint32(intestazione.size())), m_risultato(risultato)
    {
        for (int ruolo = 0; ruolo < NumeroRuoli; ++ruolo) {
            const char *nome = formato.colonne[ruolo];
            m_colonne.prima[ruolo] = -1;
            for (qsizetype i = 0; nome && i < intestazione.size(); ++i) {
                if (intestazione[i] != QLatin1String(nome))
                    continue;
                if (m_colonne.prima[ruolo] < 0)
                    m_colonne.prima[ruolo] = i;
                else
                    m_colonne.altre[ruolo].push_back(i);
            }
        }
    }

    // Takes one row after the header.
    bool riga(const CsvRow &riga)
    {
        if (riga.vuota())
            return true;
        m_riga = &riga;
        m_avvisi = riga.campi() == qsizetype(m_attesi) ? 0 : kCampiDiversi;
        const bool login = m_colonne.prima[Tipo] < 0 || valore(Tipo) == QLatin1String("login");
        // The type of a row whose values may be out of place tells nothing: it is shown instead.
        if (!login && !(m_avvisi & kFuoriPosto)) {
            ++m_risultato.escluse;
            return true;
        }
        m_risultato.voci.push_back(voce());
        return true;
    }

private:
    QString testo(QByteArrayView byte) const
    {
        return m_codifica == Codifica::Windows1252 ? fromWindows1252(byte.data(), byte.size())
                                                   : QString::fromUtf8(byte);
    }

    // The value of a role in the row, with what is wrong with it among the warnings.
    QString valore(Ruolo ruolo)
    {
        const qsizetype colonna = m_colonne.prima[ruolo];
        if (colonna < 0 || colonna >= m_riga->campi())
            return {};
        const QByteArrayView byte = m_riga->campo(colonna);
        for (const qsizetype altra : m_colonne.altre[ruolo])
            if (altra < m_riga->campi() && m_riga->campo(altra) != byte)
                m_avvisi |= kRipetuteDiverse;
        if (m_codifica == Codifica::Utf8 && kTestoDi[ruolo] < kTestiCampo && !utf8Valido(byte))
            m_avvisi |= illeggibile(kTestoDi[ruolo]);
        return testo(byte);
    }

    VoceImportata voce()
    {
        VoceImportata::Testi testi;
        testi[VoceImportata::Url] = valore(Url);
        testi[VoceImportata::Titolo] = valore(Titolo);
        if (trimBlanks(testi[VoceImportata::Titolo]).isEmpty())
            testi[VoceImportata::Titolo] = host(testi[VoceImportata::Url]);
        testi[VoceImportata::Utente] = valore(Utente);
        testi[VoceImportata::Password] = valore(Password);
        testi[VoceImportata::Descrizione] = valore(Gruppo);
        // A one-time-password key and the custom fields stay with the login, in its notes.
        QStringList note{valore(Note)};
        if (const QString totp = valore(Totp); !totp.isEmpty())
            note.append(QStringLiteral("TOTP: ") + totp);
        note.append(valore(Campi));
        note.removeAll(QString());
        testi[VoceImportata::Note] = righeEditor(note.join(u'\n'));
        testi[VoceImportata::Creazione] = creazione();
        return VoceImportata(testi, m_avvisi, {quint32(m_riga->riga), quint32(m_riga->campi()), m_attesi});
    }

    // The day the password was last changed, or else made; a time that is no date, or one
    // before 1900 or after 2100 (a default of the exporting program), is left out and named.
    QString creazione()
    {
        QString tempo = valore(Cambiato).trimmed();
        if (tempo.isEmpty())
            tempo = valore(Creato).trimmed();
        if (tempo.isEmpty())
            return {};
        const QDate data = giorno(tempo);
        if (!data.isValid())
            m_avvisi |= kDataIlleggibile;
        else if (data.year() < 1900 || data.year() > 2100)
            m_avvisi |= kDataFuori;
        else
            return QString::asprintf("%02d/%02d/%04d", data.day(), data.month(), data.year());
        return {};
    }

    Colonne m_colonne;
    Codifica m_codifica;
    quint32 m_attesi;
    Importazione &m_risultato;
    const CsvRow *m_riga = nullptr;
    quint32 m_avvisi = 0;
};

QStringList ripetute(const QStringList &intestazione)
{
    QStringList ripetute;
    for (qsizetype i = 0; i < intestazione.size(); ++i)
        if (intestazione.indexOf(intestazione[i]) < i && !ripetute.contains(intestazione[i]))
            ripetute.append(intestazione[i]);
    return ripetute;
}
}

VoceImportata::VoceImportata(const Testi &testi, quint32 avvisi, Origine origine) : m_avvisi(avvisi), m_origine(origine)
{
    for (const Controllo &c : kControlli) {
        const QString &testo = testi[c.testo];
        const bool semplice = ascii(testo);
        if ((semplice ? testo.size() : toWindows1252(testo).size()) > TSchedaPassword::capacity(c.campo))
            m_avvisi |= troppoLungo(c.testo);
        // Bytes that are no text are named as such, not again as characters.
        if (!(m_avvisi & illeggibile(c.testo)) && !rappresentabile(testo, semplice, c.memo))
            m_avvisi |= nonRappresentabile(c.testo);
    }
    // Encoded into one buffer, then cut to its size.
    qsizetype spazio = 0;
    for (const QString &testo : testi)
        spazio += 3 * testo.size();
    m_testi.resize(spazio);
    QStringEncoder utf8(QStringEncoder::Utf8);
    char *fine = m_testi.data();
    for (int t = 0; t < NumeroTesti; ++t) {
        fine = utf8.appendToBuffer(fine, testi[t]);
        m_fine[t] = quint32(fine - m_testi.constData());
    }
    m_testi.truncate(fine - m_testi.constData());
    m_testi.squeeze();
}

QString VoceImportata::testo(Testo quale) const
{
    const quint32 inizio = quale == 0 ? 0 : m_fine[quale - 1];
    return QString::fromUtf8(m_testi.constData() + inizio, m_fine[quale] - inizio);
}

QStringList VoceImportata::avvisi() const
{
    QStringList avvisi;
    if (m_avvisi & kCampiDiversi)
        avvisi.append(QStringLiteral("Riga %1: %2 campi invece di %3")
                          .arg(m_origine.riga)
                          .arg(m_origine.campi)
                          .arg(m_origine.attesi));
    if (m_avvisi & kRipetuteDiverse)
        avvisi.append(QStringLiteral("Valori diversi nelle colonne ripetute"));
    for (const Controllo &c : kControlli) {
        const QString nome = QString::fromUtf8(c.nome);
        if (m_avvisi & troppoLungo(c.testo))
            avvisi.append(QString::fromUtf8(c.troppoLungo));
        if (m_avvisi & nonRappresentabile(c.testo))
            avvisi.append(QStringLiteral("Caratteri non rappresentabili in %1").arg(nome));
        if (m_avvisi & illeggibile(c.testo))
            avvisi.append(QStringLiteral("Caratteri illeggibili in %1").arg(nome));
    }
    if (m_avvisi & kDataFuori)
        avvisi.append(QStringLiteral("Data fuori dagli anni 1900-2100, lasciata vuota"));
    if (m_avvisi & kDataIlleggibile)
        avvisi.append(QStringLiteral("Data non leggibile, lasciata vuota"));
    return avvisi;
}

bool VoceImportata::fuoriPosto() const { return m_avvisi & kFuoriPosto; }

bool VoceImportata::daAdattare() const { return m_avvisi & kTestiCambiati; }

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
    QString testo = nomeFormato(formato);
    if (escluse > 0)
        testo += escluse == 1 ? QStringLiteral(", 1 voce non di accesso esclusa")
                              : QStringLiteral(", %1 voci non di accesso escluse").arg(escluse);
    if (!ripetute.isEmpty())
        testo += QStringLiteral("; %1 «%2» ripetut%3 nell'intestazione: si legge la prima, e le schede in cui "
                                "i valori differiscono hanno un avviso")
                     .arg(ripetute.size() == 1 ? QStringLiteral("colonna") : QStringLiteral("colonne"),
                          ripetute.join(QStringLiteral("», «")),
                          ripetute.size() == 1 ? QStringLiteral("a") : QStringLiteral("e"));
    return testo;
}

int Importazione::fuoriPosto() const { return fuoriPostoIn(voci); }

qsizetype Importazione::daScrivere(bool conFuoriPosto) const { return daScrivereIn(voci, conFuoriPosto); }

int Importazione::daAdattare(bool conFuoriPosto) const { return daAdattareIn(voci, conFuoriPosto); }

Importazione leggiCsv(ChosenFileReader &file, const Avanzamento &avanzamento)
{
    // The code is told by a first reading of the whole file when it has no byte-order mark:
    // a tenth of the work.
    double inizio = 0, parte = 0.1;
    const auto passo = [&] {
        if (avanzamento && file.size() > 0)
            avanzamento(inizio + parte * double(file.position()) / double(file.size()));
    };
    TextFile testo(file);
    testo.riconosci(passo);
    Importazione risultato;
    // A file saved again by a spreadsheet set for Italy has its values separated by semicolons.
    QStringList intestazione;
    const Formato *formato = nullptr;
    char separatore = ',';
    for (const char provato : {',', ';'}) {
        separatore = provato;
        intestazione.clear();
        risultato.virgolettaAperta = scorri(
            testo, separatore,
            [&](const CsvRow &riga) {
                intestazione = nomi(riga, testo.codifica());
                return false;
            },
            [] {});
        formato = formatoDi(intestazione);
        if (formato || risultato.virgolettaAperta != 0)
            break;
    }
    if (!formato)
        return risultato;
    risultato.formato = formato->formato;
    risultato.ripetute = ripetute(intestazione);
    Lettura lettura(*formato, intestazione, testo.codifica(), risultato);
    bool primaRiga = true;
    inizio = 0.1;
    parte = 0.9;
    risultato.virgolettaAperta = scorri(
        testo, separatore, [&](const CsvRow &riga) { return std::exchange(primaRiga, false) || lettura.riga(riga); },
        passo);
    if (risultato.virgolettaAperta != 0)
        risultato.voci.clear();
    return risultato;
}

TSchedaPassword schedaImportata(const VoceImportata &voce, const Completamento &completamento)
{
    // The texts it checks are adapted as their warnings said; the others go in as they are.
    TSchedaPassword scheda;
    for (int campo = 0; campo < TSchedaPassword::NumeroCampi; ++campo) {
        const LayoutField &c = TSchedaPassword::campo(TSchedaPassword::Campo(campo));
        if (c.imported.text < 0)
            continue;
        const QString testo = voce.testo(VoceImportata::Testo(c.imported.text));
        scheda.setText(TSchedaPassword::Campo(campo), c.imported.name ? adattato(testo, c.memo) : testo);
    }
    const std::pair<TSchedaPassword::Campo, QString> missing[] = {
        {TSchedaPassword::Scadenza, completamento.scadenza},
        {TSchedaPassword::Intestatario, adattato(trimBlanks(completamento.intestatario), false)}};
    for (const auto &[campo, testo] : missing)
        if (trimBlanks(scheda.text(campo)).isEmpty())
            scheda.setText(campo, testo);
    return scheda;
}

void scriviArchivioImportato(const ProgramFolder &folder, const QString &path, const std::vector<VoceImportata> &voci,
                             bool conFuoriPosto, const Completamento &completamento, const Avanzamento &avanzamento)
{
    const auto file = folder.records(path, TSchedaPassword::Size);
    file->reserve(qint64(voci.size()));
    file->writeWhole([&](const FileRecord::PutRecord &put) {
        for (std::size_t i = 0; i < voci.size(); ++i) {
            if (!conFuoriPosto && voci[i].fuoriPosto())
                continue;
            if (!put(schedaImportata(voci[i], completamento).data()))
                return false;
            if (avanzamento)
                avanzamento(double(i + 1) / double(voci.size()));
        }
        return true;
    });
}
