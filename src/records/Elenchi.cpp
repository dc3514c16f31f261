#include "records/Elenchi.h"

#include "records/Testi.h"

#include <algorithm>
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
