#pragma once
// Logins exported by other password keepers and browsers as CSV files, read into the records
// of a new password archive. The file's header row tells its format; every login becomes one
// record, and every value that a record cannot keep as it is (too long for its field, or with
// characters Windows-1252 cannot hold) is named in the login's warnings before anything is
// written.
#include "archives/SchedaPassword.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

enum class FormatoCsv { Sconosciuto, KeePassXC, Bitwarden, Firefox, ChromeEdge };

// "KeePassXC", "Bitwarden", "Firefox", "Chrome / Edge"; empty for an unknown format.
QString nomeFormato(FormatoCsv formato);

// One login, with its texts as the record will hold them before any cut: line breaks of the
// notes as CR LF, the creation date as dd/mm/yyyy or empty.
struct VoceImportata
{
    QString titolo, url, utente, password, note, descrizione, creazione;
    QStringList avvisi;  // "Titolo troppo lungo", "Caratteri non rappresentabili in Note", ...
};

struct Importazione
{
    FormatoCsv formato = FormatoCsv::Sconosciuto;
    std::vector<VoceImportata> voci;
    int escluse = 0;  // rows that are no logins (notes, cards, identities)
    // The text shown for the format: its name, and the rows left out when there are any.
    QString descrizioneFormato() const;
    int conAvvisi() const;  // logins with at least one warning
};

// Reads the bytes of a CSV file: UTF-8 with or without a byte-order mark (a file that is not
// UTF-8 is read as Windows-1252), CR LF or LF, values separated by commas (or semicolons),
// quoted fields with separators, doubled quotes and line breaks.
Importazione leggiCsv(const QByteArray &bytes);

// The record of a login; texts that do not fit are cut and characters the code page cannot
// hold become '?', as the editor stores them.
TSchedaPassword schedaImportata(const VoceImportata &voce);

// Writes a new archive at path with one record per login, whole or not at all. Throws
// WholeFileError with the reason when the system refuses it.
void scriviArchivioImportato(const QString &path, const std::vector<VoceImportata> &voci);
