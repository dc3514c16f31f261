#pragma once
// The 13318-byte record of a password archive: 22 fields of fixed capacity N, each stored in
// N + 1 bytes as Windows-1252 text followed by a zero byte. Texts are stored exactly as typed.
#include "records/FileRecord.h"
#include "records/RecordLayout.h"

#include <QString>
#include <array>

// The texts of a login read from another keeper's CSV export, as the import keeps them.
namespace Importato {
enum Testo { Titolo, Url, Utente, Password, Note, Descrizione, Creazione, NumeroTesti };
}

class TSchedaPassword
{
public:
    static constexpr qint64 Size = kArchiveRecordSize;
    enum Campo {
        Titolo,
        URL,
        Proprietario,
        Descrizione,
        Utente,
        Creazione,
        Password,
        Scadenza,
        Domanda,
        Risposta,
        Utilizzate,
        Note,
        Intestatario,
        CodFisc,
        Email,
        Tel,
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
    static QString name(Campo field);  // "Titolo", "URL", ...
    // Everything the program does with the field: its card row, sheet column, criterion, import.
    static const LayoutField &campo(Campo field);

    // The bytes up to the first zero (all N + 1 when there is none), decoded; nothing trimmed.
    QString text(Campo field) const;
    // Windows-1252, cut to N bytes, zero byte after. The bytes beyond the zero keep whatever
    // an earlier text left there.
    void setText(Campo field, const QString &text);

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }

private:
    std::array<char, Size> m_bytes{};
};

// A password archive file.
using FilePassword = FileSchede<TSchedaPassword>;
