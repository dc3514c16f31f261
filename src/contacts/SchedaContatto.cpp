/*
 * Defines the contact record's field table and the text access built on it. kLayout lists the 36
 * fields in enum order, each with its byte capacity and with how the editor, card, sheet and
 * search use it; every offset and capacity comes from it. text and setText read and write one
 * field as a length byte followed by Windows-1252 bytes, trimming blanks both ways. The recontact
 * flag is one of those texts, mapped to an optional bool through kSi and kNo.
 */
#include "contacts/SchedaContatto.h"

#include "text/TextHelpers.h"
#include "records/RecordLayout.h"

#include <cstring>

namespace {
using C = TSchedaContatto;
using R = Ritocco;
// Name, capacity, memo, {caption in the editor, tidying while typing, on leaving, after a key
// release, digits only}, {card row, caption}, {sheet column, header, width, editable in the
// preview}, {search criterion, caption}.
constexpr RecordLayout<C::NumeroCampi> kLayout(std::array<LayoutField, C::NumeroCampi>{{
    {"Cliente",
     50,
     false,
     {"Cognome e nome:"},
     {1, "Cognome e nome:"},
     {1, "Cognome e nome", 250},
     {1, "Cognome e nome:"}},
    {"DataNasc", 30, false, {"Data di nascita:"}, {2, "Data di nascita:"}, {2, "Data di nascita", 200}},
    {"ComuneNasc",
     50,
     false,
     {"Comune di nascita:"},
     {.row = 3, .caption = "Comune di nascita:", .format = "%1 %2", .with = C::ProvNasc},
     {.column = 3,
      .header = "Comune di nascita",
      .width = 250,
      .gridHeader = "Comune / Stato estero di nascita",
      .with = C::ProvNasc}},
    {"ProvNasc", 2, false, {"Prov.", R::SpaziMaiuscole, R::SpaziMaiuscole}},
    {"Sesso", 1, false, {"Sesso:", R::Maiuscole}, {4, "Sesso:"}},
    {"Recapito", 50, false, {"Tel. preferenziale:"}, {5, "Tel. preferenziale:"}, {4, "Tel. preferenziale", 250}},
    {"IndirizzoRes",
     50,
     false,
     {"Residente in Via / Piazza e numero civico:"},
     {6, "Indirizzo di residenza:"},
     {5, "Indirizzo di residenza", 300}},
    {"ProvRes", 2, false, {"Prov.", R::SpaziMaiuscole, R::SpaziMaiuscole}},
    {"ComuneRes",
     50,
     false,
     {"Comune di residenza:"},
     {.row = 7, .caption = "Comune di residenza:", .format = "%1 %2", .with = C::ProvRes},
     {.column = 6, .header = "Comune di residenza", .width = 250, .editable = true, .with = C::ProvRes},
     {2, "Comune di residenza:"}},
    {"CapRes", 5, false, {.caption = "CAP:", .released = R::Maiuscole}},
    {"Estremi", 250, false, {"Modalità di pagamento:"}, {8, "Modalità pagamento:"}, {7, "Modalità di pagamento", 250}},
    {"TelCasa", 30, false, {"Tel. casa:"}, {9, "Tel. casa:"}, {8, "Tel. casa", 250}},
    {"TelUff", 30, false, {"Tel. ufficio:"}, {10, "Tel. ufficio:"}, {9, "Tel. ufficio", 250}},
    {"TelCel", 30, false, {"Tel. cellulare:"}, {11, "Tel. cellulare:"}, {10, "Tel. cellulare", 250}},
    {"Fax", 30, false, {"PEC:", R::Spazi}, {12, "PEC:"}, {11, "PEC", 250}},
    {"Email", 50, false, {"E-mail:", R::Spazi, R::Spazi}, {13, "E-mail:"}, {12, "E-mail", 250}},
    {"CodFisc",
     16,
     false,
     {"Codice fiscale:", R::SpaziMaiuscole},
     {14, "Codice fiscale:"},
     {13, "Codice fiscale", 250},
     {4, "Codice fiscale:"}},
    {"Carta",
     30,
     false,
     {.caption = "Carta di credito n.", .digits = true},
     {.row = 16, .caption = "Carta di credito:", .format = "N. %1  -  Scadenza: %2", .with = C::ScadeCarta},
     {15, "Carta di credito n.", 300}},
    {"ScadeCarta", 30, false, {"Scadenza:"}, {}, {16, "Scadenza", 150, true}},
    {"PartitaIva",
     11,
     false,
     {.caption = "Partita IVA:", .digits = true},
     {15, "Partita IVA:"},
     {14, "Partita IVA", 250, true},
     {3, "Partita IVA:"}},
    {"Iban", 27, false, {"IBAN:", R::SpaziMaiuscole}, {17, "IBAN:"}, {17, "IBAN", 300, true}},
    {"Documento",
     120,
     false,
     {"Estremi documento:"},
     {18, "Estremi documento:"},
     {18, "Estremi documento", 280, true},
     {5, "Estremi documento:"}},
    {"Occupazione",
     50,
     false,
     {"Occupazione:"},
     {19, "Occupazione:"},
     {19, "Occupazione", 250, true},
     {6, "Occupazione:"}},
    {"Civile", 50, false, {"Stato civile:"}, {}, {20, "Stato civile", 250}},
    {"Titoli",
     120,
     false,
     {"Titoli e qualifiche:"},
     {20, "Titoli e qualifiche:"},
     {21, "Titoli e qualifiche", 280, true}},
    {"Prodotti",
     120,
     false,
     {"Prodotti o servizi di interesse:"},
     {21, "Prodotti e servizi:"},
     {22, "Prodotti e servizi di interesse", 300},
     {7, "Prodotti e servizi di interesse:"}},
    {"Zona",
     50,
     false,
     {"Zona:"},
     {.row = 22, .caption = "Zona:", .pdfCaption = "Zona di appartenenza:"},
     {23, "Zona", 250},
     {8, "Zona di appartenenza:"}},
    {"Questioni",
     250,
     false,
     {"Questioni in sospeso:"},
     {23, "Questioni in sospeso:"},
     {24, "Questioni in sospeso", 300, true},
     {9, "Questioni in sospeso:"}},
    {"Note", 250, false, {"Note:"}, {24, "Note:"}, {25, "Note", 300, true}, {10, "Note:"}},
    {"Ricontatta", 2, false, {"Da ricontattare"}},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
}});
// Stops the build if the layout and the record size part ways; with the capacities above, 3336
// bytes of text plus 36 length bytes give the 3372 of the record, so a changed capacity needs a
// changed record size.
static_assert(kLayout.size() == C::Size);

// Only the first 255 characters of a text are ever stored.
constexpr qsizetype kMaxCharacters = 255;

// The flag is matched exactly after text() trims it, so " Sì " counts as set, while "si" or "SI"
// reads as neither value; ì exists in Windows-1252, so the stored word reads back unchanged.
const QString kSi = QStringLiteral("Sì");
const QString kNo = QStringLiteral("No");
}

