// The view options against the pictures they draw: sarvell --snapshot with
// each option's values, with no display, and the window started with the
// same command line.
#include "ciglwidget.h"
#include "gltffixtures.h"
#include "commandline.h"
#include "keptpictures.h"
#include "mainform.h"
#include "nodisplayrun.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewoptions.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <string_view>

namespace
{

const QColor startCyan(0, 255, 255);

QString boxModel()
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/obj/box.obj"));
}

QString rockModel()
{
    return outsideModelsDir() + QStringLiteral("/fels.3ds");
}

// Its head and beak tell its sides apart.
QString duckModel()
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/dae/duck.dae"));
}

// An STL made y up: a post 4 tall on a foot 3 wide and 0.5 thick, as
// ASCII STL (its normals left for the reader to make).
QByteArray postOnAFoot()
{
    QByteArray stl = "solid post\n";
    const auto box = [&stl](float x0, float x1, float y0, float y1, float z0, float z1) {
        const auto corner = [&](int i) {
            return QByteArray::number(i & 1 ? x1 : x0) + ' ' + QByteArray::number(i & 2 ? y1 : y0) +
                   ' ' + QByteArray::number(i & 4 ? z1 : z0);
        };
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : quads)
            for (const std::array<int, 3>& t : {std::array{q[0], q[1], q[2]}, std::array{q[0], q[2], q[3]}}) {
                stl += " facet normal 0 0 0\n  outer loop\n";
                for (int i : t)
                    stl += "   vertex " + corner(i) + '\n';
                stl += "  endloop\n endfacet\n";
            }
    };
    box(-0.5f, 0.5f, 0.0f, 4.0f, -0.5f, 0.5f);
    box(-1.5f, 1.5f, 0.0f, 0.5f, -1.5f, 1.5f);
    return stl + "endsolid post\n";
}

// The rows and columns a silhouette covers, and how wide it is in its top
// and bottom rows.
struct Extent {
    int width = 0;
    int height = 0;
    int topWidth = 0;
    int bottomWidth = 0;
};

Extent extentOf(const QImage& mask)
{
    int top = mask.height(), bottom = -1, left = mask.width(), right = -1;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y)) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    Extent extent;
    if (bottom < 0)
        return extent;
    extent.width = right - left + 1;
    extent.height = bottom - top + 1;
    for (int x = 0; x < mask.width(); ++x) {
        extent.topWidth += qGray(mask.pixel(x, top)) != 0;
        extent.bottomWidth += qGray(mask.pixel(x, bottom)) != 0;
    }
    return extent;
}

// The middle of what image shows other than background.
QPointF middleOf(const QImage& image, QColor background)
{
    double x = 0, y = 0;
    int count = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixelColor(column, row) != background) {
                x += column;
                y += row;
                ++count;
            }
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

QString tagged(const char* prefix)
{
    return QLatin1String(prefix) + QLatin1Char('-') +
           QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9.]+"), "-");
}

// The snapshot of arguments (and the start-up files), or a null image.
QImage snapshot(const QStringList& arguments)
{
    const TestFolder dir({textureFile, modelFile});
    if (!dir.isReady())
        return {};
    const NoDisplayRun run =
        runWithoutDisplay(QStringLiteral(SARVELL_BINARY),
                          QStringList{"--snapshot", "shot.png"} + arguments, dir.path());
    if (run.exitCode != 0) {
        qWarning("%s", qPrintable(run.err));
        return {};
    }
    return QImage(dir.filePath("shot.png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels not of the background colour.
int pixelsOtherThan(const QImage& image, QColor background)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != background;
    return count;
}

// Pixels darker than a quarter of full brightness in every channel.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
        }
    return count;
}

// Where image shows something other than background, as a mask.
QImage silhouette(const QImage& image, QColor background)
{
    QImage mask(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, image.pixelColor(x, y) == background ? 0xff000000 : 0xffffffff);
    return mask;
}

// Of the pixels either mask covers, the share both cover.
double overlap(const QImage& a, const QImage& b)
{
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qGray(a.pixel(x, y)) != 0;
            const bool inB = qGray(b.pixel(x, y)) != 0;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? double(both) / either : 0.0;
}

