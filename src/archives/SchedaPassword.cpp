/*
 * Sets out the fixed layout of a password record, and reads and writes its fields in the record's
 * byte buffer. kLayout gives each field its name, capacity and the captions and places it takes in
 * the editor, card, sheet, search and import, and the offsets and capacities come from it. Each
 * field takes its capacity plus one byte for a terminating zero, with its text in Windows-1252.
 * text() decodes up to that zero, and setText() encodes, cuts to the capacity and writes the zero.
 */
#include "archives/SchedaPassword.h"

#include "text/TextHelpers.h"
#include "records/RecordLayout.h"

#include <cstring>

namespace {
using P = TSchedaPassword;
using R = Ritocco;
// Name, capacity, memo, {caption in the editor, tidying while typing}, {card row, caption},
// {sheet column, header, width, editable in the preview}, {search criterion, caption}, {login
// text an import puts in it, its name in the warnings, the warning of a text too long}.
constexpr RecordLayout<P::NumeroCampi> kLayout(std::array<LayoutField, P::NumeroCampi>{{
    {"Titolo",
     250,
     false,
     {"Titolo sito Web:"},
     {1, "Titolo sito Web:"},
     {1, "Titolo sito Web", 400, true},
     {1, "Titolo sito Web:"},
     {Importato::Titolo, "Titolo", "Titolo troppo lungo"}},
    {"URL",
     250,
     false,
     {"URL:"},
     {2, "URL:"},
     {2, "URL", 400, true},
     {2, "URL:"},
     {Importato::Url, "URL", "URL troppo lungo"}},
    {"Proprietario",
     120,
     false,
     {"Proprietario sito Web:"},
     {3, "Proprietario:"},
     {3, "Proprietario sito Web", 350},
     {3, "Proprietario sito Web:"}},
    {"Descrizione",
     250,
     false,
     {"Descrizione:"},
     {12, "Descrizione"},
     {4, "Descrizione", 400},
     {4, "Descrizione:"},
     {Importato::Descrizione, "Descrizione", "Descrizione troppo lunga"}},
    {"Utente",
     50,
     false,
     {"Nome Utente:"},
     {6, "Nome Utente:"},
     {5, "Nome Utente", 250},
     {5, "Nome Utente:"},
     {Importato::Utente, "Nome utente", "Nome utente troppo lungo"}},
    {"Creazione",
     10,
     false,
     {"Data creazione:"},
     {8, "Data creazione:"},
     {7, "Data creazione", 200, true},
     {},
     {Importato::Creazione}},
    {"Password",
     120,
     false,
     {"Password:"},
     {7, "Password:"},
     {6, "Password", 250},
     {6, "Password:"},
     {Importato::Password, "Password", "Password troppo lunga"}},
    {"Scadenza", 10, false, {"Data scadenza:"}, {9, "Data scadenza:"}, {8, "Data scadenza", 200, true}},
    {"Domanda",
     250,
     false,
     {"Domanda segreta:"},
     {4, "Domanda segreta:"},
     {9, "Domanda segreta", 400, true},
     {7, "Domanda segreta:"}},
    {"Risposta", 250, false, {"Risposta segreta:"}, {5, "Risposta segreta:"}, {10, "Risposta segreta", 400, true}},
    {"Utilizzate", 5000, true, {"Password già utilizzate:"}, {10, "Password già utilizzate"}},
    {"Note", 5000, true, {"Note:"}, {11, "Note"}, {}, {8, "Note:"}, {Importato::Note, "Note", "Note troppo lunghe"}},
    {"Intestatario",
     120,
     false,
     {"Intestatario account:"},
     {13, "Intestatario account"},
     {11, "Intestatario account", 350, true},
     {9, "Intestatario account:"}},
    {"CodFisc",
     16,
     false,
     {"Codice fiscale:", R::SpaziMaiuscole},
     {},
     {12, "Codice fiscale", 250, true},
     {10, "Codice fiscale:"}},
    {"Email", 50, false, {"E-mail:", R::Spazi}, {14, "E-mail"}, {13, "E-mail", 250, true}},
    {"Tel", 50, false, {"Tel."}, {15, "Tel."}, {14, "Tel.", 250, true}},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
}});
// Stops the build when the table's size and the record's Size differ, so the two must be changed
// together.
static_assert(kLayout.size() == P::Size);
}

// These static accessors read only the table, so callers need no record to know where a field lies
// or how long it may be.
int TSchedaPassword::offset(Campo field) { return kLayout.offset(field); }
int TSchedaPassword::capacity(Campo field) { return kLayout.capacity(field); }
QString TSchedaPassword::name(Campo field) { return kLayout.name(field); }
const LayoutField &TSchedaPassword::campo(Campo field) { return kLayout.field(field); }

QString TSchedaPassword::text(Campo field) const
{
    const char *start = m_bytes.data() + kLayout.offset(field);
    // The room includes the byte kept for the zero: Titolo, with capacity 250, is searched over
    // 251 bytes, and with no zero among them all 251 are taken.
    const int room = kLayout.capacity(field) + 1;
    const void *zero = std::memchr(start, 0, room);
    const qsizetype length = zero ? static_cast<const char *>(zero) - start : room;
    return fromWindows1252(start, length);
}

void TSchedaPassword::setText(Campo field, const QString &text)
{
    // The cut comes after encoding, so the limit is in bytes of the code page: a 300-character
    // title keeps its first 250.
    const QByteArray bytes = toWindows1252(text).left(kLayout.capacity(field));
    char *start = m_bytes.data() + kLayout.offset(field);
    std::memcpy(start, bytes.constData(), bytes.size());
    // The zero lands at most at offset plus capacity, the field's last byte; the bytes after it
    // keep any older text, which text() never reaches.
    start[bytes.size()] = 0;
}