// These static lookups answer from the compile-time table, so they need no record and give the
// same answer for every record.
int TSchedaContatto::offset(Campo field) { return kLayout.offset(field); }
int TSchedaContatto::capacity(Campo field) { return kLayout.capacity(field); }
QString TSchedaContatto::name(Campo field) { return kLayout.name(field); }
const LayoutField &TSchedaContatto::campo(Campo field) { return kLayout.field(field); }

QString TSchedaContatto::text(Campo field) const
{
    const char *start = m_bytes.data() + kLayout.offset(field);
    // Reading the length byte as unsigned keeps values from 128 to 255 positive, and capping it at
    // the capacity keeps a damaged length inside the field: a length byte of 200 in Cliente, whose
    // capacity is 50, reads just its 50 bytes.
    const int length = qMin(int(static_cast<unsigned char>(*start)), kLayout.capacity(field));
    return trimBlanks(fromWindows1252(start + 1, length));
}

void TSchedaContatto::setText(Campo field, const QString &text)
{
    // Trimming comes first so that blanks never use up capacity, and the byte cut comes after
    // encoding because the capacity counts bytes: a 60-character name stored in Cliente keeps its
    // first 50 bytes.
    const QByteArray bytes = toWindows1252(trimBlanks(text).left(kMaxCharacters)).left(kLayout.capacity(field));
    char *start = m_bytes.data() + kLayout.offset(field);
    *start = char(bytes.size());
    std::memcpy(start + 1, bytes.constData(), bytes.size());
}

std::optional<bool> TSchedaContatto::ricontatta() const
{
    // Any value other than the two words, an empty field included, gives nothing, so the caller
    // can tell an unset flag from a "No".
    const QString value = text(Ricontatta);
    if (value == kSi)
        return true;
    if (value == kNo)
        return false;
    return std::nullopt;
}

// Writes only the two words ricontatta() recognises, so a flag set here always reads back as the
// same bool.
void TSchedaContatto::setRicontatta(bool yes) { setText(Ricontatta, yes ? kSi : kNo); }
