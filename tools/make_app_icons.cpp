// Writes the program's icon into an icon theme folder, one PNG a size:
// make_app_icons <theme folder> <icon name>, giving
// <theme folder>/<N>x<N>/apps/<icon name>.png.
#include "appicon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <theme folder> <icon name>\n", argv[0]);
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int side : applicationIconSides()) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QString file = theme.filePath(folder + QLatin1Char('/') + name + ".png");
        if (!theme.mkpath(folder) || !applicationIconImage(side).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
