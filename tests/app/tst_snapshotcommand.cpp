// sarvell --snapshot as a script runs it: with no display at all it draws
// the window's first frame for the same options into the file and ends; a
// mistake in the options ends with 2 and a file that cannot be written or
// read with 1, each saying why on the first line of standard error.
#include "ciglwidget.h"
#include "datafiles.h"
#include "keptpictures.h"
#include "mainform.h"
#include "nodisplayrun.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

NoDisplayRun sarvell(const QStringList& arguments, const QString& folder)
{
    return runWithoutDisplay(QStringLiteral(SARVELL_BINARY), arguments, folder);
}

// The view's first frame in a window made as the program makes it, with the
// clock held at the moment the view started.
// --frame-model and --hide-ring as main hands them to the window.
QImage windowFirstFrame(int sides, int twist, const QString& model, const QStringList& options)
{
    MainForm window;
    window.GLView->setTimeSource([] { return 0.0; });
    window.SideNumSpinBox->setValue(sides);
    window.TwistSpinBox->setValue(twist);
    if (options.contains("--hide-ring")) {
        window.viewShowRingAction->setChecked(false);
        window.GLView->setRingShown(false);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QImage();
    if (!model.isEmpty() && !window.openModel(model))
        return QImage();
    if (options.contains("--frame-model"))
        window.GLView->frameModelAtNextPaint();
    return window.GLView->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// Pixels where the plain ring blends with the cyan behind it, as only
// smoothed edges give.
int blendedEdgePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 40 && qRed(p) < 215 && qGreen(p) > qRed(p) + 20 &&
                     qBlue(p) > qRed(p) + 20;
        }
    return count;
}

} // namespace

class TestSnapshotCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setReaderCommand({SARVELL_READER}); }
    void writesWithoutDisplay_data();
    void writesWithoutDisplay();
    void matchesTheWindowsFirstFrame_data();
    void matchesTheWindowsFirstFrame();
    void edgesAreSmoothed();
    void refused_data();
    void refused();
    void libraryWordsOnlyWhenAsked_data();
    void libraryWordsOnlyWhenAsked();
    void undecodableNamesRefused_data();
    void undecodableNamesRefused();
    void nonRegularOutputLeftAlone_data();
    void nonRegularOutputLeftAlone();
    void brokenTextureSaysNothing();
    void modelMessagesOnStandardError_data();
    void modelMessagesOnStandardError();
};

void TestSnapshotCommand::writesWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format"); // as the file's content says
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG at the view's size") << QStringList{"--snapshot", "shot.png"} << "shot.png"
                                            << QByteArray("png") << QSize(578, 367);
    QTest::newRow("JPEG, given size and ring")
        << QStringList{"--snapshot=shot.jpg", "--size", "1024x640", "--sides", "7", "--twist", "3"}
        << "shot.jpg" << QByteArray("jpeg") << QSize(1024, 640);
    QTest::newRow("BMP, one pixel") << QStringList{"--size", "1x1", "--snapshot", "shot.bmp"}
                                    << "shot.bmp" << QByteArray("bmp") << QSize(1, 1);
    QTest::newRow("tall and narrow") << QStringList{"--snapshot", "tall.png", "--size", "64x4000"}
                                     << "tall.png" << QByteArray("png") << QSize(64, 4000);
}

void TestSnapshotCommand::writesWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // What the viewer reads at start-up, as a user's folder holds it.
    const TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());

    const NoDisplayRun run = sarvell(arguments, dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QImageReader reader(dir.filePath(file));
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
    // Only what the run was asked to write is new.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 3);
}

