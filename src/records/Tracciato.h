#pragma once
// The layout of a fixed-size record: its fields in order, each with its name and capacity N
// (the most bytes of text it holds) and N + 1 bytes on disk, one after the other without gaps.
// Both record formats are laid out this way; they differ only in how a field's text is kept
// inside its bytes.
#include <QString>
#include <array>
#include <cstddef>

struct CampoTracciato
{
    const char *name;
    int capacity;
};

template <std::size_t Count> class Tracciato
{
public:
    constexpr explicit Tracciato(const std::array<CampoTracciato, Count> &fields) : m_fields(fields)
    {
        for (std::size_t i = 0; i < Count; ++i)
            m_offsets[i + 1] = m_offsets[i] + fields[i].capacity + 1;
    }

    constexpr int offset(int field) const { return m_offsets[field]; }
    constexpr int capacity(int field) const { return m_fields[field].capacity; }
    constexpr int size() const { return m_offsets[Count]; }
    QString name(int field) const { return QString::fromLatin1(m_fields[field].name); }

private:
    std::array<CampoTracciato, Count> m_fields;
    std::array<int, Count + 1> m_offsets{};
};
