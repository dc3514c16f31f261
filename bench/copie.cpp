// The daily copy on an archive of 100,000 records (about 1.3 GB): the first Save of a day
// (the whole file copied, put on the disk, then the record written) against `cp` of the same
// file in the same run, and a later Save of that day against a Save where no copy is due.
#include "archives/SchedaPassword.h"
#include "folder/RecordCursor.h"
#include "folder/ProgramFolder.h"
#include "text/Date.h"

#include "Misure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
using Misure::ms;
constexpr int kRecords = 100000;
constexpr int kRuns = 5;

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/copie-XXXXXX"));  // on the disk, not in memory
    ProgramFolder folder(dir.path());
    const QString path = folder.file(QStringLiteral("Centomila.vlt"));
    QTextStream out(stdout);
    out << "Building the archive (" << kRecords << " records)..." << Qt::endl;
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        TSchedaPassword r;
        r.setText(TSchedaPassword::Note, QString(3000, u'n'));
        for (int i = 0; i < kRecords; ++i) {
            r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito %1").arg(i));
            file.write(r.data(), TSchedaPassword::Size);
        }
    }
    // NOLINTNEXTLINE(performance-no-automatic-move): a captured variable is never moved from on return
    RecordCursor cursor(
        folder, [&path] { return path; }, TSchedaPassword::Size);
    TSchedaPassword changed;
    changed.setText(TSchedaPassword::Titolo, QStringLiteral("cambiato"));
    const QByteArray record(changed.data(), TSchedaPassword::Size);
    cursor.moveTo(kRecords / 2);

    std::vector<double> cp, first, later, none;
    for (int run = 0; run < kRuns; ++run) {
        const QString copy = folder.file(QStringLiteral("cp.vlt"));
        cp.push_back(ms([&] {
            QProcess::execute(QStringLiteral("cp"), {path, copy});
            QProcess::execute(QStringLiteral("sync"), {copy});  // cp's copy on the disk too
        }));
        QFile::remove(copy);
        setToday(QDate(2026, 12, 1).addDays(run));
        first.push_back(ms([&] { cursor.save(record); }));
        later.push_back(ms([&] { cursor.save(record); }));
        QDir(folder.copies().folder()).removeRecursively();
        setToday(QDate(2026, 12, 1).addDays(run));
        QFile(folder.file(QStringLiteral("Copie_di_sicurezza"))).open(QIODevice::WriteOnly);  // copies off
        none.push_back(ms([&] { cursor.save(record); }));
        QFile::remove(folder.file(QStringLiteral("Copie_di_sicurezza")));
        folder.copies().takeFailures();
    }
    const double c = Misure::median(cp);
    out << "archive " << QFile(path).size() / 1e9 << " GB, medians of " << kRuns << " runs\n";
    out << "cp + sync of the archive          " << c << " ms\n";
    out << "first Save of the day (copy)      " << Misure::median(first) << " ms (" << Misure::median(first) / c
        << " x cp)\n";
    out << "later Save of the day             " << Misure::median(later) << " ms\n";
    out << "Save with no copy at all          " << Misure::median(none) << " ms\n";
    return 0;
}
