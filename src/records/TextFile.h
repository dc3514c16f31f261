#pragma once
// Text files that other programs export and the user chooses to import: the code they are
// written in, their text in pieces, and the rows of a CSV file. Only the model's readers of
// such files include it (it needs libcsv's header).
#include "system/WholeFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <csv.h>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// True when the bytes are well-formed UTF-8 throughout.
bool utf8Valido(QByteArrayView testo);

enum class Codifica { Utf8, Windows1252, Utf16LE, Utf16BE };

// The text of the file in pieces: UTF-8 or Windows-1252 bytes as they stand, UTF-16 turned
// into UTF-8. One piece of the file is in memory at a time.
class TextFile
{
public:
    explicit TextFile(ChosenFileReader &file) : m_file(file), m_grezzo(1 << 20, Qt::Uninitialized) {}

    // Tells the code from the byte-order mark or, when there is none, from the whole file
    // (passo runs after each piece): UTF-8 unless most of its characters beyond ASCII are no
    // UTF-8, as in a file written in Windows-1252. A few bytes that are no text in a UTF-8 file
    // are named in the values that hold them; reading the whole file in another code would
    // change every accented letter.
    void riconosci(const std::function<void()> &passo);
    Codifica codifica() const { return m_codifica; }

    // Back to the first character; false when the file fails.
    bool daCapo()
    {
        if (!m_file.rewind())
            return false;
        if (m_codifica == Codifica::Utf16LE || m_codifica == Codifica::Utf16BE)
            m_utf16.emplace(m_codifica == Codifica::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        m_saltare = m_segno;
        return true;
    }

    // The next piece of text; empty at the end and when the file fails.
    QByteArrayView prossimo()
    {
        QByteArrayView pezzo = leggi();
        const qsizetype salto = std::min(m_saltare, pezzo.size());
        pezzo = pezzo.sliced(salto);
        m_saltare -= salto;
        if (!m_utf16 || pezzo.isEmpty())
            return pezzo;
        m_utf8 = QString(m_utf16->decode(pezzo)).toUtf8();
        return m_utf8.isEmpty() ? prossimo() : QByteArrayView(m_utf8);  // half a character: read on
    }

private:
    QByteArrayView leggi()
    {
        return QByteArrayView(m_grezzo.constData(), m_file.read(m_grezzo.data(), m_grezzo.size()));
    }

    ChosenFileReader &m_file;
    QByteArray m_grezzo;
    QByteArray m_utf8;
    std::optional<QStringDecoder> m_utf16;
    Codifica m_codifica = Codifica::Utf8;
    qsizetype m_segno = 0, m_saltare = 0;
};

// One row of the file as libcsv splits it, with the line of the file where it begins.
class CsvRow
{
public:
    int riga = 0;

    qsizetype campi() const { return qsizetype(m_fine.size()); }
    QByteArrayView campo(qsizetype i) const
    {
        const qsizetype inizio = i == 0 ? 0 : m_fine[std::size_t(i - 1)];
        return QByteArrayView(m_dati).sliced(inizio, m_fine[std::size_t(i)] - inizio);
    }
    bool vuota() const { return m_dati.isEmpty(); }

    void aggiungi(const char *testo, qsizetype lunghezza)
    {
        m_dati.append(testo, lunghezza);
        m_fine.push_back(m_dati.size());
    }
    void svuota()
    {
        m_dati.truncate(0);  // its memory serves the next row
        m_fine.clear();
    }

private:
    QByteArray m_dati;
    std::vector<qsizetype> m_fine;
};

// The rows of a text through libcsv. The text goes to it one line at a time, so that the line
// where each row begins, and where a quoted value opens, is known.
class CsvReader
{
public:
    // Told each row; false stops the reading.
    using Ricevi = std::function<bool(const CsvRow &)>;

