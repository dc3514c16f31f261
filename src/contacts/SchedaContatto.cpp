#include "contacts/SchedaContatto.h"

#include "records/CartellaProgramma.h"
#include "records/Testi.h"

#include <cstring>

namespace {
struct Layout
{
    const char *name;
    int capacity;
};

constexpr std::array<Layout, TSchedaContatto::NumeroCampi> kLayout = {{
    {"Cliente", 50}, {"DataNasc", 30}, {"ComuneNasc", 50}, {"ProvNasc", 2}, {"Sesso", 1},
    {"Recapito", 50}, {"IndirizzoRes", 50}, {"ProvRes", 2}, {"ComuneRes", 50}, {"CapRes", 5},
    {"Estremi", 250}, {"TelCasa", 30}, {"TelUff", 30}, {"TelCel", 30}, {"Fax", 30}, {"Email", 50},
    {"CodFisc", 16}, {"Carta", 30}, {"ScadeCarta", 30}, {"PartitaIva", 11}, {"Iban", 27},
    {"Documento", 120}, {"Occupazione", 50}, {"Civile", 50}, {"Titoli", 120}, {"Prodotti", 120},
    {"Zona", 50}, {"Questioni", 250}, {"Note", 250}, {"Ricontatta", 2}, {"File01", 250},
    {"File02", 250}, {"File03", 250}, {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
}};

constexpr std::array<int, TSchedaContatto::NumeroCampi + 1> offsets()
{
    std::array<int, TSchedaContatto::NumeroCampi + 1> out{};
    for (int i = 0; i < TSchedaContatto::NumeroCampi; ++i)
        out[i + 1] = out[i] + kLayout[i].capacity + 1;
    return out;
}
constexpr auto kOffsets = offsets();
static_assert(kOffsets[TSchedaContatto::NumeroCampi] == TSchedaContatto::Size);

// Only the first 255 characters of a text are ever stored.
constexpr qsizetype kMaxCharacters = 255;

const QString kSi = QStringLiteral("Sì");
const QString kNo = QStringLiteral("No");
}

int TSchedaContatto::offset(Campo field) { return kOffsets[field]; }
int TSchedaContatto::capacity(Campo field) { return kLayout[field].capacity; }
QString TSchedaContatto::name(Campo field) { return QString::fromLatin1(kLayout[field].name); }

QString TSchedaContatto::text(Campo field) const
{
    const char *start = m_bytes.data() + kOffsets[field];
    const int length = qMin(int(static_cast<unsigned char>(*start)), kLayout[field].capacity);
    return trimBlanks(fromWindows1252(start + 1, length));
}

void TSchedaContatto::setText(Campo field, const QString &text)
{
    const QByteArray bytes = toWindows1252(trimBlanks(text).left(kMaxCharacters)).left(kLayout[field].capacity);
    char *start = m_bytes.data() + kOffsets[field];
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

void TSchedaContatto::setRicontatta(bool yes)
{
    setText(Ricontatta, yes ? kSi : kNo);
}

FileContatti::FileContatti() : FileRecord(defaultPath(), TSchedaContatto::Size) {}

QString FileContatti::defaultPath()
{
    return programFolder() + QStringLiteral("Contatti.pro");
}