// The window the command line would start, its clock held at its start,
// as main starts it.
QImage windowPicture(const QStringList& arguments)
{
    const CommandLine line = parseCommandLine(QStringList{"sarvell"} + arguments);
    if (line.action != CommandLine::run)
        return {};
    MainForm window;
    window.GLView->setTimeSource([] { return 0.0; });
    if (line.hideRing) {
        window.viewShowRingAction->setChecked(false);
        window.GLView->setRingShown(false);
    }
    window.startWithOptions(line.view, line.viewOptionsGiven);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    if (!line.modelFile.isEmpty() && !window.openModel(line.modelFile))
        return {};
    // As the window's start does: the up axis given is the model's.
    if (!line.modelFile.isEmpty() && line.view.up)
        window.startWithOptions(line.view, {QStringLiteral("up")});
    if (line.view.view)
        window.GLView->lookFromAtNextPaint(*line.view.view);
    if (line.frameModel)
        window.GLView->frameModelAtNextPaint();
    if (line.viewOptionsGiven.contains("time"))
        window.showModelAt(line.view.seconds);
    return window.GLView->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestViewOptionPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyValueDrawsItsOwnPicture_data();
    void everyValueDrawsItsOwnPicture();
    void backgroundIsExact_data();
    void backgroundIsExact();
    void wireframeAndPointsDrawLessOfTheModel();
    void edgesDarkenTheModel();
    void standardViewMirrorsItsOpposite_data();
    void standardViewMirrorsItsOpposite();
    void upAxisStandsTheModel_data();
    void upAxisStandsTheModel();
    void animationChosenPlays();
    void axesStayInTheirCorner();
    void gridLiesUnderTheModel();
    void timeWrapsRoundTheModelsFrames();
    void windowMatchesTheSnapshot_data();
    void windowMatchesTheSnapshot();

private:
    QImage startPicture;
};

void TestViewOptionPictures::initTestCase()
{
    startPicture = snapshot({});
    QVERIFY(!startPicture.isNull());
}

// One row for each value of each option in the table: its start value draws
// the start-up picture, every other value another.
void TestViewOptionPictures::everyValueDrawsItsOwnPicture_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("sameAsStart");
    for (const ViewOptionRow& row : viewOptionRows()) {
        const QString option = QStringLiteral("--") + QLatin1String(row.name);
        QStringList values;
        switch (row.kind) {
        case OptionKind::flag:
            values << QString();
            break;
        case OptionKind::choice:
        case OptionKind::commands:
            values = choiceNames(row);
            break;
        case OptionKind::colour:
            values << QStringLiteral("#336699");
            break;
        case OptionKind::seconds:
            values << QStringLiteral("1.5");
            break;
        }
        for (const QString& value : values) {
            const QStringList arguments =
                value.isEmpty() ? QStringList{option} : QStringList{option, value};
            // The start-up model is a 3DS file, z up as its format has it.
            const bool asFormatSays = row.name == std::string_view("up") && value == "z";
            QTest::newRow(qPrintable(arguments.join(' ')))
                << arguments << ((!value.isEmpty() && value == startValue(row)) || asFormatSays);
        }
    }
}

void TestViewOptionPictures::everyValueDrawsItsOwnPicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, sameAsStart);
    const QImage picture = snapshot(arguments);
    QCOMPARE(picture.size(), startPicture.size());
    const PictureComparison compared(picture, startPicture, tagged("value"));
    if (sameAsStart)
        QVERIFY2(compared.same(), compared.message());
    else
        QVERIFY2(compared.differing() > 50, compared.message());
}

void TestViewOptionPictures::backgroundIsExact_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("start") << QStringList() << startCyan;
    QTest::newRow("by name") << QStringList{"--background", "red"} << QColor(255, 0, 0);
    QTest::newRow("#rrggbb") << QStringList{"--background", "#123456"} << QColor(0x12, 0x34, 0x56);
    QTest::newRow("alone, framed")
        << QStringList{"--background", "white", "--hide-ring", "--frame-model"}
        << QColor(255, 255, 255);
}

void TestViewOptionPictures::backgroundIsExact()
{
    QFETCH(QStringList, arguments);
    QFETCH(QColor, colour);
    const QImage picture = snapshot(arguments);
    QVERIFY(!picture.isNull());
    const KeptPicture kept = keepImage(picture, tagged("background"));
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, 0),
                                QPoint(picture.width() - 1, picture.height() - 1)})
        QCOMPARE(picture.pixelColor(corner), colour);
    // Most of the picture is background, the scene the rest.
    const int background = picture.width() * picture.height() - pixelsOtherThan(picture, colour);
    QVERIFY(background > picture.width() * picture.height() / 3);
    QVERIFY(background < picture.width() * picture.height());
}