void TestSnapshotCommand::matchesTheWindowsFirstFrame_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<QString>("model"); // empty: the start-up model
    QTest::addColumn<QStringList>("options");
    const QString cube = outsideModelsDir() + QStringLiteral("/cube_with_diffuse_texture.3DS");
    const QString fels = outsideModelsDir() + QStringLiteral("/fels.3ds");
    QTest::newRow("start-up ring and knot") << 3 << 1 << QString() << QStringList();
    QTest::newRow("another ring") << 5 << 2 << QString() << QStringList();
    QTest::newRow("a model of its own, fitted") << 4 << 0 << cube << QStringList();
    QTest::newRow("the knot framed") << 3 << 1 << QString() << QStringList{"--frame-model"};
    QTest::newRow("the ring hidden") << 3 << 1 << cube << QStringList{"--hide-ring"};
    QTest::newRow("a model alone, framed")
        << 6 << 3 << fels << QStringList{"--frame-model", "--hide-ring"};
    // Other formats come through the reader process, in the window as in
    // the snapshot.
    const QString models = QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/"));
    for (const char* file : {"obj/spider.obj", "stl/sphereWithHole.stl", "ply/Wuson.ply",
                             "gltf/BoxTextured/BoxTextured.gltf", "gltf/BoxTextured.glb",
                             "dae/duck.dae", "fbx/box.fbx"})
        QTest::newRow(file) << 3 << 1 << models + QLatin1String(file) << QStringList();
}

void TestSnapshotCommand::matchesTheWindowsFirstFrame()
{
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(QString, model);
    QFETCH(QStringList, options);
    // What the viewer reads at start-up, as a user's folder holds it.
    const TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());
    QImage shown;
    {
        const WorkingFolder here({textureFile, modelFile});
        QVERIFY(here.isReady());
        shown = windowFirstFrame(sides, twist, model, options);
    }
    QCOMPARE(shown.size(), QSize(578, 367));

    QStringList arguments{"--snapshot",           "first.png", "--sides",
                          QString::number(sides), "--twist",   QString::number(twist)};
    arguments << options;
    if (!model.isEmpty())
        arguments << model;
    const NoDisplayRun run = sarvell(arguments, dir.path());
    QCOMPARE(run.exitCode, 0);
    const QImage written(dir.filePath("first.png"));
    QCOMPARE(written.size(), shown.size());

    // The window draws through GLX, the snapshot through EGL, on the same
    // renderer: at most a rounding apart, and only here and there.
    const PictureComparison compared(
        written.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32),
        QStringLiteral("snapshotcommand-%1")
            .arg(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9.]+"), "-")),
        2);
    QVERIFY2(compared.differing() <= shown.width() * shown.height() / 1000, compared.message());
}

// Drawn with multisampling, as the window is: the plain ring's edges blend
// into the background.
void TestSnapshotCommand::edgesAreSmoothed()
{
    const TestFolder dir; // no texture, no model: the ring in its one colour
    QVERIFY(dir.isReady());
    const NoDisplayRun run = sarvell({"--snapshot", "plain.png"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    const QImage written(dir.filePath("plain.png"));
    QVERIFY2(blendedEdgePixels(written) > 200, qPrintable(QString::number(blendedEdgePixels(written))));
}

void TestSnapshotCommand::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine"); // a part of it

    QTest::newRow("unknown suffix")
        << QStringList{"--snapshot", "shot.gif"} << 2
        << "--snapshot writes .png, .jpg, .jpeg or .bmp files, not \"shot.gif\".";
    QTest::newRow("no file") << QStringList{"--snapshot"} << 2
                             << "Missing value after '--snapshot'";
    QTest::newRow("size too large")
        << QStringList{"--snapshot", "a.png", "--size", "9000x10"} << 2
        << "--size takes WIDTHxHEIGHT in pixels, each 1 to 8192, not \"9000x10\".";
    QTest::newRow("size not a size")
        << QStringList{"--snapshot", "a.png", "--size", "big"} << 2 << "not \"big\"";
    QTest::newRow("size without a snapshot")
        << QStringList{"--size", "10x10"} << 2 << "--size is for --snapshot.";
    QTest::newRow("sides out of range") << QStringList{"--snapshot", "a.png", "--sides", "100"} << 2
                                        << "--sides takes a whole number from 3 to 99";
    QTest::newRow("twist out of range") << QStringList{"--twist", "-1", "--snapshot", "a.png"} << 2
                                        << "--twist takes a whole number from 0 to 99";
    QTest::newRow("an unknown option")
        << QStringList{"--snapshot", "a.png", "--colour", "red"} << 2 << "Unknown option \"--colour\".";
    // The window's options are judged before a display is looked for too.
    QTest::newRow("a window's mistake")
        << QStringList{"--sides", "100"} << 2 << "--sides takes a whole number from 3 to 99";
    QTest::newRow("a window's mistake beside Qt's options")
        << QStringList{"-platform", "xcb", "--twist", "x", "-reverse"} << 2
        << "--twist takes a whole number from 0 to 99, not \"x\".";
    QTest::newRow("snapshot twice: neither is written")
        << QStringList{"--snapshot", "a.png", "--snapshot", "b.png"} << 2
        << "--snapshot is given more than once: give it once.";
    QTest::newRow("folder missing") << QStringList{"--snapshot", "no/such/folder/a.png"} << 1
                                    << "Could not save snapshot: no/such/folder/a.png: ";
    QTest::newRow("model missing") << QStringList{"--snapshot", "a.png", "missing.3ds"} << 1
                                   << "Could not open model: missing.3ds: ";
    QTest::newRow("model not a model") << QStringList{"--snapshot", "a.png", "Texture.png"} << 1
                                       << "Could not open model: Texture.png: ";
}

void TestSnapshotCommand::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    // What the viewer reads at start-up, as a user's folder holds it.
    const TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());

    const NoDisplayRun run = sarvell(arguments, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.firstErrorLine().contains(firstLine), qPrintable(run.err));
    if (exitCode == 2)
        QVERIFY2(run.err.contains("Usage: sarvell"), qPrintable(run.err));
    // Nothing written, nothing left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

