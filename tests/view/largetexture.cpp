#include "largetexture.h"

#include "testfiles.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>

bool writeLargeTexture(const QString& path, int side)
{
    const QImage shipped(QDir(sourceDir()).filePath(QStringLiteral("data/Texture.png")));
    if (shipped.isNull())
        return false;
    // RGB888 keeps the PNG without alpha; Qt reads it back at four bytes a pixel.
    const QImage large = shipped.convertToFormat(QImage::Format_RGB888)
                             .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImageWriter writer(path, "png");
    return writer.write(large);
}
