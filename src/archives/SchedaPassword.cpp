#include "archives/SchedaPassword.h"

#include "records/Testi.h"
#include "records/Tracciato.h"

#include <cstring>

namespace {
constexpr Tracciato<TSchedaPassword::NumeroCampi> kLayout(std::array<CampoTracciato, TSchedaPassword::NumeroCampi>{{
    {"Titolo", 250},      {"URL", 250},      {"Proprietario", 120}, {"Descrizione", 250}, {"Utente", 50},
    {"Creazione", 10},    {"Password", 120}, {"Scadenza", 10},      {"Domanda", 250},     {"Risposta", 250},
    {"Utilizzate", 5000}, {"Note", 5000},    {"Intestatario", 120}, {"CodFisc", 16},      {"Email", 50},
    {"Tel", 50},          {"File01", 250},   {"File02", 250},       {"File03", 250},      {"Desc01", 250},
    {"Desc02", 250},      {"Desc03", 250},
}});
static_assert(kLayout.size() == TSchedaPassword::Size);
}

int TSchedaPassword::offset(Campo field) { return kLayout.offset(field); }
int TSchedaPassword::capacity(Campo field) { return kLayout.capacity(field); }
QString TSchedaPassword::name(Campo field) { return kLayout.name(field); }

QString TSchedaPassword::text(Campo field) const
{
    const char *start = m_bytes.data() + kLayout.offset(field);
    const int room = kLayout.capacity(field) + 1;
    const void *zero = std::memchr(start, 0, room);
    const qsizetype length = zero ? static_cast<const char *>(zero) - start : room;
    return fromWindows1252(start, length);
}

void TSchedaPassword::setText(Campo field, const QString &text)
{
    const QByteArray bytes = toWindows1252(text).left(kLayout.capacity(field));
    char *start = m_bytes.data() + kLayout.offset(field);
    std::memcpy(start, bytes.constData(), bytes.size());
    start[bytes.size()] = 0;
}
