#include "snapshot.h"

#include "safewrite.h"

#include "ciglwidget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <iterator>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Snapshot)
};

} // namespace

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

const SnapshotFilter snapshotFilters[3] = {
    {"PNG", "png", QT_TRANSLATE_NOOP("MainForm", "PNG image (*.png)")},
    {"JPEG", "jpg", QT_TRANSLATE_NOOP("MainForm", "JPEG image (*.jpg *.jpeg)")},
    {"BMP", "bmp", QT_TRANSLATE_NOOP("MainForm", "BMP image (*.bmp)")},
};

SnapshotTarget snapshotTarget(const QString& givenPath, int chosenFilter)
{
    SnapshotTarget target;
    target.format = snapshotFormatForPath(givenPath);
    if (!target.format.isEmpty()) {
        target.path = givenPath;
        return target;
    }
    const int count = int(std::size(snapshotFilters));
    const SnapshotFilter& filter =
        snapshotFilters[chosenFilter >= 0 && chosenFilter < count ? chosenFilter : 0];
    target.format = filter.format;
    target.path = givenPath + QLatin1Char('.') + QLatin1String(filter.suffix);
    target.suffixAdded = true;
    return target;
}

namespace
{

// Qt's PNG writer takes 0 to 100 for zlib's levels 0 to 9.
constexpr int fastestPngCompression = 11;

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
    // zlib's fastest level: half the time of its default on a large
    // picture, for files about a quarter larger, the same pixels.
    if (format.compare("png", Qt::CaseInsensitive) == 0)
        writer.setCompression(fastestPngCompression);
    if (!writer.write(image))
        return fail(writer.errorString());

    return writeFileSafely(encoded, path, error);
}

QRect snapshotPlacement(QSize imageSize, const QRect& page)
{
    QSize size = imageSize;
    size.scale(page.size(), Qt::KeepAspectRatio);
    return QRect(page.x() + (page.width() - size.width()) / 2,
                 page.y() + (page.height() - size.height()) / 2, size.width(), size.height());
}

namespace
{

bool paintOnPage(const QImage& image, QPagedPaintDevice& page)
{
    QPainter painter;
    if (image.isNull() || !painter.begin(&page))
        return false;
    painter.setViewport(snapshotPlacement(image.size(), painter.viewport()));
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return painter.end();
}

// The printer's own PDF engine writes straight into the file named, with
// no word of a short write, and opens whatever is there, a pipe included:
// the document is made in memory with the printer's page and resolution
// and written as every other file is.
bool printToFile(const QImage& image, const QPrinter& printer, QString* error)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    // A PDF writer has no grey mode of its own; the printer's engine
    // would have printed the picture in greys.
    const QImage shown = printer.colorMode() == QPrinter::GrayScale
                             ? image.convertToFormat(QImage::Format_Grayscale8)
                             : image;
    if (!paintOnPage(shown, pdf)) {
        if (error)
            *error = Text::tr("the page could not be drawn");
        return false;
    }
    buffer.close();
    return writeFileSafely(document, printer.outputFileName(), error);
}

} // namespace

bool printSnapshot(const QImage& image, QPrinter& printer, QString* error)
{
    if (!printer.outputFileName().isEmpty())
        return printToFile(image, printer, error);
    if (paintOnPage(image, printer))
        return true;
    if (error)
        *error = Text::tr("the printer could not be started");
    return false;
}
