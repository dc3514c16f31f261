/*
 * Start-up diagnosis, asked for with the --diagnosi argument. reportAfterFirstPaint attaches a
 * Report to the login window. At the window's first paint the Report writes a few facts about the
 * start to standard output, one line each, then ends the program with exit code 0. Each line is
 * flushed at once, so a reader of the output sees it as soon as it is written.
 */
#include "shell/Diagnosi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
void writeLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// VmRSS is in kB, so dividing by 1024 gives MB: "VmRSS:   51200 kB" becomes "50.0 MB". Without the
// file or the line, "sconosciuta" is shown.
QString residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return QString::number(line.mid(6).simplified().split(' ').front().toDouble() / 1024, 'f', 1)
                       + QStringLiteral(" MB");
    return QStringLiteral("sconosciuta");
}

// Parented to the login, so it is deleted along with that window.
class Report : public QObject
{
public:
    Report(QWidget *login, const QString &translation, const QStringList &fonts)
        : QObject(login), m_translation(translation), m_fonts(fonts)
    {
        login->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Detached at the first paint, so the report is written only once.
            watched->removeEventFilter(this);
            // Deferred to the next turn of the event loop, so the paint can finish first. The
            // Report is the context, so the call is dropped if the Report is destroyed before
            // then.
            QTimer::singleShot(0, this, [this, login = static_cast<QWidget *>(watched)] { write(login); });
        }
        // Returning false lets the paint go on unchanged.
        return false;
    }

private:
    void write(QWidget *login)
    {
        // The first two lines as soon as the login is on screen: what start-up cost.
        writeLine(QStringLiteral("schermata: ") + login->windowTitle().trimmed());
        writeLine(QStringLiteral("memoria residente: ") + residentMemory());
        writeLine(QStringLiteral("piattaforma: ") + QGuiApplication::platformName());
        writeLine(QStringLiteral("traduzione: ")
                  + (m_translation.isEmpty() ? QStringLiteral("nessuna") : m_translation));
        writeLine(QStringLiteral("caratteri della cartella: ")
                  + (m_fonts.isEmpty() ? QStringLiteral("nessuno") : m_fonts.join(QStringLiteral(", "))));
        // Asking for the printers loads the print support.
        writeLine(QStringLiteral("stampanti: ") + QString::number(QPrinterInfo::availablePrinterNames().size()));
        // Ends the event loop once the report is out; the login is never used.
        QCoreApplication::exit(0);
    }

    QString m_translation;
    QStringList m_fonts;
};
}

bool diagnosisRequested(const QStringList &arguments) { return arguments.contains(QStringLiteral("--diagnosi")); }

void reportAfterFirstPaint(QWidget *login, const QString &translation, const QStringList &folderFonts)
{
    // Not kept anywhere: the login owns it as its parent.
    new Report(login, translation, folderFonts);
}
