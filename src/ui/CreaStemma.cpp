// Build step: draws a banner ahead, as the program carries it (Artwork::prebuiltBanner): the
// picture's premultiplied ARGB pixels, row by row, in the file Artwork::bannerResource names.
//   crea_stemma FOLDER WIDTH HEIGHT SUBTITLE
#include "ui/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("crea_stemma FOLDER WIDTH HEIGHT SUBTITLE\n", stderr);
        return 2;
    }
    const int width = args.at(2).toInt();
    const int height = args.at(3).toInt();
    const QString &subtitle = args.at(4);
    const QImage picture =
        Artwork::drawBanner(width, height, subtitle).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString name = Artwork::bannerResource(width, height, subtitle).section(QLatin1Char('/'), -1);
    QDir().mkpath(args.at(1));
    QSaveFile file(QDir(args.at(1)).filePath(name));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes())
               != picture.sizeInBytes()
        || !file.commit()) {
        std::fprintf(stderr, "crea_stemma: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
