#pragma once
// The rules every result list of the program follows (the two searches and the two
// summaries): fixed-width columns, the search criteria, the order of the lines and the find in
// the list. Plain functions, no widgets.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The text filled up with blanks, or cut, to exactly width characters.
QString fitted(const QString &text, int width);
// The same, appended to a line being built (one allocation for the whole line).
void appendFitted(QString &line, QStringView text, int width);

// A criterion counts when its text, trimmed, is not empty.
bool isFilled(const QString &criterion);
// A filled criterion matches when its text as typed (blanks included) occurs in the field's
// text, both lower-cased in the ASCII letters only.
bool matchesCriterion(const QString &criterion, const QString &field);

// The order of the lines: code units compared after mapping a-z to A-Z (accented letters are
// not folded); a line that begins a longer one comes first.
bool listsBefore(const QString &a, const QString &b);

// One line of a result list and the record (0-based index in its file) it stands for.
struct ListEntry
{
    QString line;
    qint64 record;
    QString tip = {};  // shown when the pointer rests on the line: what its end says, in sight
};
// Puts the entries in the order of the lines; equal lines keep the order of the file.
void sortEntries(std::vector<ListEntry> &entries);

// The find in the list: the line to select for the typed word, or -1 when none matches (the
// selection then stays). A word different from the last one searches from the top, line 0
// included; the same word searches on from the line after the selected one, wrapping around,
// and ends with the selected line itself. lastWord is the previous word, lower-cased; an empty
// word never matches. The caller remembers the word, lower-cased, as the next lastWord.
int findInList(const QStringList &lines, int selected, const QString &word, const QString &lastWord);

// The quick search over every text field of a file's records: a record is listed when each
// typed word occurs in one of its fields, accents and the case of letters aside. The fields'
// texts are kept folded in memory, read once, so that each key press only searches memory;
// a word that makes the last typed words longer searches only the records found for them.
class QuickIndex
{
public:
    // A field of the record: its bytes, Windows-1252 text up to the first zero byte.
    struct Field
    {
        int offset;
        int size;
    };
    explicit QuickIndex(std::vector<Field> fields) : m_fields(std::move(fields)) {}

    // A record's bytes and its line; then finish() once the last is added.
    void add(const char *record, ListEntry entry);
    void finish();  // puts the lines in list order
    qsizetype size() const { return qsizetype(m_items.size()); }

    // The entries of the records where every word of typed occurs, in list order; every
    // record when nothing but blanks is typed.
    std::vector<ListEntry> matches(const QString &typed);

private:
    struct Item
    {
        ListEntry entry;
        QByteArray text;  // the fields folded, each followed by a zero byte
    };
    std::vector<Field> m_fields;
    std::vector<Item> m_items;
    std::vector<QByteArray> m_lastWords;
    std::vector<qsizetype> m_lastFound;     // the items that hold every one of m_lastWords
    std::array<qint64, 256> m_frequency{};  // of each byte in the kept texts
};

// A word typed for the quick search as the fields are kept: accents dropped, letters
// lower-cased, Windows-1252; a character no stored text holds becomes a zero byte, and such a
// word finds nothing.
QByteArray foldedWord(const QString &word);