// A box alone: its faces fill what its edges and corners only outline.
void TestViewOptionPictures::wireframeAndPointsDrawLessOfTheModel()
{
    const QStringList alone{"--hide-ring", "--frame-model", boxModel()};
    const QImage shaded = snapshot(alone);
    const QImage wireframe = snapshot(QStringList{"--draw", "wireframe"} + alone);
    const QImage points = snapshot(QStringList{"--draw", "points"} + alone);
    QVERIFY(!shaded.isNull() && !wireframe.isNull() && !points.isNull());
    const KeptPicture keptShaded = keepImage(shaded, "box-shaded");
    const KeptPicture keptWireframe = keepImage(wireframe, "box-wireframe");
    const KeptPicture keptPoints = keepImage(points, "box-points");
    const int shadedPixels = pixelsOtherThan(shaded, startCyan);
    const int wirePixels = pixelsOtherThan(wireframe, startCyan);
    const int pointPixels = pixelsOtherThan(points, startCyan);
    QVERIFY2(shadedPixels > shaded.width() * shaded.height() / 10,
             qPrintable(QString::number(shadedPixels)));
    QVERIFY2(wirePixels > 0 && wirePixels < shadedPixels / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(wirePixels).arg(shadedPixels)));
    QVERIFY2(pointPixels > 0 && pointPixels < wirePixels,
             qPrintable(QStringLiteral("%1 of %2").arg(pointPixels).arg(wirePixels)));
}

// Edges over the shaded faces: as many of the model's pixels, and black
// lines among them.
void TestViewOptionPictures::edgesDarkenTheModel()
{
    const QStringList alone{"--hide-ring", "--frame-model", boxModel()};
    const QImage shaded = snapshot(alone);
    const QImage edged = snapshot(QStringList{"--draw", "shaded-edges"} + alone);
    QVERIFY(!shaded.isNull() && !edged.isNull());
    const KeptPicture kept = keepImage(edged, "box-shaded-edges");
    const int shadedPixels = pixelsOtherThan(shaded, startCyan);
    QVERIFY(qAbs(pixelsOtherThan(edged, startCyan) - shadedPixels) < shadedPixels / 50);
    QVERIFY2(
        darkPixels(edged) > darkPixels(shaded) + 200,
        qPrintable(QStringLiteral("%1 against %2").arg(darkPixels(edged)).arg(darkPixels(shaded))));
}

// Seen along one axis from either side in parallel projection, the model's
// outline is the same, mirrored: across for front and back, left and right,
// and up and down for top and bottom, whose up is the far side.
void TestViewOptionPictures::standardViewMirrorsItsOpposite_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("opposite");
    QTest::addColumn<bool>("upsideDown");
    QTest::newRow("front, back") << "front"
                                 << "back" << false;
    QTest::newRow("left, right") << "left"
                                 << "right" << false;
    QTest::newRow("top, bottom") << "top"
                                 << "bottom" << true;
}

void TestViewOptionPictures::standardViewMirrorsItsOpposite()
{
    QFETCH(QString, view);
    QFETCH(QString, opposite);
    QFETCH(bool, upsideDown);
    const QStringList alone{"--hide-ring", "--frame-model", "--orthographic", duckModel()};
    const QImage seen = snapshot(QStringList{"--view", view} + alone);
    const QImage other = snapshot(QStringList{"--view", opposite} + alone);
    QVERIFY(!seen.isNull() && !other.isNull());
    const KeptPicture keptSeen = keepImage(seen, tagged("view"));
    const KeptPicture keptOther = keepImage(other, tagged("opposite"));
    const QImage outline = silhouette(seen, startCyan);
    const QImage otherOutline = silhouette(other, startCyan);
    const QImage mirrored = otherOutline.mirrored(!upsideDown, upsideDown);
    const double asIs = overlap(outline, otherOutline);
    const double asMirrored = overlap(outline, mirrored);
    const QByteArray overlaps =
        QStringLiteral("%1 mirrored, %2 as is").arg(asMirrored).arg(asIs).toUtf8();
    QVERIFY2(asMirrored > 0.97, overlaps.constData());
    // Not a picture that looks alike from both sides: mirrored, the outlines
    // miss each other by far less.
    QVERIFY2(1.0 - asMirrored < (1.0 - asIs) / 5.0, overlaps.constData());
}

