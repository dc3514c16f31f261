// Import of a 10,000-row KeePassXC export into a new archive (the file read, parsed, checked
// and written whole, on the disk) against writing the same records, already made, with the
// record writer alone, in the same run.
#include "archives/Importazione.h"
#include "archives/SchedaPassword.h"
#include "records/CartellaProgramma.h"
#include "records/FileIntero.h"

#include "Misure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
using Misure::ms;
constexpr int kRows = 10000;
constexpr int kRuns = 7;

QByteArray keepassExport()
{
    QByteArray csv("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
                   "\"Last Modified\",\"Created\"\n");
    for (int i = 0; i < kRows; ++i)
        csv += QStringLiteral("\"Root/Gruppo %1\",\"Sito n. %2, è \"\"bello\"\"\",\"utente%2@example.com\","
                              "\"Pw-%2-x€!\",\"https://sito%2.example.it/accesso\",\"Prima riga della nota %2\n"
                              "seconda riga\",\"\",\"0\",\"2024-02-01T10:00:00Z\",\"2023-05-17T12:00:00Z\"\n")
                   .arg(i % 20)
                   .arg(i)
                   .toUtf8();
    return csv;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/importa-XXXXXX"));  // on the disk, not in memory
    setProgramFolder(dir.path());
    const QString csvPath = programFolder() + QStringLiteral("export.csv");
    {
        QFile csv(csvPath);
        csv.open(QIODevice::WriteOnly);
        csv.write(keepassExport());
    }
    const std::vector<VoceImportata> logins = leggiCsv(readChosenFile(csvPath, 1 << 30).bytes).voci;
    std::vector<TSchedaPassword> records;
    for (const VoceImportata &login : logins)
        records.push_back(schedaImportata(login));

    QTextStream out(stdout);
    std::vector<double> writer, import;
    for (int run = 0; run < kRuns; ++run) {
        const QString plain = programFolder() + QStringLiteral("Scrittore.vlt");
        writer.push_back(ms([&] {
            FilePassword file(plain);
            file.open();
            for (const TSchedaPassword &record : records)
                file.write(record);
            file.close();
        }));
        const QString imported = programFolder() + QStringLiteral("Importate.vlt");
        import.push_back(ms([&] {
            const Importazione read = leggiCsv(readChosenFile(csvPath, 1 << 30).bytes);
        scriviArchivioImportato(imported, read.voci);
    }));
    if (QFile(plain).size() != QFile(imported).size())
        qFatal("the two archives differ in size");
    QFile::remove(plain);
    QFile::remove(imported);
}
const double w = Misure::median(writer), i = Misure::median(import);
out << kRows << " rows, " << records.size() * TSchedaPassword::Size / 1e6 << " MB of records, medians of " << kRuns
    << " runs\n";
out << "record writer alone     " << w << " ms\n";
out << "import (read, check, write, on the disk) " << i << " ms (" << i / w << " x the writer)\n";
return 0;
}
