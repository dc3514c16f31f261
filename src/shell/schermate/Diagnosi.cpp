/*
 * Prints a one-shot diagnostic report when the program is started with --diagnosi.
 * diagnosisRequested spots the switch, and reportAfterFirstPaint waits for the login's first
 * paint. It then writes the report line by line to standard output and ends the event loop with
 * code 0. processStatusMB reads one key of /proc/self/status and turns its kB figure into MB, or
 * -1 when it cannot; residentMemory formats that for the report. The printer and strength lines
 * touch the print support and the estimate library, so loading them happens inside the report.
 */
#include "shell/schermate/Diagnosi.h"

#include "archives/PasswordGenerator.h"
#include "system/System.h"
#include "ui/ScreenBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QWidget>
#include <cstdio>

namespace {
QString strengthEstimate()
{
    // Any std::exception from the estimate becomes "non disponibile", so a missing library costs
    // one line and the rest of the report is still written.
    try {
        return QStringLiteral("disponibile (\"prova\": %1)").arg(estimateStrength(QStringLiteral("prova")).parola);
    } catch (const std::exception &) {
        return QStringLiteral("non disponibile");
    }
}

void writeLine(const QString &line)
{
    // Each line is flushed at once, so it reaches a pipe or file before exit(0) ends the loop.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString residentMemory()
{
    const double mb = processStatusMB("VmRSS");
    // A negative value means the status line could not be read. Otherwise one decimal is kept:
    // 51234 kB gives 50.03, shown as "50.0 MB".
    return mb < 0 ? QStringLiteral("sconosciuta") : QString::number(mb, 'f', 1) + QStringLiteral(" MB");
}
}

double processStatusMB(const char *key)
{
    // A /proc file reports size 0, so it is read whole.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon is part of the prefix, so "VmRSS" cannot match a longer key that merely starts
    // with the same letters.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').front().toDouble() / 1024;
    // The file was read but has no such key.
    return -1;
}

bool diagnosisRequested(const QStringList &arguments) { return arguments.contains(QStringLiteral("--diagnosi")); }

void reportAfterFirstPaint(QWidget *login, const QString &translation, const QStringList &folderFonts,
                           const QStringList &notOwnerOnly)
{
    // The strings are captured by value, so the report does not need the caller's lists to live
    // until the paint.
    whenFirstPainted(login, [login, translation, folderFonts, notOwnerOnly] {
        // The first two lines as soon as the login is on screen: what start-up cost.
        writeLine(QStringLiteral("schermata: ") + login->windowTitle().trimmed());
        writeLine(QStringLiteral("memoria residente: ") + residentMemory());
        writeLine(QStringLiteral("piattaforma: ") + QGuiApplication::platformName());
        writeLine(QStringLiteral("traduzione: ") + (translation.isEmpty() ? QStringLiteral("nessuna") : translation));
        writeLine(QStringLiteral("caratteri della cartella: ")
                  + (folderFonts.isEmpty() ? QStringLiteral("nessuno") : folderFonts.join(QStringLiteral(", "))));
        // Asking for the printers loads the print support.
        writeLine(QStringLiteral("stampanti: ") + QString::number(QPrinterInfo::availablePrinterNames().size()));
        // Rating a password loads the library of the estimate.
        writeLine(QStringLiteral("stima della robustezza: ") + strengthEstimate());
        writeLine(QStringLiteral("copie della memoria su disco: ")
                  + (System::memoryDumpsForbidden() ? QStringLiteral("escluse") : QStringLiteral("possibili")));
        writeLine(QStringLiteral("file del programma: ")
                  + (notOwnerOnly.isEmpty() ? QStringLiteral("riservati al proprietario")
                                            : QStringLiteral("non riservati al proprietario: ")
                                                  + notOwnerOnly.join(QStringLiteral("; "))));
        // Ends the event loop with code 0 once every line is out, so main goes on as after any
        // other end.
        QCoreApplication::exit(0);
    });
}
