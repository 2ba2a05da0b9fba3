// The command line: a model file to open, the ring's shape, an export, the
// usage, the version, and the one-line reasons for what it does not take.
#include "commandline.h"

#include <QTest>

// Feeds argument lists to the functions declared in commandline.h and compares the results with
// tables of expected values. Qt Test calls each function ending in _data first to fill a table,
// then runs its test once per row; the metatype declared here lets an Action stand in such a
// table. Most tests go through parseRow, which parses the row and hands the result to checkRow for
// the action and the problem text, and then compare the fields of their own. The tests share no
// state beyond the current row, so they can run in any order.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace
{

// line checked for the current row's action and a problem of one line
// holding the row's part.
void checkRow(const CommandLine& line)
{
    // QFETCH finds a column by its name, so a table whose test comes here needs both an action and
    // a problem column. A failing check returns from this function alone and the caller goes on;
    // callers that must stop ask QTest::currentTestFailed().
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, problem);
    QCOMPARE(line.action, action);
    // The row may give just a fragment; on failure the whole problem is printed.
    QVERIFY2(line.problem.contains(problem), qPrintable(line.problem));
    // Every string contains the empty one, so the check above passes for a row that expects no
    // problem. This one fails if such a row gets a problem after all.
    QCOMPARE(line.problem.isEmpty(), problem.isEmpty());
    QVERIFY(!line.problem.contains('\n'));
}

// The current row's arguments (after the program's name) parsed and checked.
void parseRow(CommandLine* line)
{
    // The program's name goes in front because the parser takes the first entry for it; without it
    // the row's first argument would be lost.
    QFETCH(QStringList, arguments);
    *line = parseCommandLine(QStringList{"sarvell"} + arguments);
    checkRow(*line);
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with its table by
// name: parses() with parses_data(). A renamed test needs its table renamed too, or its QFETCH
// finds no data.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void ringAndExport_data();
    void ringAndExport();
    void viewOptions_data();
    void viewOptions();
    void toolkitOptionsSetAside_data();
    void toolkitOptionsSetAside();
    void snapshot_data();
    void snapshot();
    void undecodableNames_data();
    void undecodableNames();
    void texts();
};

// Values are matched to columns by position and must have the column's exact type; a plain string
// literal is stored as a QString. Error rows leave modelFile empty, and that is compared as well.
void TestCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("modelFile");
    QTest::addColumn<QString>("problem"); // a part of it
    QTest::newRow("nothing") << QStringList() << CommandLine::run << QString() << QString();
    QTest::newRow("a model") << QStringList{"cube.3ds"} << CommandLine::run << "cube.3ds"
                             << QString();
    QTest::newRow("a model with a space")
        << QStringList{"/tmp/my car.3DS"} << CommandLine::run << "/tmp/my car.3DS" << QString();
    // After -- nothing is read as an option, so the leading dash stays part of the file's name.
    QTest::newRow("a model named like an option, after --")
        << QStringList{"--", "-odd.3ds"} << CommandLine::run << "-odd.3ds" << QString();
    QTest::newRow("-h") << QStringList{"-h"} << CommandLine::help << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << CommandLine::help << QString() << QString();
    QTest::newRow("-v") << QStringList{"-v"} << CommandLine::version << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << CommandLine::version << QString()
                               << QString();
    // The model is not reported beside the help: modelFile must come back empty although cube.3ds
    // was given.
    QTest::newRow("help wins over a model")
        << QStringList{"cube.3ds", "--help"} << CommandLine::help << QString() << QString();
    // Quoted as typed, dashes and all.
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << CommandLine::error << QString() << "Unknown option \"--bogus\".";
    // Only the name is quoted: the =3 is cut off.
    QTest::newRow("unknown option with a value")
        << QStringList{"--bogus=3"} << CommandLine::error << QString()
        << "Unknown option \"--bogus\".";
    QTest::newRow("unknown option, one dash")
        << QStringList{"-bogus"} << CommandLine::error << QString() << "Unknown option \"-bogus\".";
    // Help does not win here, although -h is known: one unknown letter refuses the argument, which
    // is quoted whole.
    QTest::newRow("unknown letter among known ones")
        << QStringList{"-hx"} << CommandLine::error << QString() << "Unknown option \"-hx\".";
    QTest::newRow("two models") << QStringList{"a.3ds", "b.3ds"} << CommandLine::error << QString()
                                << "One model file at most, not 2.";
    // The parser would keep the last value alone: the first would be lost unsaid.
    QTest::newRow("--snapshot twice")
        << QStringList{"--snapshot", "a.png", "--snapshot", "b.png"} << CommandLine::error
        << QString() << "--snapshot is given more than once";
    // Both spellings, --sides=4 and --sides 5, count as the same option.
    QTest::newRow("--sides twice, once with =")
        << QStringList{"--sides=4", "--sides", "5"} << CommandLine::error << QString()
        << "--sides is given more than once";
    QTest::newRow("--export twice")
        << QStringList{"--export", "a.stl", "--export", "b.stl"} << CommandLine::error << QString()
        << "--export is given more than once";
    // -h and --help are one option, so this counts as a repeat and is refused instead of showing
    // the help. The problem names the long form.
    QTest::newRow("the help under both its names")
        << QStringList{"-h", "--help"} << CommandLine::error << QString()
        << "--help is given more than once";
}