void TestViewOptionPictures::upAxisStandsTheModel_data()
{
    QTest::addColumn<QStringList>("up");
    QTest::addColumn<bool>("stands");
    QTest::addColumn<bool>("footDown");
    // STL is taken as z up: the post lies, seen from its foot's side.
    QTest::newRow("as its format says") << QStringList() << false << false;
    QTest::newRow("y") << QStringList{"--up", "y"} << true << true;
    QTest::newRow("-y") << QStringList{"--up", "-y"} << true << false;
}

// Seen from the front, orthographic, alone: the post stands on its foot
// with its y axis up, on its head with -y (the one picture the other upside
// down), and lies as its format has it.
void TestViewOptionPictures::upAxisStandsTheModel()
{
    QFETCH(QStringList, up);
    QFETCH(bool, stands);
    QFETCH(bool, footDown);
    const QTemporaryDir dir;
    const QString post = dir.filePath(QStringLiteral("post.stl"));
    QVERIFY(writeFileBytes(post, postOnAFoot()));
    const QStringList alone{"--hide-ring", "--view", "front", "--orthographic", post};
    const QImage picture = snapshot(up + alone);
    QVERIFY(!picture.isNull());
    const KeptPicture kept = keepImage(picture, tagged("up"));
    const Extent extent = extentOf(silhouette(picture, startCyan));
    const QByteArray told = QStringLiteral("%1x%2, %3 wide on top, %4 below; %5")
                                .arg(extent.width)
                                .arg(extent.height)
                                .arg(extent.topWidth)
                                .arg(extent.bottomWidth)
                                .arg(kept.path())
                                .toUtf8();
    QVERIFY2(extent.height > 0, told.constData());
    // Standing, the post is 4 tall on a foot 3 wide; lying, the foot is square.
    QCOMPARE(extent.height > 5 * extent.width / 4, stands);
    if (!stands)
        return;
    QVERIFY2(footDown ? extent.bottomWidth > 2 * extent.topWidth
                      : extent.topWidth > 2 * extent.bottomWidth,
             told.constData());
    if (!footDown) {
        const QImage upright = snapshot(QStringList{"--up", "y"} + alone);
        const double flipped =
            overlap(silhouette(picture, startCyan), silhouette(upright, startCyan).mirrored(false, true));
        QVERIFY2(flipped > 0.97, qPrintable(QString::number(flipped)));
    }
}

// At the end of its second, the triangle stands where the animation chosen
// moved it: up with the first (the one played unasked), aside with the
// second; a third the file does not have is refused.
void TestViewOptionPictures::animationChosenPlays()
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.gltf"));
    QVERIFY(writeFileBytes(file, triangleOfTwoAnimations()));
    // In the ring, fitted at its first frame: where it moves to shows.
    const QStringList at{"--view", "front", "--orthographic", "--time", "1", file};
    const QImage unasked = snapshot(at);
    const QImage first = snapshot(QStringList{"--animation", "1"} + at);
    const QImage second = snapshot(QStringList{"--animation", "2"} + at);
    QVERIFY(!unasked.isNull() && !first.isNull() && !second.isNull());
    const PictureComparison asUnasked(first, unasked, "animation-unasked");
    QVERIFY2(asUnasked.same(), asUnasked.message());
    // The triangle's middle moved from its place at the start: up with the
    // first, aside (across the picture) with the second.
    const QImage start = snapshot(QStringList{"--view", "front", "--orthographic", file});
    QVERIFY(!start.isNull());
    const auto movedTo = [&start](const QImage& picture) {
        QImage changed(picture.size(), QImage::Format_RGB32);
        changed.fill(startCyan);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != start.pixel(x, y) && qGray(picture.pixel(x, y)) > 200)
                    changed.setPixelColor(x, y, Qt::white);
        return middleOf(changed, startCyan);
    };
    const QPointF started = movedTo(start); // nothing changed: none
    const QPointF up = movedTo(first);
    const QPointF aside = movedTo(second);
    const KeptPicture kept = keepImage(second, "animation-2.png");
    const QByteArray told = QStringLiteral("up at %1,%2, aside at %3,%4; %5")
                                .arg(up.x())
                                .arg(up.y())
                                .arg(aside.x())
                                .arg(aside.y())
                                .arg(kept.path())
                                .toUtf8();
    QCOMPARE(started, QPointF(-1, -1));
    QVERIFY2(up.x() >= 0 && aside.x() >= 0, told.constData());
    QVERIFY2(aside.x() - up.x() > 20 && aside.y() - up.y() > 20, told.constData());

    const TestFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    const NoDisplayRun third = runWithoutDisplay(
        QStringLiteral(SARVELL_BINARY), QStringList{"--snapshot", "shot.png", "--animation", "3"} + at,
        folder.path());
    QCOMPARE(third.exitCode, 1);
    QCOMPARE(third.firstErrorLine(),
             QStringLiteral("Could not play animation: %1: it has no animation 3, only 2").arg(file));
    QVERIFY(!QFile::exists(folder.filePath("shot.png")));
}

