#include "text/ListRules.h"

#include "text/TextHelpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace {
char16_t upperKey(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
}

QString fitted(const QString &text, int width)
{
    QString line;
    appendFitted(line, text, width);
    return line;
}

void appendFitted(QString &line, QStringView text, int width)
{
    if (width <= 0)
        return;
    const qsizetype kept = std::min<qsizetype>(text.size(), width);
    line.append(text.first(kept));
    line.append(QString(width - kept, u' '));
}

bool isFilled(const QString &criterion) { return !trimBlanks(criterion).isEmpty(); }

bool matchesCriterion(const QString &criterion, const QString &field)
{
    return lowerAscii(field).contains(lowerAscii(criterion));
}

bool listsBefore(const QString &a, const QString &b)
{
    // Mapped on the fly: this runs once per comparison and must not allocate.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = upperKey(a.at(i).unicode());
        const char16_t cb = upperKey(b.at(i).unicode());
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void sortEntries(std::vector<ListEntry> &entries)
{
    // Map every line once; the comparator then compares plain code units (QString's own
    // order), which keeps a sort of a large archive fast.
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.emplace_back(upperAscii(entries[i].line), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &x, const auto &y) {
        return QStringView(x.first).compare(QStringView(y.first)) < 0;
    });

    std::vector<ListEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &k : keys)
        sorted.push_back(std::move(entries[k.second]));
    entries = std::move(sorted);
}

int findInList(const QStringList &lines, int selected, const QString &word, const QString &lastWord)
{
    const int n = int(lines.size());
    if (n == 0)
        return -1;
    if (selected < 0 || selected >= n)
        selected = 0;
    const QString w = lowerAscii(word);
    if (w.isEmpty())
        return -1;

    const auto matches = [&](int i) { return lowerAscii(lines.at(i)).contains(w); };
    if (w != lastWord) {
        for (int i = 0; i < n; ++i)
            if (matches(i))
                return i;
        return -1;
    }
    // The same word again: on from the next line, round to the selected one last.
    for (int step = 1; step <= n; ++step) {
        const int i = (selected + step) % n;
        if (matches(i))
            return i;
    }
    return -1;
}

namespace {
// The letter without its accent and in lower case, when Windows-1252 holds that; null otherwise.
QChar plainLower(QChar c)
{
    QChar plain;
    for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
        if (!part.isMark())
            plain = part.toLower();
    return plain;
}

// The character's Windows-1252 byte, when it has one.
std::optional<char> byteOf(QChar c)
{
    if (c.isNull())
        return std::nullopt;
    const QByteArray byte = toWindows1252(QString(c));
    if (byte.size() != 1 || (byte.front() == '?' && c != u'?'))
        return std::nullopt;
    return byte.front();
}

// Every Windows-1252 byte folded: 'À' and 'a' alike.
const std::array<char, 256> &foldTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[b] = byteOf(plainLower(fromWindows1252(&byte, 1).front())).value_or(byte);
        }
        return t;
    }();
    return table;
}

// A typed word looked for by its rarest byte in the kept texts: the system's fast byte search
// finds that one, and only there is the whole word compared.
struct Sought
{
    QByteArray word;
    qsizetype pivot = 0;  // where the rarest byte lies in the word

    Sought(QByteArray bytes, const std::array<qint64, 256> &frequency) : word(std::move(bytes))
    {
        for (qsizetype i = 1; i < word.size(); ++i)
            if (frequency[uchar(word[i])] < frequency[uchar(word[pivot])])
                pivot = i;
    }
    bool in(const QByteArray &text) const
    {
        if (text.size() < word.size())
            return false;
        const char *const start = text.constData();
        const char *at = start + pivot;
        const char *const last = start + (text.size() - word.size()) + pivot;
        for (; at <= last; ++at) {
            at = static_cast<const char *>(std::memchr(at, word[pivot], size_t(last - at) + 1));
            if (!at)
                return false;
            if (std::memcmp(at - pivot, word.constData(), size_t(word.size())) == 0)
                return true;
        }
        return false;
    }
};

