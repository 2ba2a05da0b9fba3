#include "snapshot.h"

#include "ciglwidget.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

QImage grabSnapshot(CIGLWidget* view)
{
    return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

QByteArray snapshotFormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    return {};
}

namespace
{

// QSaveFile reports a short write (a full disk) only to the write itself and
// would still commit the truncated file, so every byte is checked here.
bool writeWhole(QSaveFile& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Asked for the effective user, as the open is: access() and QFileInfo
// answer for the real one, which differs in a program that changed its user.
bool mayWrite(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// Where no file can be made beside the snapshot there is no room for the
// temporary file, but the existing snapshot may still be written in place;
// that is the one case where losing the protection beats failing. A link is
// judged by the file it points to, as that is the file replaced.
bool onlyTheFileIsWritable(const QString& path)
{
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.canonicalFilePath()
                                             : named.absoluteFilePath());
    return target.isFile() && mayWrite(target.filePath()) && !mayWrite(target.absolutePath());
}

} // namespace

bool writeSnapshot(const QImage& image, const QString& path, const QByteArray& format,
                   QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return fail(writer.errorString());

    QSaveFile file(path);
    file.setDirectWriteFallback(onlyTheFileIsWritable(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!writeWhole(file, encoded)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QRect snapshotPlacement(QSize imageSize, const QRect& page)
{
    QSize size = imageSize;
    size.scale(page.size(), Qt::KeepAspectRatio);
    return QRect(page.x() + (page.width() - size.width()) / 2,
                 page.y() + (page.height() - size.height()) / 2, size.width(), size.height());
}

bool printSnapshot(const QImage& image, QPrinter& printer)
{
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer))
        return false;
    painter.setViewport(snapshotPlacement(image.size(), painter.viewport()));
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return painter.end();
}
