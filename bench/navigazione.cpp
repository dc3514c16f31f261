// The record editor's navigation and Save on an archive of 100,000 records against one of 10.
// Each command opens the file, seeks and reads or writes one record, so its time must not grow
// with the archive. The floor is the same single-record read done raw (open, seek, read,
// close). The real editor runs headless with the message boxes recorded; medians of many
// runs are reported, since the machines are shared and noisy.
#include "archives/ArchivioPassword.h"
#include "archives/SchedaPassword.h"
#include "records/CartellaProgramma.h"
#include "records/Messaggi.h"
#include "ui/Modale.h"
#include "shell/OpenURL.h"
#include "shell/Schermate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 301;

void buildArchive(const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(path));
    TSchedaPassword r;
    r.setText(TSchedaPassword::URL, QStringLiteral("https://www.sito.it/accesso"));
    r.setText(TSchedaPassword::Password, QStringLiteral("Pw!segreta"));
    r.setText(TSchedaPassword::Scadenza, QStringLiteral("30/06/2026"));
    r.setText(TSchedaPassword::Note, QString(3000, QChar(u'n')));
    for (int i = 0; i < records; ++i) {
        r.setText(TSchedaPassword::Titolo, QStringLiteral("Sito numero %1").arg(i + 1));
        r.setText(TSchedaPassword::Utente, QStringLiteral("utente.%1").arg(i + 1));
        r.setText(TSchedaPassword::Intestatario, QStringLiteral("Intestatario %1").arg(i + 1));
        if (file.write(r.data(), TSchedaPassword::Size) != TSchedaPassword::Size)
            qFatal("cannot write %s", qPrintable(path));
    }
}

double medianMicros(const std::function<void()> &prepare, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e3);
        MessageRecorder::shown().clear();
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void readRaw(const QString &path, qint64 index)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(path));
    char buffer[TSchedaPassword::Size];
    file.seek(index * TSchedaPassword::Size);
    if (file.read(buffer, TSchedaPassword::Size) != TSchedaPassword::Size)
        qFatal("short read");
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir dir;
    setProgramFolder(dir.path());
    MessageRecorder::start();
    ModalSeam::start();
    OpenSeam::start();
    const QString small = programFolder() + QStringLiteral("Dieci.vlt");
    const QString large = programFolder() + QStringLiteral("Centomila.vlt");
    out << "Building the archives (10 and 100,000 records)..." << Qt::endl;
    buildArchive(small, 10);
    buildArchive(large, 100000);

    Schermate set;
    TfrmArchivioPassword *editor = set.frmArchivioPassword;
    editor->show();

    struct Command
    {
        const char *name;
        std::function<QString(qint64 count)> position;  // lblPosizione before the command
        void (TfrmArchivioPassword::*slot)();
        std::function<qint64(qint64 count)> rawIndex;   // the record the floor reads
    };
    const std::vector<Command> commands = {
        {"Primo", [](qint64) { return QStringLiteral("5"); }, &TfrmArchivioPassword::cmdPrimoClick,
         [](qint64) { return 0; }},
        {"Ultimo", [](qint64) { return QStringLiteral("5"); }, &TfrmArchivioPassword::cmdUltimoClick,
         [](qint64 n) { return n - 1; }},
        {"Avanti", [](qint64 n) { return QString::number(n / 2); }, &TfrmArchivioPassword::cmdAvantiClick,
         [](qint64 n) { return n / 2; }},
        {"Indietro", [](qint64 n) { return QString::number(n / 2); }, &TfrmArchivioPassword::cmdIndietroClick,
         [](qint64 n) { return n / 2 - 2; }},
        {"Salva (riscrive)", [](qint64 n) { return QString::number(n / 2); }, &TfrmArchivioPassword::cmdSalvaClick,
         [](qint64 n) { return n / 2 - 1; }},
        {"Salva (accoda)", [](qint64) { return QString(); }, &TfrmArchivioPassword::cmdSalvaClick,
         [](qint64 n) { return n - 1; }},
    };

    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("command"), -18)
               .arg(QStringLiteral("10 rec us"), 10)
               .arg(QStringLiteral("100k rec us"), 12)
               .arg(QStringLiteral("100k/10"), 8)
               .arg(QStringLiteral("raw 100k us"), 12)
               .arg(QStringLiteral("100k/raw"), 9);
    for (const Command &c : commands) {
        double micros[2];
        double raw = 0;
        int which = 0;
        for (const QString &path : {small, large}) {
            editor->lblFile->setText(path);
            const qint64 count = QFile(path).size() / TSchedaPassword::Size;
            editor->cmdPrimoClick();  // a record with every required field on screen
            micros[which] = medianMicros([&] { editor->lblPosizione->setText(c.position(count)); },
                                         [&] { (editor->*c.slot)(); });
            if (path == large)
                raw = medianMicros([] {}, [&] { readRaw(path, c.rawIndex(count)); });
            ++which;
        }
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QString::fromLatin1(c.name), -18)
                   .arg(micros[0], 10, 'f', 1)
                   .arg(micros[1], 12, 'f', 1)
                   .arg(micros[1] / micros[0], 8, 'f', 2)
                   .arg(raw, 12, 'f', 1)
                   .arg(micros[1] / raw, 9, 'f', 1);
    }
    out.flush();
    MessageRecorder::stop();
    ModalSeam::stop();
    OpenSeam::stop();
    return 0;
}
