// How close a full scan of a password archive through FilePassword comes to reading the same
// file raw. Both read a warm 10,000-record archive; the best of several rounds is reported,
// since the machines are shared and noisy.
#include "Misure.h"
#include "archives/SchedaPassword.h"
#include "folder/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Kept at 10,000 records, this archive stays small enough to sit whole in the page cache after the
// warm-up read.
constexpr int kRecords = 10000;
// Each of the two reads runs this many rounds, and only the fastest round is kept.
constexpr int kRounds = 7;

void buildArchive(const ProgramFolder &folder, const QString &path)
{
    TSchedaPassword r;
    Misure::writeRecords<TSchedaPassword>(folder, path, kRecords, [&r](int i) -> const TSchedaPassword & {
        r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito numero %1 della prova").arg(i));
        r.setText(TSchedaPassword::URL, QStringLiteral("https://www.sito%1.it/accesso").arg(i));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente.%1@posta.it").arg(i));
        r.setText(TSchedaPassword::Password, QStringLiteral("Pw%1!segreta").arg(i * 7919));
        // The day cycles through 01 to 28, so every date exists in June. For example, i = 30 gives
        // 1 + 30 % 28 = 3, which is "03/06/2026".
        r.setText(TSchedaPassword::Scadenza, QStringLiteral("%1/06/2026").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        r.setText(TSchedaPassword::Intestatario, QStringLiteral("Intestatario %1").arg(i));
        // Each record's notes repeat a single letter, cycling from a to z by record index.
        r.setText(TSchedaPassword::Note, QString(3000, QChar(u'a' + i % 26)));
        return r;
    });
}

// (a) The floor: the same bytes read in record-sized chunks, nothing decoded.
qint64 readRaw(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    std::vector<char> buffer(TSchedaPassword::Size);
    qint64 sum = 0;
    // The loop stops at the first short read, so a partial record at the end of the file is never
    // counted. Adding the first byte of each chunk gives the read a result that feeds the
    // checksum.
    while (file.read(buffer.data(), TSchedaPassword::Size) == TSchedaPassword::Size)
        sum += buffer[0];
    return sum;
}

// (b) A scan as the search and the expired-password summary do it.
qint64 scanArchive(const ProgramFolder &folder, const QString &path)
{
    FilePassword file = folder.schede<TSchedaPassword>(path);
    file.open();
    TSchedaPassword r;
    qint64 sum = 0;
    while (!file.atEnd()) {
        file.read(r);
        // Only three fields are decoded per record, the ones the search and the summary need.
        // Their lengths are summed, so the decoding cannot be skipped.
        sum += r.text(TSchedaPassword::Titolo).size() + r.text(TSchedaPassword::Utente).size()
               + r.text(TSchedaPassword::Scadenza).size();
    }
    return sum;
}

double bestSeconds(const std::function<qint64()> &run, qint64 *check)
{
    // This starting value is far above any real round, so the first round always replaces it.
    double best = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        *check += run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString path = folder.file(QStringLiteral("Bench.vlt"));
    buildArchive(folder, path);
    // The size comes from the record count times the record size, not from the file's size on
    // disk.
    const double megabytes = double(kRecords) * TSchedaPassword::Size / (1024 * 1024);

    qint64 check = 0;
    // This warm-up read is not timed.
    readRaw(path);  // warm the page cache
    const double raw = bestSeconds([&] { return readRaw(path); }, &check);
    const double scan = bestSeconds([&] { return scanArchive(folder, path); }, &check);

    out << QStringLiteral("archive: %1 records, %2 MiB\n").arg(kRecords).arg(megabytes, 0, 'f', 1);
    out << QStringLiteral("(a) raw read in %1-byte chunks: %2 ms (%3 MiB/s)\n")
               .arg(TSchedaPassword::Size)
               .arg(raw * 1000, 0, 'f', 2)
               .arg(megabytes / raw, 0, 'f', 0);
    out << QStringLiteral("(b) FilePassword scan, 3 fields decoded: %1 ms (%2 MiB/s)\n")
               .arg(scan * 1000, 0, 'f', 2)
               .arg(megabytes / scan, 0, 'f', 0);
    // Both cases read the same bytes, so the ratio of times is the ratio of speeds. For example,
    // 20 ms raw against 40 ms scanned gives 0.50, exactly the goal.
    out << QStringLiteral("speed(b)/speed(a): %1 (goal: at least 0.5)\n").arg(raw / scan, 0, 'f', 2);
    out << QStringLiteral("(checksum %1)\n").arg(check);
    return 0;
}