void TestSnapshotCommand::libraryWordsOnlyWhenAsked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("libraryWords"); // a part of them
    QTest::newRow("an empty OBJ") << QByteArray() << "it holds no meshes" << "too small";
    QTest::newRow("an OBJ whose face names a vertex it lacks")
        << QByteArray("v 0 0 0\nf 1 2 3\n") << "the file is damaged" << "vertex index out of range";
    QTest::newRow("an OBJ whose one triangle covers nothing")
        << QByteArray("v 0 0 0\nv 0 0 0\nv 1 0 0\nf 1 2 3\n") << "it holds no meshes"
        << "the scene holds no meshes";
}

// A model its reader's library refuses is told in the viewer's own words;
// the library's are the second line with --verbose, and only then.
void TestSnapshotCommand::libraryWordsOnlyWhenAsked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sentence);
    QFETCH(QString, libraryWords);
    TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.write(QStringLiteral("model.obj"), bytes));
    for (const bool verbose : {false, true}) {
        QStringList arguments{"--snapshot", "a.png", "model.obj"};
        if (verbose)
            arguments.insert(2, QStringLiteral("--verbose"));
        const NoDisplayRun run = sarvell(arguments, dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.firstErrorLine().endsWith(": " + sentence), qPrintable(run.err));
        const QString rest = run.err.section(QLatin1Char('\n'), 1).trimmed();
        QCOMPARE(rest.contains(libraryWords), verbose);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.png"))));
    }
}

void TestSnapshotCommand::undecodableNamesRefused_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    // \xe9 alone (Latin-1's e acute) is no UTF-8: read as text it would be
    // U+FFFD, and name the file beside it that has U+FFFD in its name.
    QTest::newRow("the picture") << QByteArrayList{"--snapshot", "o\xe9.png"};
    QTest::newRow("the model") << QByteArrayList{"--snapshot", "o.png", "k\xe9.3ds"};
    // The window's command line is judged before a display is looked for.
    QTest::newRow("the window's model") << QByteArrayList{"k\xe9.3ds"};
}

