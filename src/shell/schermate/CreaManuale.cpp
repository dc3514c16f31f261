// Build step: writes the PDF manual "Guida.pdf" from the program's help topics, so the manual and
// the help windows always tell the same: the first access up front, then the main topic and the
// topic of every window that has a help of its own.
#include "archives/PasswordGenerator.h"
#include "shell/CredentialsFile.h"
#include "shell/SettingsFile.h"
#include "ui/Guida.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {
QString escaped(const QString &text) { return text.toHtmlEscaped(); }

QString firstAccessNote()
{
    return QStringLiteral("<p style=\"background-color:#FFF4C8; padding:6pt;\"><b>Primo accesso.</b> La password "
                          "iniziale è <b>%1</b>: digitarla nella finestra di accesso e cambiarla subito con il "
                          "pulsante \"Cambia password\".</p>")
        .arg(escaped(QString::fromUtf16(kFirstAccessPassword).toLower()));
}

QString manualHtml()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans'; font-size:11pt;\">"
                                  "<h1 style=\"color:#1E4E8C;\">Chiavaro</h1>"
                                  "<p style=\"color:#555555;\">Guida all'utilizzo del software</p>")
                   + firstAccessNote();
    for (const Guida::Topic &topic :
         Guida::manualTopics({SettingsFile::kDefaultLockMinutes, kShortestGenerated, kLongestGenerated})) {
        html += QStringLiteral("<h2 style=\"color:#DC143C;\">%1</h2>").arg(escaped(topic.title));
        for (const QString &paragraph : topic.paragraphs)
            html +=
                QStringLiteral("<p style=\"margin-bottom:8pt; text-align:justify;\">%1</p>").arg(escaped(paragraph));
    }
    return html + QStringLiteral("</body></html>");
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: crea_manuale FILE\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Chiavaro - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Chiavaro"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // QTextDocument::print lays its own 2 cm margins inside the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);

    QTextDocument document;
    document.setHtml(manualHtml());
    document.print(&writer);
    return 0;
}