// modelFile is compared even for error rows, so a refused line must not leave a model behind.
void TestCommandLine::parses()
{
    QFETCH(QString, modelFile);
    CommandLine line;
    parseRow(&line);
    QCOMPARE(line.modelFile, modelFile);
}

void TestCommandLine::ringAndExport_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<QString>("exportFile");
    // The values need a decimal point: 80 would be an int, which Qt Test refuses in a double
    // column.
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("problem"); // a part of it

    const auto run = CommandLine::run;
    const auto exportRing = CommandLine::exportRing;
    const auto error = CommandLine::error;
    // With no arguments the ring has 3 sides and twist 1; the export size and steps hold 80 and
    // 360 even when nothing is exported.
    QTest::newRow("defaults") << QStringList() << run << 3 << 1 << QString() << 80.0 << 360
                              << QString();
    QTest::newRow("the window's ring") << QStringList{"--sides", "7", "--twist=3"} << run << 7 << 3
                                       << QString() << 80.0 << 360 << QString();
    QTest::newRow("export with defaults") << QStringList{"--export", "ring.stl"} << exportRing << 3
                                          << 1 << "ring.stl" << 80.0 << 360 << QString();
    // The suffix is accepted in capitals and the path is kept as typed. The size may have a
    // fraction, while 720 is the highest step count taken.
    QTest::newRow("export all given")
        << QStringList{"--export=out/r.OBJ",
                       "--sides",
                       "5",
                       "--twist",
                       "2",
                       "--export-size",
                       "12.5",
                       "--export-steps",
                       "720"}
        << exportRing << 5 << 2 << "out/r.OBJ" << 12.5 << 720 << QString();
    // Holds the top of the range for sides (99) and the bottom for twist (0), size (1) and steps
    // (36). The next row holds the opposite ends of the first three.
    QTest::newRow("export PLY, limits")
        << QStringList{"--export",      "r.ply", "--sides",        "99", "--twist", "0",
                       "--export-size", "1",     "--export-steps", "36"}
        << exportRing << 99 << 0 << "r.ply" << 1.0 << 36 << QString();
    QTest::newRow("largest") << QStringList{"--export", "r.stl", "--sides",       "3",
                                            "--twist",  "99",    "--export-size", "10000"}
                             << exportRing << 3 << 99 << "r.stl" << 10000.0 << 360 << QString();

    // Adds a row that must end in an error. The zeros and the empty file name only fill the
    // columns: ringAndExport() returns before it reads them.
    auto refused = [&](const char* name, const QStringList& arguments, const char* problem) {
        QTest::newRow(name) << arguments << error << 0 << 0 << QString() << 0.0 << 0
                            << QString::fromLatin1(problem);
    };
    // One below the lowest value taken, with the whole message spelt out. Later rows give a
    // fragment where the wording is already covered.
    refused("2 sides", {"--sides", "2"}, "--sides takes a whole number from 3 to 99, not \"2\".");
    refused("100 sides in an export", {"--export", "r.stl", "--sides", "100"},
            "--sides takes a whole number from 3 to 99, not \"100\".");
    refused("sides not a number", {"--sides", "five"}, "not \"five\"");
    refused("negative twist", {"--twist", "-1"}, "--twist takes a whole number from 0 to 99");
    refused("twist 100", {"--twist", "100"}, "not \"100\"");
    refused("twist not whole", {"--twist", "1.5"}, "not \"1.5\"");
    // A suffix that can be opened as a model is still refused for writing.
    refused("unknown suffix", {"--export", "ring.3ds"}, "--export writes .stl, .obj or .ply");
    refused("no suffix", {"--export", "ring"}, "not \"ring\"");
    refused("export without a file", {"--export"}, "Missing value after '--export'");
    refused("export and a model", {"--export", "r.stl", "cube.3ds"}, "takes no model file");
    refused("size 0", {"--export", "r.stl", "--export-size", "0"},
            "--export-size takes millimetres from 1 to 10000, not \"0\".");
    refused("size too large", {"--export", "r.stl", "--export-size", "10000.5"}, "\"10000.5\"");
    // Comparisons with NaN are false, so a check such as "below 1 or above 10000" alone would let
    // it through.
    refused("size not a number", {"--export", "r.stl", "--export-size", "nan"}, "\"nan\"");
    refused("size infinite", {"--export", "r.stl", "--export-size", "inf"}, "\"inf\"");
    refused("35 steps", {"--export", "r.stl", "--export-steps", "35"},
            "--export-steps takes a whole number from 36 to 720, not \"35\".");
    refused("721 steps", {"--export", "r.stl", "--export-steps", "721"}, "not \"721\"");
    // 50 lies within the range; it is refused because there is no export for it to apply to.
    refused("size without export", {"--export-size", "50"}, "--export-size is for --export.");
    refused("steps without export", {"cube.3ds", "--export-steps", "50"},
            "--export-steps is for --export.");
    refused("export framed", {"--export", "r.stl", "--frame-model"},
            "--frame-model is for the window and --snapshot, not --export.");
    // The option stands before --export here and after it in the row above: the order makes no
    // difference.
    refused("export without the ring", {"--hide-ring", "--export", "r.stl"},
            "--hide-ring is for the window and --snapshot, not --export.");
}

