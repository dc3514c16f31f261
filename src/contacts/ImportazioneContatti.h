#pragma once
// Contacts exported by other address books, read into records of the contacts book: vCard
// files (versions 2.1, 3.0 and 4.0, as Google Contacts, Outlook, Thunderbird, iOS and Android
// write them) and the CSV files of Google Contacts and Outlook. The file's content tells its
// format. Every contact becomes one record; what the record has no field for (a second mobile,
// a fax, another address, a web site) goes into its notes. Every value the record cannot keep
// as it is (too long for its field, with characters Windows-1252 cannot hold, with bytes that
// are no text), every codice fiscale, partita IVA or IBAN that fails its check, and every row
// whose values may stand in the wrong columns is named in the contact's warnings before
// anything is written.
#include "archives/Importazione.h"
#include "contacts/SchedaContatto.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class ChosenFileReader;

enum class FormatoContatti { Sconosciuto, VCard, Google, Outlook };

// "vCard", "Google Contatti (CSV)", "Outlook (CSV)"; empty for an unknown format.
QString nomeFormato(FormatoContatti formato);

// One contact with the texts its record will hold before any cut, field by field.
class ContattoImportato
{
public:
    using Campo = TSchedaContatto::Campo;
    using Testi = std::array<QString, TSchedaContatto::NumeroCampi>;

    // Where the contact stands in the file: the line its card or row begins on (the first line
    // is 1) and, for a CSV row, its fields and those of the header.
    struct Origine
    {
        quint32 riga = 0, campi = 0, attesi = 0;
    };

    ContattoImportato(const Testi &testi, Origine origine);

    QString testo(Campo campo) const { return m_testi[campo]; }
    // How the warnings name the contact: its name, or else its e-mail, its telephone, its line.
    QString nome() const;
    // "Rossi Mario: Codice fiscale non valido", "Rossi Mario: Note di 312 caratteri, il campo
    // ne tiene 250", "Riga 4: 30 campi invece di 31", ...; empty when the contact goes into its
    // record as it is.
    QStringList avvisi() const;
    bool conAvvisi() const;
    // Its values may stand in other columns than their names say: its row has more or fewer
    // fields than the header.
    bool fuoriPosto() const;
    // A text of it is cut or changed on its way into the record. (A codice fiscale, partita IVA
    // or IBAN that fails its check is only named: it goes in as it was written.)
    bool daAdattare() const;

private:
    Testi m_testi;
    Origine m_origine;
    quint64 m_lunghi = 0, m_nonRappresentabili = 0, m_illeggibili = 0, m_nonValidi = 0;  // one bit a field
};

struct ImportazioneContatti
{
    FormatoContatti formato = FormatoContatti::Sconosciuto;
    QStringList versioni;  // of the vCards read: "3.0", "4.0", ...
    std::vector<ContattoImportato> voci;
    int vuote = 0;  // cards or rows with nothing to keep
    // The line where a quoted value of a CSV file opens that the file never closes: such a file
    // is not read at all, as each contact after it would land in that value. 0 when there is none.
    int virgolettaAperta = 0;

    // The text shown for the format: its name, the versions read and the empty entries left out.
    QString descrizioneFormato() const;
    int fuoriPosto() const;  // contacts whose values may be out of place
    // The contacts written (all, or those in place only) and, of them, those whose texts are
    // cut or changed.
    qsizetype daScrivere(bool conFuoriPosto) const;
    int daAdattare(bool conFuoriPosto) const;
};

// Reads a vCard or CSV file piece by piece, in the codes leggiCsv reads (UTF-8, Windows-1252,
// UTF-16 with its mark). A failure of the file is left in its error().
ImportazioneContatti leggiContatti(ChosenFileReader &file, const Avanzamento &avanzamento = {});

// The record of a contact, not to be recontacted; texts that do not fit are cut and characters
// the code page cannot hold become '?', as the editor stores them.
TSchedaContatto schedaContattoImportata(const ContattoImportato &contatto);

// What an import has added to the contacts book so far.
struct ContattiAccodati
{
    qint64 primo = 0;    // the 0-based index of the first record added
    qint64 scritti = 0;  // the records added
};

// Adds one record per contact (those out of place only when conFuoriPosto) after the records of
// the contacts book at path, one write each through the record layer the editor saves with, so
// that a protected folder seals them as any record it keeps; the records already there are never
// written again. The book as it was goes to the day's copy first, as before any change; a copy
// that fails is reported by the copies (takeFailures) and the import goes on. Throws
// FileRecordError (HeaderDamagedError for a book whose header fails its check) when the book
// cannot be opened or a write fails: accodati then tells what had been added before.
void accodaContatti(ProgramFolder &folder, const QString &path, const std::vector<ContattoImportato> &voci,
                    bool conFuoriPosto, ContattiAccodati &accodati, const Avanzamento &avanzamento = {});
