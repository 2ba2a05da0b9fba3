// The program's icon: drawn as a ring on a disc at every size, and the one
// the running viewer gives its window (what a task bar shows) and its About
// box.
#include "appicon.h"
#include "keptpictures.h"
#include "outsidetool.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTest>

namespace
{

bool isRingColour(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > qGreen(pixel) + 40 &&
           qRed(pixel) > qBlue(pixel) + 40;
}

bool isDiscColour(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) < 40 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

double shareOf(const QImage& image, bool (*wanted)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return double(count) / (image.width() * image.height());
}

// The icons a window carries for the window manager: xprop's reading of its
// _NET_WM_ICON, width and height then that many ARGB pixels, for each.
QList<QImage> windowIcons(const QString& display, WindowId window, QString* failure)
{
    const ToolRun xprop = runOutsideTool(
        QStringLiteral("xprop"),
        {QStringLiteral("-display"), display, QStringLiteral("-id"), QString::number(window),
         // Enough bytes shown for every size up to 256 pixels, then the
         // property read as 32-bit numbers.
         QStringLiteral("-len"), QStringLiteral("2000000"), QStringLiteral("-notype"),
         QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
    if (!xprop.succeeded()) {
        *failure = xprop.report;
        return {};
    }
    const QString text = QString::fromLatin1(xprop.output);
    const QStringList numbers =
        text.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QImage> icons;
    qsizetype at = 0;
    while (at + 2 <= numbers.size()) {
        const int width = numbers[at].trimmed().toInt();
        const int height = numbers[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > numbers.size()) {
            *failure = QStringLiteral("a broken icon of %1 x %2 in: ").arg(width).arg(height) +
                       text.left(200);
            return {};
        }
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, numbers[at++].trimmed().toUInt());
        icons << icon;
    }
    if (icons.isEmpty())
        *failure = QStringLiteral("no icon: ") + text.left(200);
    return icons;
}

// Whether shot shows icon somewhere, every fully opaque pixel of it as it
// is: its other pixels blend with whatever it is drawn on.
bool showsIcon(const QImage& shot, const QImage& icon)
{
    QList<QPoint> opaque;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255)
                opaque << QPoint(x, y);
    for (int top = 0; top + icon.height() <= shot.height(); ++top) {
        for (int left = 0; left + icon.width() <= shot.width(); ++left) {
            const QPoint at(left, top);
            const bool all = std::all_of(opaque.begin(), opaque.end(), [&](QPoint p) {
                return (shot.pixel(at + p) & 0xffffff) == (icon.pixel(p) & 0xffffff);
            });
            if (all)
                return true;
        }
    }
    return false;
}

} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnAsARingOnADisc_data();
    void drawnAsARingOnADisc();
    void iconHasEverySizeDrawnForIt();
    void windowCarriesTheIcon();
    void windowClassIsTheDesktopEntrys();
    void aboutBoxShowsTheIcon();

private:
    TestDisplay display;
};

void TestAppIcon::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

void TestAppIcon::drawnAsARingOnADisc_data()
{
    QTest::addColumn<int>("side");
    for (int side : applicationIconSides())
        QTest::addRow("%d", side) << side;
}

void TestAppIcon::drawnAsARingOnADisc()
{
    QFETCH(int, side);
    const QImage icon = applicationIconImage(side);
    const KeptPicture kept = keepImage(icon, QStringLiteral("appicon-%1.png").arg(side));
    QCOMPARE(icon.size(), QSize(side, side));
    // Round: nothing in the corners.
    for (QPoint corner :
         {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    // The ring's hole shows the disc at the centre; ring and disc each take
    // a good part of the picture.
    QVERIFY(isDiscColour(icon.pixel(side / 2, side / 2)));
    QVERIFY2(shareOf(icon, isRingColour) > 0.2,
             qPrintable(QString::number(shareOf(icon, isRingColour))));
    QVERIFY2(shareOf(icon, isDiscColour) > 0.2,
             qPrintable(QString::number(shareOf(icon, isDiscColour))));
    // Clear of the edges: the ring stays inside the disc.
    for (int i = 0; i < side; ++i)
        for (QPoint edge : {QPoint(i, 0), QPoint(0, i), QPoint(i, side - 1), QPoint(side - 1, i)})
            QVERIFY(!isRingColour(icon.pixel(edge)));
}

// Each size is the picture drawn for it, not another scaled.
void TestAppIcon::iconHasEverySizeDrawnForIt()
{
    const QIcon icon = applicationIcon();
    for (int side : applicationIconSides()) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(image.convertToFormat(QImage::Format_ARGB32) == applicationIconImage(side));
    }
}

void TestAppIcon::windowCarriesTheIcon()
{
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    QString failure;
    const QList<QImage> icons =
        windowIcons(display.desktop.displayName(), session.window(), &failure);
    QVERIFY2(!icons.isEmpty(), qPrintable(failure));
    QList<int> sides;
    for (const QImage& icon : icons) {
        const KeptPicture kept =
            keepImage(icon, QStringLiteral("window-icon-%1.png").arg(icon.width()));
        QVERIFY2(icon == applicationIconImage(icon.width()), qPrintable(kept.path()));
        sides << icon.width();
    }
    // Small ones for a task bar, large ones for a window switcher.
    QVERIFY2(sides.contains(16) && sides.contains(256),
             qPrintable(QStringLiteral("sizes %1").arg(sides.size())));
}

// Task bars on X find the menu entry, and so the icon and the name, of a
// window by its class.
void TestAppIcon::windowClassIsTheDesktopEntrys()
{
    QFile entry(QDir(sourceDir()).filePath(QStringLiteral("desktop/org.sarvell.Sarvell.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray prefix("StartupWMClass=");
    QByteArray wmClass;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith(prefix))
            wmClass = line.mid(prefix.size());
    QVERIFY2(!wmClass.isEmpty(), "the desktop entry names no window class");

    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const ToolRun xprop = runOutsideTool(QStringLiteral("xprop"),
                                         {QStringLiteral("-display"), display.desktop.displayName(),
                                          QStringLiteral("-id"), QString::number(session.window()),
                                          QStringLiteral("WM_CLASS")});
    QVERIFY2(xprop.succeeded(), qPrintable(xprop.report));
    // WM_CLASS(STRING) = "instance", "class"
    QVERIFY2(xprop.output.trimmed().endsWith(", \"" + wmClass + '"'), qPrintable(xprop.report));
}

void TestAppIcon::aboutBoxShowsTheIcon()
{
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    QVERIFY(display.desktop.key(QStringLiteral("alt+h")));
    QVERIFY2(session.waitForOtherWindow(), "the Help menu does not open");
    QVERIFY(display.desktop.key(QStringLiteral("a")));
    const WindowId box = session.waitForOtherWindow(QStringLiteral("About Sarvell"));
    QVERIFY2(box, "no About box");
    // The box is mapped before it is painted.
    QImage shot;
    const QImage icon = applicationIconImage(64);
    for (int attempt = 0; attempt < 50 && !showsIcon(shot, icon); ++attempt) {
        QTest::qWait(100);
        shot = display.desktop.screenshot(box);
    }
    const KeptPicture kept = keepImage(shot, QStringLiteral("about-box.png"));
    QVERIFY2(showsIcon(shot, icon), "the About box does not show the program's 64-pixel icon");
    QVERIFY(session.dismiss(box));
}

int main(int argc, char** argv)
{
    // The icon's pixmaps need an application; the viewers started are on
    // the test's own display, the test shows no window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestAppIcon test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_appicon.moc"