void TestCommandLine::viewOptions_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<bool>("frameModel");
    QTest::addColumn<bool>("hideRing");
    QTest::newRow("neither") << QStringList{"cube.3ds"} << CommandLine::run << false << false;
    QTest::newRow("the window framed") << QStringList{"--frame-model", "cube.3ds"}
                                       << CommandLine::run << true << false;
    QTest::newRow("the window without the ring")
        << QStringList{"--hide-ring"} << CommandLine::run << false << true;
    QTest::newRow("a snapshot of the model alone")
        << QStringList{"--snapshot", "a.png", "--hide-ring", "--frame-model", "cube.3ds"}
        << CommandLine::snapshot << true << true;
}

// Parses by itself and not through parseRow(), because its table has no problem column for
// checkRow() to fetch.
void TestCommandLine::viewOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(bool, frameModel);
    QFETCH(bool, hideRing);
    const CommandLine line = parseCommandLine(QStringList{"sarvell"} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.frameModel, frameModel);
    QCOMPARE(line.hideRing, hideRing);
}

void TestCommandLine::ringAndExport()
{
    CommandLine line;
    parseRow(&line);
    // A failed check inside parseRow() does not end this function, so it is asked for here. Error
    // rows stop too, since the values in their remaining columns are fillers.
    if (QTest::currentTestFailed() || line.action == CommandLine::error)
        return;
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(QString, exportFile);
    QFETCH(double, size);
    QFETCH(int, steps);
    QCOMPARE(line.sides, sides);
    QCOMPARE(line.twist, twist);
    QCOMPARE(line.exportFile, exportFile);
    // QCOMPARE allows doubles a tiny relative difference, so rounding in the conversion from text
    // does not fail the row.
    QCOMPARE(line.exportSize, size);
    QCOMPARE(line.exportSteps, steps);
}

// What is left for this program once Qt's own options are set aside: the
// window path judges the rest before any display is looked for.
void TestCommandLine::toolkitOptionsSetAside_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<QStringList>("left");
    QTest::newRow("nothing") << QStringList() << QStringList();
    QTest::newRow("none of Qt's") << QStringList{"--sides", "5", "cube.3ds"}
                                  << QStringList{"--sides", "5", "cube.3ds"};
    // The value goes with its option: of six words, -platform xcb and -display :3 are dropped and
    // --twist 2 is left.
    QTest::newRow("platform and display with values")
        << QStringList{"-platform", "xcb", "--twist", "2", "-display", ":3"}
        << QStringList{"--twist", "2"};
    QTest::newRow("two dashes and =")
        << QStringList{"--platform=offscreen", "-v"} << QStringList{"-v"};
    // These options take no value, so the word after them must stay. Were -sync thought to take
    // one, a.3ds would vanish with it.
    QTest::newRow("options without values")
        << QStringList{"-reverse", "-sync", "a.3ds", "-nograb"} << QStringList{"a.3ds"};
    QTest::newRow("style and geometry")
        << QStringList{"-style", "Fusion", "-geometry", "640x480+0+0"} << QStringList();
    // -reverse stands before the -- and is dropped. The -- itself is kept, so that a later parse
    // still reads -platform as a name and not as an option.
    QTest::newRow("after --, all is this program's")
        << QStringList{"-reverse", "--", "-platform", "x.3ds"}
        << QStringList{"--", "-platform", "x.3ds"};
    QTest::newRow("an option of ours named like Qt's is kept")
        << QStringList{"--size", "10x10", "--snapshot", "a.png"}
        << QStringList{"--size", "10x10", "--snapshot", "a.png"};
    QTest::newRow("unknown options stay, to be refused")
        << QStringList{"--colour", "red"} << QStringList{"--colour", "red"};
}

