// Import of a 10,000-row KeePassXC export into a new archive (the file read, parsed, checked
// and written whole, on the disk) against writing the same records, already made, whole and on
// the disk through the record file layer, in the same run. Then the memory a 100 MB export takes while it is read,
// for two shapes of export: long rows (KeePassXC, with notes) and short ones (Chrome), where the
// logins are many for their bytes.
#include "archives/Importazione.h"
#include "archives/SchedaPassword.h"
#include "contacts/ImportazioneContatti.h"
#include "contacts/SchedaContatto.h"
#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/FileRecord.h"

#include "Misure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <climits>

namespace {
using Misure::ms;
constexpr int kRows = 10000;
constexpr int kRuns = 7;
constexpr qint64 kBigFile = qint64{100} * 1000 * 1000;  // under the 100 MB (MiB) the screen takes

QByteArray keepassRow(int i)
{
    return QStringLiteral("\"Root/Gruppo %1\",\"Sito n. %2, è \"\"bello\"\"\",\"utente%2@example.com\","
                          "\"Pw-%2-x€!\",\"https://sito%2.example.it/accesso\",\"Prima riga della nota %2\n"
                          "seconda riga\",\"\",\"0\",\"2024-02-01T10:00:00Z\",\"2023-05-17T12:00:00Z\"\n")
        .arg(i % 20)
        .arg(i)
        .toUtf8();
}
const QByteArray kKeepassHeader("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
                                "\"Last Modified\",\"Created\"\n");

QByteArray chromeRow(int i) { return QStringLiteral("s%1,https://s%1.it/,u%1,p%1è\n").arg(i).toUtf8(); }
const QByteArray kChromeHeader("name,url,username,password\n");

// An export of rows up to about the given size, or of the given number of rows, written to
// path; the logins in it.
int writeExport(const QString &path, const QByteArray &header, QByteArray (*row)(int), qint64 size, int most = INT_MAX)
{
    QFile csv(path);
    if (!csv.open(QIODevice::WriteOnly) || csv.write(header) != header.size())
        qFatal("cannot write %s", qPrintable(path));
    int rows = 0;
    for (qint64 written = header.size(); written < size && rows < most; ++rows) {
        const QByteArray line = row(rows);
        if (csv.write(line) != line.size())
            qFatal("cannot write %s", qPrintable(path));
        written += line.size();
    }
    return rows;
}

Importazione read(const QString &path);

// A card as phones and Google Contacts export it: folded lines, several numbers, accents.
QByteArray vcard(int i)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Rossi %1;Mario;;;\r\nFN:Mario Rossi %1\r\n"
                          "ORG:Studio Rossi & C.\r\nTITLE:Commercialista\r\n"
                          "TEL;TYPE=CELL:+39 333 %1\r\nTEL;TYPE=WORK:06 5550 %1\r\nTEL;TYPE=HOME:06 4440 %1\r\n"
                          "EMAIL;TYPE=INTERNET:mario.rossi%1@example.it\r\n"
                          "ADR;TYPE=HOME:;;Via della Conciliazione %1;Roma;RM;00193;Italia\r\n"
                          "NOTE:Cliente dal 2019\\, città di Roma. Una nota abbastanza lunga da essere ripiegata "
                          "su\r\n  due righe come fanno i telefoni.\r\nEND:VCARD\r\n")
        .arg(i)
        .toUtf8();
}

ImportazioneContatti readContacts(const QString &path)
{
    ChosenFileReader file(path, 1 << 30);
    ImportazioneContatti import = leggiContatti(file);
    if (file.error() != 0)
        qFatal("cannot read %s", qPrintable(path));
    return import;
}

// A 5,000-contact vCard file imported into an empty contacts book (read, checked, appended one
// record at a time as the screen does) against appending the same records, already made,
// through the record layer alone.
void contactsImport(ProgramFolder &folder, QTextStream &out)
{
    constexpr int kContacts = 5000;
    const QString vcfPath = folder.file(QStringLiteral("contatti.vcf"));
    QFile vcf(vcfPath);
    if (!vcf.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(vcfPath));
    for (int i = 0; i < kContacts; ++i)
        vcf.write(vcard(i));
    vcf.close();
    const ImportazioneContatti read = readContacts(vcfPath);
    if (read.voci.size() != kContacts)
        qFatal("%zu contacts read instead of %d", read.voci.size(), kContacts);
    std::vector<TSchedaContatto> records;
    for (const ContattoImportato &contact : read.voci)
        records.push_back(schedaContattoImportata(contact));
    std::vector<double> writer, import;
    const QString book = folder.contactsFile();
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(book);
        writer.push_back(ms([&] {
            const auto file = folder.records(book, TSchedaContatto::Size);
            file->open();
            for (const TSchedaContatto &record : records) {
                file->seek(file->count());
                file->write(record.data());
            }
        }));
        QFile::remove(book);
        import.push_back(ms([&] {
            ContattiAccodati added;
        accodaContatti(folder, book, readContacts(vcfPath).voci, true, added);
        if (added.scritti != kContacts)
            qFatal("%lld contacts added instead of %d", added.scritti, kContacts);
    }));
}
QFile::remove(book);
const double w = Misure::median(writer), i = Misure::median(import);
out << "\n" << kContacts << " contacts from a vCard file, medians of " << kRuns << " runs\n";
out << "contacts-book writer alone " << w << " ms\n";
out << "import (read, check, append, on the disk) " << i << " ms (" << i / w << " x the writer; goal: at most 1.5)\n";
}

