#include "archives/SchedaPassword.h"

#include "records/Testi.h"

#include <cstring>

namespace {
struct Layout
{
    const char *name;
    int capacity;
};

constexpr std::array<Layout, TSchedaPassword::NumeroCampi> kLayout = {{
    {"Titolo", 250}, {"URL", 250}, {"Proprietario", 120}, {"Descrizione", 250}, {"Utente", 50},
    {"Creazione", 10}, {"Password", 120}, {"Scadenza", 10}, {"Domanda", 250}, {"Risposta", 250},
    {"Utilizzate", 5000}, {"Note", 5000}, {"Intestatario", 120}, {"CodFisc", 16}, {"Email", 50},
    {"Tel", 50}, {"File01", 250}, {"File02", 250}, {"File03", 250}, {"Desc01", 250},
    {"Desc02", 250}, {"Desc03", 250},
}};

constexpr std::array<int, TSchedaPassword::NumeroCampi + 1> offsets()
{
    std::array<int, TSchedaPassword::NumeroCampi + 1> out{};
    for (int i = 0; i < TSchedaPassword::NumeroCampi; ++i)
        out[i + 1] = out[i] + kLayout[i].capacity + 1;
    return out;
}
constexpr auto kOffsets = offsets();
static_assert(kOffsets[TSchedaPassword::NumeroCampi] == TSchedaPassword::Size);
}

int TSchedaPassword::offset(Campo field) { return kOffsets[field]; }
int TSchedaPassword::capacity(Campo field) { return kLayout[field].capacity; }
QString TSchedaPassword::name(Campo field) { return QString::fromLatin1(kLayout[field].name); }

QString TSchedaPassword::text(Campo field) const
{
    const char *start = m_bytes.data() + kOffsets[field];
    const int room = kLayout[field].capacity + 1;
    const void *zero = std::memchr(start, 0, room);
    const qsizetype length = zero ? static_cast<const char *>(zero) - start : room;
    return fromWindows1252(start, length);
}

void TSchedaPassword::setText(Campo field, const QString &text)
{
    const QByteArray bytes = toWindows1252(text).left(kLayout[field].capacity);
    char *start = m_bytes.data() + kOffsets[field];
    std::memcpy(start, bytes.constData(), bytes.size());
    start[bytes.size()] = 0;
}
