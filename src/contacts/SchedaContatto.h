#pragma once
// The 3372-byte record of the contacts file: 36 fields of fixed capacity N, each stored in
// N + 1 bytes as a length byte followed by Windows-1252 text. Texts are trimmed both when
// stored and when read, so blanks around a text never reach the screen.
#include "folder/ProgramFolder.h"
#include "records/FileRecord.h"
#include "records/RecordLayout.h"

#include <QString>
#include <array>
#include <optional>

class TSchedaContatto
{
public:
    static constexpr qint64 Size = kContactRecordSize;
    enum Campo {
        Cliente,
        DataNasc,
        ComuneNasc,
        ProvNasc,
        Sesso,
        Recapito,
        IndirizzoRes,
        ProvRes,
        ComuneRes,
        CapRes,
        Estremi,
        TelCasa,
        TelUff,
        TelCel,
        Fax,
        Email,
        CodFisc,
        Carta,
        ScadeCarta,
        PartitaIva,
        Iban,
        Documento,
        Occupazione,
        Civile,
        Titoli,
        Prodotti,
        Zona,
        Questioni,
        Note,
        Ricontatta,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
        NumeroCampi
    };

    static int offset(Campo field);
    static int capacity(Campo field);  // N: the most bytes of text the field holds
    static QString name(Campo field);  // "Cliente", "DataNasc", ...
    // Everything the program does with the field: its card row, sheet column, criterion.
    static const LayoutField &campo(Campo field);

    // The stored text, trimmed. A length byte above N reads as the field's N bytes.
    QString text(Campo field) const;
    // Trimmed, at most 255 characters, Windows-1252, cut to N bytes. The bytes after the
    // text keep whatever an earlier text left there.
    void setText(Campo field, const QString &text);

    // The recontact flag: true for "Sì", false for "No", nothing for any other stored value
    // (the editor then leaves its check box as it was).
    std::optional<bool> ricontatta() const;
    void setRicontatta(bool yes);

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }

private:
    std::array<char, Size> m_bytes{};
};

// The contacts file "Contatti.pro" of a program folder.
class FileContatti : public FileSchede<TSchedaContatto>
{
public:
    explicit FileContatti(const ProgramFolder &folder)
        : FileSchede(folder.records(folder.contactsFile(), TSchedaContatto::Size))
    {}
};