void TestSnapshotCommand::undecodableNamesRefused()
{
    QFETCH(QByteArrayList, arguments);
    TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());
    const QString fffd = QString::fromUtf8("\xef\xbf\xbd");
    // Both as a user's files, and the model under its real name too.
    QVERIFY(dir.write("o" + fffd + ".png", "precious"));
    QVERIFY(QFile::copy(dir.filePath(modelFile), dir.filePath("k" + fffd + ".3ds")));
    // A name that is not text can only be given as bytes.
    QCOMPARE(::link(QFile::encodeName(dir.filePath(modelFile)).constData(),
                    (QFile::encodeName(dir.path()) + "/k\xe9.3ds").constData()),
             0);
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);

    const NoDisplayRun run = runWithoutDisplay(QStringLiteral(SARVELL_BINARY), arguments, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.firstErrorLine().contains("holds bytes that are not text in the system's encoding; "
                                           "rename the file."),
             qPrintable(run.err));
    QVERIFY2(run.err.contains("Usage: sarvell"), qPrintable(run.err));
    QCOMPARE(fileBytes(dir.filePath("o" + fffd + ".png")), QByteArray("precious"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestSnapshotCommand::nonRegularOutputLeftAlone_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    for (const char* option : {"--snapshot", "--export"})
        for (const char* kind : {"FIFO", "device"})
            QTest::addRow("%s over a %s", option, kind) << QString(option) << QString(kind);
}

void TestSnapshotCommand::nonRegularOutputLeftAlone()
{
    QFETCH(QString, option);
    QFETCH(QString, kind);
    const TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());
    const QString name = option == "--export" ? "out.stl" : "out.png";
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    const mode_t type = kind == "FIFO" ? S_IFIFO : S_IFCHR;
    // The null device's numbers, as mknod makes it; where no device may be
    // made, a link to the null device stands at the name.
    const bool made = kind == "FIFO"
                          ? ::mkfifo(path.constData(), 0600) == 0
                          : ::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ||
                                QFile::link("/dev/null", dir.filePath(name));
    QVERIFY(made);

    const NoDisplayRun run = sarvell({option, name}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.firstErrorLine().endsWith(": not a regular file"), qPrintable(run.err));
    struct stat status {
    };
    QCOMPARE(::stat(path.constData(), &status), 0);
    QCOMPARE(status.st_mode & S_IFMT, type);
}

// Qt's and libpng's own words about a broken picture are no news to a
// script: the picture is left out, as at start-up, and nothing is said.
void TestSnapshotCommand::brokenTextureSaysNothing()
{
    TestFolder dir({modelFile});
    QVERIFY(dir.write(textureFile, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4000, 'Z')));
    const NoDisplayRun run = sarvell({"--snapshot", "shot.png"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(!QImage(dir.filePath("shot.png")).isNull());
}

void TestSnapshotCommand::modelMessagesOnStandardError_data()
{
    QTest::addColumn<QStringList>("files"); // copied beside the model, the model first
    QTest::addColumn<int>("cut");           // bytes kept of the model; 0: all
    QTest::addColumn<QStringList>("said");
    const QDir outside(outsideModelsDir());
    const QString test1 = outside.filePath("test1.3ds");
    const QStringList maps = {outside.filePath("CWALL02.jpg"), outside.filePath("IMAGE1.jpg"),
                              outside.filePath("IMAGE2.jpg")};
    const QString notFound =
        "3 texture images not found beside test1.3ds: CWALL02.JPG, IMAGE1.JPG, IMAGE2.JPG";
    QTest::newRow("3DS without its maps") << QStringList{test1} << 0 << QStringList{notFound};
    QTest::newRow("3DS with its maps") << QStringList{test1} + maps << 0 << QStringList();
    QTest::newRow("3DS cut short, without its maps")
        << QStringList{test1} << 9000
        << QStringList{notFound, "test1.3ds: the file is cut short, it holds 9,000 of the 10,654 "
                                 "bytes it declares; what lies whole before the cut is shown"};
    QTest::newRow("a file the library finds incomplete")
        << QStringList{QDir(sourceDir()).filePath("tests/data/models/dae/cameras.dae")} << 0
        << QStringList{"cameras.dae: the file is incomplete; what it holds is shown"};
    QTest::newRow("a skin, blended: nothing to say")
        << QStringList{QDir(sourceDir()).filePath("tests/data/models/gltf/simple_skin.gltf")} << 0
        << QStringList();
}

// What the window's status bar says of a model, --snapshot says on standard
// error, one message a line, and the picture is written all the same.
void TestSnapshotCommand::modelMessagesOnStandardError()
{
    QFETCH(QStringList, files);
    QFETCH(int, cut);
    QFETCH(QStringList, said);
    TestFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());
    for (const QString& file : files)
        QVERIFY(dir.copy(file, QFileInfo(file).fileName()));
    const QString model = QFileInfo(files.first()).fileName();
    if (cut > 0)
        QVERIFY(dir.write(model, fileBytes(files.first()).left(cut)));

    const NoDisplayRun run = sarvell({"--snapshot", "shot.png", model}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, said.isEmpty() ? QString() : said.join('\n') + '\n');
    QCOMPARE(run.out, QString());
    QVERIFY(!QImage(dir.filePath("shot.png")).isNull());
}

QTEST_MAIN(TestSnapshotCommand)
#include "tst_snapshotcommand.moc"