// The program's name must come through in first place, as the parser expects it there.
void TestCommandLine::toolkitOptionsSetAside()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, left);
    QCOMPARE(withoutToolkitOptions(QStringList{"sarvell"} + arguments),
             QStringList{"sarvell"} + left);
}

void TestCommandLine::snapshot_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("file");
    // A bare literal would be stored as a QString and not fit this column, hence the QByteArray
    // written out in each row.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("problem"); // a part of it

    const auto snapshot = CommandLine::snapshot;
    const auto error = CommandLine::error;
    // The size a snapshot gets when --size is not given.
    const QSize view(578, 367);
    QTest::newRow("defaults: the view's size")
        << QStringList{"--snapshot", "out.png"} << snapshot << "out.png" << QByteArray("PNG")
        << view << QString() << QString();
    // The format follows from the suffix in either case: .JPG here and .jpeg below both give
    // "JPEG", while the file name keeps its capitals.
    QTest::newRow("size, ring and a model")
        << QStringList{"--snapshot=shots/a.JPG", "--size", "1920x1080", "--sides", "5", "cube.3ds"}
        << snapshot << "shots/a.JPG" << QByteArray("JPEG") << QSize(1920, 1080) << "cube.3ds"
        << QString();
    QTest::newRow("bmp, smallest")
        << QStringList{"--snapshot", "a.bmp", "--size=1x1"} << snapshot << "a.bmp"
        << QByteArray("BMP") << QSize(1, 1) << QString() << QString();
    QTest::newRow("largest") << QStringList{"--snapshot", "a.jpeg", "--size", "8192x8192"}
                             << snapshot << "a.jpeg" << QByteArray("JPEG") << QSize(8192, 8192)
                             << QString() << QString();

    // As in the ring's table, the empty values are fillers that snapshot() never reads for an
    // error.
    auto refused = [&](const char* name, const QStringList& arguments, const char* problem) {
        QTest::newRow(name) << arguments << error << QString() << QByteArray() << QSize()
                            << QString() << QString::fromLatin1(problem);
    };
    refused("unknown suffix", {"--snapshot", "a.tiff"},
            "--snapshot writes .png, .jpg, .jpeg or .bmp files, not \"a.tiff\".");
    refused("no suffix", {"--snapshot", "shot"}, "not \"shot\"");
    refused("no file", {"--snapshot"}, "Missing value after '--snapshot'");
    refused("size without snapshot", {"--size", "100x100"}, "--size is for --snapshot.");
    refused("with an export", {"--snapshot", "a.png", "--export", "r.stl"},
            "--export and --snapshot are two different runs");
    // One pixel over the limit on one side is enough, though the other side is well within it.
    refused("side too large", {"--snapshot", "a.png", "--size", "8193x100"},
            "--size takes WIDTHxHEIGHT in pixels, each 1 to 8192, not \"8193x100\".");
    // This row and the next two put the zero in the width, the height and both, so a check of one
    // side alone, or of both being zero together, is caught.
    refused("zero side", {"--snapshot", "a.png", "--size", "0x100"}, "not \"0x100\"");
    refused("zero height", {"--snapshot", "a.png", "--size", "100x0"}, "not \"100x0\"");
    refused("zero both", {"--snapshot", "a.png", "--size", "0x0"}, "not \"0x0\"");
    refused("negative side", {"--snapshot", "a.png", "--size", "100x-5"}, "not \"100x-5\"");
    refused("one number", {"--snapshot", "a.png", "--size", "640"}, "not \"640\"");
    refused("capital X", {"--snapshot", "a.png", "--size", "640X480"}, "not \"640X480\"");
    refused("three numbers", {"--snapshot", "a.png", "--size", "1x2x3"}, "not \"1x2x3\"");
    refused("plus sign", {"--snapshot", "a.png", "--size", "+640x480"}, "not \"+640x480\"");
    // The spaces are inside a single argument, as when the size is quoted in a shell.
    refused("spaces", {"--snapshot", "a.png", "--size", "640 x 480"}, "not \"640 x 480\"");
    refused("sides out of range", {"--snapshot", "a.png", "--sides", "2"},
            "--sides takes a whole number from 3 to 99");
}

