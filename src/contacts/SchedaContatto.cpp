#include "contacts/SchedaContatto.h"

#include "records/Testi.h"
#include "records/Tracciato.h"

#include <cstring>

namespace {
constexpr Tracciato<TSchedaContatto::NumeroCampi> kLayout(std::array<CampoTracciato, TSchedaContatto::NumeroCampi>{{
    {"Cliente", 50},   {"DataNasc", 30},     {"ComuneNasc", 50},  {"ProvNasc", 2},    {"Sesso", 1},
    {"Recapito", 50},  {"IndirizzoRes", 50}, {"ProvRes", 2},      {"ComuneRes", 50},  {"CapRes", 5},
    {"Estremi", 250},  {"TelCasa", 30},      {"TelUff", 30},      {"TelCel", 30},     {"Fax", 30},
    {"Email", 50},     {"CodFisc", 16},      {"Carta", 30},       {"ScadeCarta", 30}, {"PartitaIva", 11},
    {"Iban", 27},      {"Documento", 120},   {"Occupazione", 50}, {"Civile", 50},     {"Titoli", 120},
    {"Prodotti", 120}, {"Zona", 50},         {"Questioni", 250},  {"Note", 250},      {"Ricontatta", 2},
    {"File01", 250},   {"File02", 250},      {"File03", 250},     {"Desc01", 250},    {"Desc02", 250},
    {"Desc03", 250},
}});
static_assert(kLayout.size() == TSchedaContatto::Size);

// Only the first 255 characters of a text are ever stored.
constexpr qsizetype kMaxCharacters = 255;

const QString kSi = QStringLiteral("Sì");
const QString kNo = QStringLiteral("No");
}

int TSchedaContatto::offset(Campo field) { return kLayout.offset(field); }
int TSchedaContatto::capacity(Campo field) { return kLayout.capacity(field); }
QString TSchedaContatto::name(Campo field) { return kLayout.name(field); }

QString TSchedaContatto::text(Campo field) const
{
    const char *start = m_bytes.data() + kLayout.offset(field);
    const int length = qMin(int(static_cast<unsigned char>(*start)), kLayout.capacity(field));
    return trimBlanks(fromWindows1252(start + 1, length));
}

void TSchedaContatto::setText(Campo field, const QString &text)
{
    const QByteArray bytes = toWindows1252(trimBlanks(text).left(kMaxCharacters)).left(kLayout.capacity(field));
    char *start = m_bytes.data() + kLayout.offset(field);
    *start = char(bytes.size());
    std::memcpy(start + 1, bytes.constData(), bytes.size());
}

std::optional<bool> TSchedaContatto::ricontatta() const
{
    const QString value = text(Ricontatta);
    if (value == kSi)
        return true;
    if (value == kNo)
        return false;
    return std::nullopt;
}

void TSchedaContatto::setRicontatta(bool yes) { setText(Ricontatta, yes ? kSi : kNo); }