    CsvReader(char separatore, Ricevi ricevi) : m_ricevi(std::move(ricevi))
    {
        csv_init(&m_parser, 0);
        csv_set_delim(&m_parser, static_cast<unsigned char>(separatore));
        // Blanks around a value belong to it: a password may begin or end with one.
        csv_set_space_func(&m_parser, [](unsigned char) { return 0; });
    }
    ~CsvReader() { csv_free(&m_parser); }
    CsvReader(const CsvReader &) = delete;
    CsvReader &operator=(const CsvReader &) = delete;

    // False once the rows are no longer wanted.
    bool aggiungi(QByteArrayView testo)
    {
        while (!testo.isEmpty() && !m_fermo) {
            const qsizetype aCapo = testo.indexOf('\n');
            const qsizetype n = aCapo < 0 ? testo.size() : aCapo + 1;
            if (m_parser.pstate == kRigaNonIniziata)
                m_riga.riga = m_linea;
            csv_parse(&m_parser, testo.data(), size_t(n), campo, fineRiga, this);
            if (m_parser.quoted && m_virgoletta == 0)
                m_virgoletta = m_linea;
            if (aCapo >= 0)
                ++m_linea;
            testo = testo.sliced(n);
        }
        return !m_fermo;
    }

    // The end of the text: the last row is told, unless a quoted value is still open; then
    // the line where it opened, else 0.
    int fine()
    {
        if (m_fermo)
            return 0;
        if (m_parser.pstate == kCampoIniziato && m_parser.quoted)
            return m_virgoletta;
        csv_fini(&m_parser, campo, fineRiga, this);
        return 0;
    }

private:
    // The states of libcsv's parser (csv_parser::pstate) as its source names them.
    static constexpr int kRigaNonIniziata = 0;  // ROW_NOT_BEGUN
    static constexpr int kCampoIniziato = 2;    // FIELD_BEGUN: inside the value, its quote not closed

    static void campo(void *testo, size_t lunghezza, void *lettore)
    {
        auto *self = static_cast<CsvReader *>(lettore);
        if (self->m_fermo)
            return;
        self->m_riga.aggiungi(static_cast<const char *>(testo), qsizetype(lunghezza));
        self->m_virgoletta = 0;  // a quoted value ends with its field
    }
    static void fineRiga(int, void *lettore)
    {
        auto *self = static_cast<CsvReader *>(lettore);
        if (self->m_fermo)
            return;
        self->m_fermo = !self->m_ricevi(self->m_riga);
        self->m_riga.svuota();
        self->m_riga.riga = self->m_linea;  // the next row begins on this line or a later one
    }

    csv_parser m_parser{};
    Ricevi m_ricevi;
    CsvRow m_riga;
    int m_linea = 1;
    int m_virgoletta = 0;
    bool m_fermo = false;
};

// Reads the text with one separator from its first character, telling each row, and passo
// after each piece; the line of a quoted value never closed, else 0.
int scorri(TextFile &testo, char separatore, const CsvReader::Ricevi &ricevi, const std::function<void()> &passo);

// Bytes of a text in the file's code as text (UTF-16 has been turned into UTF-8 by then).
QString testoIn(QByteArrayView byte, Codifica codifica);

// The fields of a row as texts: the names of the header.
QStringList nomi(const CsvRow &riga, Codifica codifica);

// What an import's questions count, over entries that tell fuoriPosto() (its values may stand
// in other columns) and daAdattare() (a text is cut or changed on its way in): the entries out
// of place, those written (all, or those in place only) and, of them, those adapted.
template <class Voci> int fuoriPostoIn(const Voci &voci)
{
    return int(std::count_if(voci.begin(), voci.end(), [](const auto &v) { return v.fuoriPosto(); }));
}
template <class Voci> qsizetype daScrivereIn(const Voci &voci, bool conFuoriPosto)
{
    return conFuoriPosto ? qsizetype(voci.size()) : qsizetype(voci.size()) - fuoriPostoIn(voci);
}
template <class Voci> int daAdattareIn(const Voci &voci, bool conFuoriPosto)
{
    return int(std::count_if(voci.begin(), voci.end(),
                             [=](const auto &v) { return v.daAdattare() && (conFuoriPosto || !v.fuoriPosto()); }));
}