// The memory that reading a 100 MB export of one shape takes, in a process that did nothing
// else before.
int measureMemory(const ProgramFolder &folder, const QString &shapeName)
{
    struct Shape
    {
        const char *name;
        const QByteArray &header;
        QByteArray (*row)(int);
    };
    const Shape shape = shapeName == QLatin1String("keepass")
                            ? Shape{"KeePassXC, long rows", kKeepassHeader, keepassRow}
                            : Shape{"Chrome, short rows", kChromeHeader, chromeRow};
    QTextStream out(stdout);
    const QString bigPath = folder.file(QStringLiteral("grande.csv"));
    const int rows = writeExport(bigPath, shape.header, shape.row, kBigFile);
    const double size = QFile(bigPath).size() / 1e6;
    qint64 check = 0;
    const double raw = Misure::rawReadMs(bigPath, &check);
    const double before = Misure::statusMB("VmRSS");
    if (!Misure::resetPeak())
        qFatal("the kernel does not let the peak be measured again");
    std::size_t got = 0;
    const double took = ms([&] { got = read(bigPath).voci.size(); });
    const double peak = Misure::statusMB("VmHWM");
    if (got != std::size_t(rows))
        qFatal("%zu logins read instead of %d", got, rows);
    out << "\n" << shape.name << ": " << size << " MB, " << rows << " logins\n";
    out << "read in " << took << " ms (raw read of the file " << raw << " ms)\n";
    out << "peak memory " << peak << " MB (" << peak / size << " x the file; " << before << " MB before the reading)\n";
    QFile::remove(bigPath);
    return 0;
}

Importazione read(const QString &path)
{
    ChosenFileReader file(path, 1 << 30);
    Importazione import = leggiCsv(file);
    if (file.error() != 0)
        qFatal("cannot read %s", qPrintable(path));
    return import;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/importa-XXXXXX"));  // on the disk, not in memory
    ProgramFolder folder(dir.path());
    if (argc == 3 && qstrcmp(argv[1], "memoria") == 0)
        return measureMemory(folder, QString::fromUtf8(argv[2]));
    const QString csvPath = folder.file(QStringLiteral("export.csv"));
    writeExport(csvPath, kKeepassHeader, keepassRow, kBigFile, kRows);
    const std::vector<VoceImportata> logins = read(csvPath).voci;
    if (logins.size() != kRows)
        qFatal("%zu logins read instead of %d", logins.size(), kRows);
    std::vector<TSchedaPassword> records;
    records.reserve(logins.size());
    for (const VoceImportata &login : logins)
        records.push_back(schedaImportata(login));

    QTextStream out(stdout);
    std::vector<double> writer, import, reading;
    for (int run = 0; run < kRuns; ++run) {
        const QString plain = folder.file(QStringLiteral("Scrittore.vlt"));
        // The floor: the same records, already made, written whole by the record file layer.
        writer.push_back(ms([&] {
            folder.records(plain, TSchedaPassword::Size)->writeWhole([&](const FileRecord::PutRecord &put) {
                return std::all_of(records.begin(), records.end(),
                                   [&put](const TSchedaPassword &record) { return put(record.data()); });
            });
        }));
        const QString imported = folder.file(QStringLiteral("Importate.vlt"));
        const auto importOnce = [&] { scriviArchivioImportato(folder, imported, read(csvPath).voci, true); };
        import.push_back(ms(importOnce));
        reading.push_back(ms([&] { read(csvPath); }));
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
    out << "of which the reading alone " << Misure::median(reading) << " ms\n";
    contactsImport(folder, out);
    // Each shape in a process of its own, so that its peak is its own.
    out.flush();
    for (const char *shape : {"keepass", "chrome"})
        QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("memoria"), QString::fromUtf8(shape)});
    return 0;
}
