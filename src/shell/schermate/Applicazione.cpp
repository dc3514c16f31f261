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
    for (const QString &family : fonts.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFontDatabase::hasFamily(family))
            continue;
        const QDir faces(fonts.filePath(family));
        for (const QString &file : faces.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(faces.filePath(file));
        added.append(family);
    }
    return added;
}