void TestCommandLine::snapshot()
{
    CommandLine line;
    parseRow(&line);
    // A default QSize is -1 by -1, so going on with an error row would compare fillers with
    // whatever the refused line holds.
    if (QTest::currentTestFailed() || line.action == CommandLine::error)
        return;
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(QString, model);
    QCOMPARE(line.snapshotFile, file);
    QCOMPARE(line.snapshotFormat, format);
    QCOMPARE(line.snapshotSize, size);
    QCOMPARE(line.modelFile, model);
}

void TestCommandLine::undecodableNames_data()
{
    // Bytes and not QString: decoding would already have replaced the stray bytes. In these
    // literals a \x escape takes in every hex digit after it, so a name that goes on with one
    // needs its literal split there.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name, as bytes
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("modelFile");
    QTest::addColumn<QString>("problem"); // a part of it
    const QString notText = QStringLiteral("holds bytes that are not text");
    // \xe9 alone is Latin-1's e acute; as UTF-8 it is a stray byte.
    QTest::newRow("a model named in Latin-1")
        << QByteArrayList{"k\xe9.3ds"} << CommandLine::error << QString() << notText;
    QTest::newRow("an export named in Latin-1")
        << QByteArrayList{"--export", "r\xe9.stl"} << CommandLine::error << QString() << notText;
    QTest::newRow("a snapshot named in Latin-1, with =")
        << QByteArrayList{"--snapshot=o\xe9.png"} << CommandLine::error << QString() << notText;
    // -display :9 is taken out, yet the name after it is still checked. The byte \xff occurs
    // nowhere in UTF-8.
    QTest::newRow("a stray byte after a Qt option")
        << QByteArrayList{"-display", ":9", "a\xff.3ds"} << CommandLine::error << QString()
        << notText;
    // \xc3 opens a sequence of two bytes, but a full stop follows where the second should be.
    QTest::newRow("a sequence cut short") << QByteArrayList{"k\xc3.3ds"} << CommandLine::error
                                          << QString() << notText;
    // Text, though not ASCII: taken as it is.
    QTest::newRow("a model named in UTF-8")
        << QByteArrayList{"k\xc3\xa9.3ds"} << CommandLine::run << QString::fromUtf8("k\xc3\xa9.3ds")
        << QString();
    // U+FFFD is what a decoder puts in place of bad bytes, but here it is properly encoded as ef
    // bf bd. Looking for that character in the decoded name would refuse this file wrongly.
    QTest::newRow("U+FFFD itself, in UTF-8")
        << QByteArrayList{"r\xef\xbf\xbd.3ds"} << CommandLine::run
        << QString::fromUtf8("r\xef\xbf\xbd.3ds") << QString();
    // parseMainArguments() sets Qt's options aside itself, so xcb is not counted as a second
    // model.
    QTest::newRow("Qt's options set aside") << QByteArrayList{"-platform", "xcb", "cube.3ds"}
                                            << CommandLine::run << "cube.3ds" << QString();
}

// The name is refused whole, before anything reads it as another name.
void TestCommandLine::undecodableNames()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, modelFile);
    // The program's own name may be anything.
    const CommandLine line = parseMainArguments(QByteArrayList{"/opt/\xe9/sarvell"} + arguments);
    // Called directly because parseRow() fetches the arguments as a QStringList, while this table
    // holds bytes.
    checkRow(line);
    QCOMPARE(line.modelFile, modelFile);
}

void TestCommandLine::texts()
{
    QVERIFY(usageText().startsWith("Usage: sarvell [options] [MODEL]\n"));
    // Each entry is looked for as written, placeholder included, so renaming N or FILE in the
    // usage fails here. The entry that is missing is printed as the message.
    for (const char* option :
         {"-h, --help", "-v, --version", "MODEL", "--sides N", "--twist N", "--export FILE",
          "--export-size MM", "--export-steps N", "--export-format F", "--snapshot FILE",
          "--size WxH"})
        QVERIFY2(usageText().contains(QLatin1String(option)), option);
    // The number after the name is left open, so a new release does not break the test.
    QVERIFY(versionText().startsWith("Sarvell "));
    QVERIFY(versionText().endsWith('\n'));
}

// Runs under a QCoreApplication, so the tests need no display. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
