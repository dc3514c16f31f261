#pragma once
// Logins exported by other password keepers and browsers as CSV files, read into the records
// of a new password archive. The file's header row tells its format; every login becomes one
// record, and every value that a record cannot keep as it is (too long for its field, with
// characters Windows-1252 cannot hold, with bytes that are no text) and every row whose values
// may stand in the wrong columns is named in the login's warnings before anything is written.
#include "archives/SchedaPassword.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class ChosenFileReader;
class ProgramFolder;

enum class FormatoCsv { Sconosciuto, KeePassXC, Bitwarden, Firefox, ChromeEdge };

// "KeePassXC", "Bitwarden", "Firefox", "Chrome / Edge"; empty for an unknown format.
QString nomeFormato(FormatoCsv formato);

// The share of a long piece of work done so far, from 0 to 1, for a progress bar.
using Avanzamento = std::function<void(double)>;

// One login, with its texts as the record will hold them before any cut: line breaks of the
// notes as CR LF, the creation date as dd/mm/yyyy or empty. Its texts are kept together as
// UTF-8, so that an export of hundreds of thousands of logins takes little more memory than
// its file.
class VoceImportata
{
public:
    using Testo = Importato::Testo;
    using enum Importato::Testo;
    using Testi = std::array<QString, NumeroTesti>;

    // Where the login stands in the file: the line its row begins on (the header is line 1),
    // the fields of its row and those of the header.
    struct Origine
    {
        quint32 riga = 0, campi = 0, attesi = 0;
    };

    // avvisi: what the reading found (the bits are the reader's own); the warnings about the
    // texts themselves are added here.
    VoceImportata(const Testi &testi, quint32 avvisi, Origine origine);

    QString testo(Testo quale) const;
    // "Riga 4: 5 campi invece di 6", "Titolo troppo lungo", "Caratteri illeggibili in
    // Password", ...; empty when the login goes into its record as it is.
    QStringList avvisi() const;
    bool conAvvisi() const { return m_avvisi != 0; }
    // Its values may stand in other columns than their names say: its row has more or fewer
    // fields than the header, or a repeated column holds two different values.
    bool fuoriPosto() const;
    // A text of it is cut or changed on its way into the record. (A date left out is only
    // named: the record is whole without it.)
    bool daAdattare() const;

private:
    QByteArray m_testi;
    std::array<quint32, NumeroTesti> m_fine{};  // where each text ends in m_testi
    quint32 m_avvisi = 0;
    Origine m_origine;
};

struct Importazione
{
    FormatoCsv formato = FormatoCsv::Sconosciuto;
    std::vector<VoceImportata> voci;
    int escluse = 0;       // rows that are no logins (notes, cards, identities)
    QStringList ripetute;  // columns the header names more than once
    // The line where a quoted value opens that the file never closes: such a file is not read
    // at all, as each login after it would land in that value. 0 when there is none.
    int virgolettaAperta = 0;

    // The text shown for the format: its name, the rows left out and the repeated columns.
    QString descrizioneFormato() const;
    int fuoriPosto() const;  // logins whose values may be out of place
    // The logins written (all, or those in place only) and, of them, those whose texts are
    // cut or changed.
    qsizetype daScrivere(bool conFuoriPosto) const;
    int daAdattare(bool conFuoriPosto) const;
};

// Reads a CSV file piece by piece: UTF-8 with or without a byte-order mark (a file whose
// characters beyond ASCII are mostly no UTF-8 is read as Windows-1252; a UTF-8 file with a few
// bytes that are no text keeps its UTF-8, and the values with them are named), UTF-16 with its
// byte-order mark, CR LF or LF, values separated by commas (or semicolons), quoted fields with
// separators, doubled quotes and line breaks. A failure of the file is left in its error().
Importazione leggiCsv(ChosenFileReader &file, const Avanzamento &avanzamento = {});

// What a record takes where the file gives nothing, so that it can be saved as it is after an
// edit: the expiry date (dd/mm/yyyy) and the account's holder. Browsers and keepers export
// neither.
struct Completamento
{
    QString scadenza, intestatario;
};

// The record of a login; texts that do not fit are cut and characters the code page cannot
// hold become '?', as the editor stores them.
TSchedaPassword schedaImportata(const VoceImportata &voce, const Completamento &completamento = {});

// Writes a new archive at path with one record per login (those out of place only when
// conFuoriPosto), whole or not at all. Throws WholeFileError with the reason when the system
// refuses it.
void scriviArchivioImportato(const ProgramFolder &folder, const QString &path, const std::vector<VoceImportata> &voci,
                             bool conFuoriPosto, const Completamento &completamento = {},
                             const Avanzamento &avanzamento = {});