// True when every word is found in text.
bool holdsAll(const QByteArray &text, const std::vector<Sought> &words)
{
    return std::all_of(words.begin(), words.end(), [&text](const Sought &word) { return word.in(text); });
}

// True when the new words find only records the old words found: each old word lies in a new one.
bool narrows(const std::vector<QByteArray> &words, const std::vector<QByteArray> &old)
{
    return std::all_of(old.begin(), old.end(), [&words](const QByteArray &o) {
        return std::any_of(words.begin(), words.end(), [&o](const QByteArray &w) { return w.contains(o); });
    });
}
}

QByteArray foldedWord(const QString &word)
{
    const std::array<char, 256> &table = foldTable();
    QByteArray out;
    for (const QChar c : word) {
        // As it would be stored, or else its plain letter ('ā' as 'a').
        std::optional<char> byte;
        if (!c.isSurrogate())
            byte = byteOf(c) ? byteOf(c) : byteOf(plainLower(c));
        out += byte ? table[uchar(*byte)] : '\0';
    }
    return out;
}

void QuickIndex::add(const char *record, ListEntry entry)
{
    const std::array<char, 256> &table = foldTable();
    qsizetype size = 0;
    for (const Field &field : m_fields)
        size += qsizetype(qstrnlen(record + field.offset, uint(field.size))) + 1;
    QByteArray text(size, Qt::Uninitialized);
    char *out = text.data();
    for (const Field &field : m_fields) {
        const char *bytes = record + field.offset;
        out = std::transform(bytes, bytes + qstrnlen(bytes, uint(field.size)), out,
                             [&table](char b) { return table[uchar(b)]; });
        *out++ = '\0';
    }
    m_items.push_back({std::move(entry), std::move(text)});
}

void QuickIndex::finish()
{
    // The list's own order, reached through the entries' sort: each stands for its item here.
    std::vector<ListEntry> order;
    order.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i)
        order.push_back({m_items[i].entry.line, qint64(i)});
    sortEntries(order);
    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    for (const ListEntry &o : order)
        sorted.push_back(std::move(m_items[std::size_t(o.record)]));
    m_items = std::move(sorted);
    // How often each byte occurs, from about a thousand records spread over the file.
    m_frequency.fill(0);
    const std::size_t step = std::max<std::size_t>(1, m_items.size() / 1000);
    for (std::size_t i = 0; i < m_items.size(); i += step)
        for (const char b : m_items[i].text)
            ++m_frequency[uchar(b)];
    m_lastWords.clear();
    m_lastFound.clear();
}

std::vector<ListEntry> QuickIndex::matches(const QString &typed)
{
    std::vector<QByteArray> words;
    for (const QString &word : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.push_back(foldedWord(word));

    std::vector<Sought> searchers;
    searchers.reserve(words.size());
    for (const QByteArray &word : words)
        searchers.emplace_back(word, m_frequency);
    // A character no stored text holds finds nothing (the zero would find the fields' ends).
    const bool possible = std::none_of(words.begin(), words.end(),
                                       [](const QByteArray &word) { return word.contains('\0'); });
    std::vector<qsizetype> found;
    const auto test = [&](qsizetype i) {
        if (possible && holdsAll(m_items[std::size_t(i)].text, searchers))
            found.push_back(i);
    };
    if (!m_lastWords.empty() && narrows(words, m_lastWords)) {
        for (const qsizetype i : m_lastFound)
            test(i);
    } else {
        for (qsizetype i = 0; i < size(); ++i)
            test(i);
    }
    std::vector<ListEntry> entries;
    entries.reserve(found.size());
    for (const qsizetype i : found)
        entries.push_back(m_items[std::size_t(i)].entry);
    m_lastWords = std::move(words);
    m_lastFound = std::move(found);
    return entries;
}
