#pragma once
// The description of a fixed-size record, one row per field in the order of the record: its
// name and capacity N (the most bytes of text it holds, kept in N + 1 bytes, one field after the
// other without gaps), and what the program does with it beyond keeping it: its caption and the
// tidying of its text in the record's editor, where the printed card shows it, its column in the
// spreadsheet export, its place among the search criteria and the text of an imported login it
// takes. Both record formats are laid out this way; they differ only in how a field's text is
// kept inside its bytes. The editors' captions and tidying, the cards, the sheets, the import and
// the search are built from these rows, so a new field is one row here plus its control and its
// place in its editor.
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// A tidying of a field's text in its editor: none, the blanks at both ends trimmed (every
// character of code 32 or below), the ASCII letters upper-cased, or both.
enum class Ritocco { Nessuno, Spazi, Maiuscole, SpaziMaiuscole };

// The field in its record's editor: the caption of its control, the tidying of its text while
// the user types (after every change), when the field loses the focus and after every key
// release, and whether the field takes digits only (and the keys that edit and move).
struct CampoEditato
{
    const char *caption = nullptr;
    Ritocco typing = Ritocco::Nessuno;
    Ritocco leaving = Ritocco::Nessuno;
    Ritocco released = Ritocco::Nessuno;
    bool digits = false;
};

// Where a field is printed on its record's card: the card's row (0: not printed) and the
// caption of that row. The row reads as its format, with the field's text, trimmed, for %1 and
// the text of the field `with` (if any), trimmed, for %2.
struct CampoStampato
{
    int row = 0;
    const char *caption = nullptr;
    const char *format = "%1";
    int with = -1;
    const char *pdfCaption = nullptr;  // the caption when the card goes to PDF, if another
};

// The field's column in the spreadsheet export (0: not exported). The text of the field
// `with`, if any, follows in the same cell after a blank; the cell is trimmed.
struct CampoFoglio
{
    int column = 0;
    const char *header = nullptr;
    int width = 0;
    bool editable = false;             // in the export's preview grid
    const char *gridHeader = nullptr;  // in the preview grid, when it is not the header
    int with = -1;
};

// The field's place among the search criteria (0: not a criterion) and its caption there.
struct CampoCriterio
{
    int place = 0;
    const char *caption = nullptr;
};

// The text of an imported login the field takes (-1: none; the values of VoceImportata::Testo),
// and how the import's warnings name it. A field without a name takes its text unchecked.
struct CampoImportato
{
    int text = -1;
    const char *name = nullptr;
    const char *tooLong = nullptr;
};

struct LayoutField
{
    const char *name;
    int capacity;
    bool memo = false;  // lines kept with CR LF between them
    CampoEditato editor{};
    CampoStampato printed{};
    CampoFoglio sheet{};
    CampoCriterio criterion{};
    CampoImportato imported{};
};

template <std::size_t Count> class RecordLayout
{
public:
    constexpr explicit RecordLayout(const std::array<LayoutField, Count> &fields) : m_fields(fields)
    {
        for (std::size_t i = 0; i < Count; ++i)
            m_offsets[i + 1] = m_offsets[i] + fields[i].capacity + 1;
    }

    constexpr int offset(int field) const { return m_offsets[field]; }
    constexpr int capacity(int field) const { return m_fields[field].capacity; }
    constexpr int size() const { return m_offsets[Count]; }
    QString name(int field) const { return QString::fromLatin1(m_fields[field].name); }
    constexpr const LayoutField &field(int field) const { return m_fields[field]; }

private:
    std::array<LayoutField, Count> m_fields;
    std::array<int, Count + 1> m_offsets{};
};

// The fields of a record type that have a place in one use (a card row, a sheet column, a
// search criterion: placeOf gives it, 0 for none), in the order of their places.
template <class Scheda, class PlaceOf> std::vector<typename Scheda::Campo> fieldsByPlace(PlaceOf placeOf)
{
    std::vector<std::pair<int, typename Scheda::Campo>> placed;
    for (int field = 0; field < Scheda::NumeroCampi; ++field) {
        const auto campo = typename Scheda::Campo(field);
        if (const int place = placeOf(Scheda::campo(campo)))
            placed.emplace_back(place, campo);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<typename Scheda::Campo> fields;
    fields.reserve(placed.size());
    for (const auto &[place, campo] : placed)
        fields.push_back(campo);
    return fields;
}