void TestViewOptionPictures::axesStayInTheirCorner()
{
    const QImage withAxes = snapshot({"--axes"});
    QVERIFY(!withAxes.isNull());
    const PictureComparison compared(withAxes, startPicture, "axes");
    QVERIFY2(compared.differing() > 30, compared.message());
    // A sixth of the smaller side, at least 48 pixels, in the lower left.
    const int side = std::max(48, std::min(withAxes.width(), withAxes.height()) / 6);
    const QRect corner(0, withAxes.height() - side, side, side);
    QVERIFY2(corner.contains(compared.bounds()), compared.message());
}

// Under the model: seen level from the front in parallel projection, the
// floor is a line along the model's lowest edge.
void TestViewOptionPictures::gridLiesUnderTheModel()
{
    const QStringList alone{"--hide-ring", "--frame-model", "--orthographic",
                            "--view",      "front",         boxModel()};
    const QImage plain = snapshot(alone);
    const QImage withGrid = snapshot(QStringList{"--grid"} + alone);
    QVERIFY(!plain.isNull() && !withGrid.isNull());
    const PictureComparison compared(withGrid, plain, "grid-front");
    QVERIFY2(compared.differing() > 100, compared.message());
    int lowest = -1;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixelColor(x, y) != startCyan)
                lowest = std::max(lowest, y);
    QVERIFY(lowest > 0);
    QVERIFY2(compared.bounds().top() >= lowest - 3 && compared.bounds().bottom() <= lowest + 3,
             qPrintable(QStringLiteral("%1 against the box's lowest row %2")
                            .arg(compared.message().constData())
                            .arg(lowest)));
}

// The knot's 100 frames at 30 a second: 10 s are three whole rounds, back
// at the first frame, and a moment in between another.
void TestViewOptionPictures::timeWrapsRoundTheModelsFrames()
{
    const QImage roundLater = snapshot({"--time", "10"});
    const QImage between = snapshot({"--time", "1"});
    QVERIFY(!roundLater.isNull() && !between.isNull());
    const PictureComparison same(roundLater, startPicture, "time-round");
    QVERIFY2(same.same(), same.message());
    const PictureComparison other(between, startPicture, "time-between");
    QVERIFY2(other.differing() > 50, other.message());
}

void TestViewOptionPictures::windowMatchesTheSnapshot_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("wireframe, grid, axes")
        << QStringList{"--draw", "wireframe", "--grid", "--axes"};
    QTest::newRow("background, headlight") << QStringList{"--background", "#204060", "--headlight"};
    QTest::newRow("top, orthographic") << QStringList{"--view", "top", "--orthographic"};
    QTest::newRow("a moment, edges") << QStringList{"--time", "2", "--draw", "shaded-edges"};
    QTest::newRow("a model x up, alone") << QStringList{"--up", "x", "--hide-ring", rockModel()};
    QTest::newRow("a model alone from the right") << QStringList{
        "--view", "right", "--hide-ring", "--frame-model", "--draw", "points", rockModel()};
}

// The window and --snapshot read one command line into one picture.
void TestViewOptionPictures::windowMatchesTheSnapshot()
{
    QFETCH(QStringList, arguments);
    const QImage written = snapshot(arguments);
    QVERIFY(!written.isNull());
    QImage shown;
    {
        const WorkingFolder here({textureFile, modelFile});
        QVERIFY(here.isReady());
        shown = windowPicture(arguments);
    }
    QCOMPARE(shown.size(), written.size());
    // GLX against EGL on one renderer: a rounding apart here and there.
    const PictureComparison compared(written, shown, tagged("window"), 2);
    QVERIFY2(compared.differing() <= shown.width() * shown.height() / 1000, compared.message());
}

QTEST_MAIN(TestViewOptionPictures)
#include "tst_viewoptionpictures.moc"
