#include "shell/schermate/Applicazione.h"

#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Applicazione::Applicazione(int &argc, char **argv) : QApplication(argc, argv) {}

QString installItalian(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QApplication::installTranslator(translator);
    return translator->filePath();
}

QStringList installFolderFonts()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    QStringList added;
    // The system's own families by name: asking for each one through hasFamily would have the
    // system's font configuration resolve it as an alias, which costs more than the rest of
    // the start-up's text, and takes a stand-in for the family itself.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : fonts.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (installed.contains(family, Qt::CaseInsensitive))
            continue;
        const QDir faces(fonts.filePath(family));
        for (const QString &file : faces.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(faces.filePath(file));
        added.append(family);
    }
    return added;
}
