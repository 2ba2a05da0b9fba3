// sarvell --export as a user runs it: with no display at all, it writes the
// ring and ends; admesh passes what it writes without repairs; a mistake in
// the options ends with 2 and a failed write with 1, each saying why.
#include "admesh.h"
#include "nodisplayrun.h"
#include "ringsolid.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace
{

using Run = NoDisplayRun;

// SARVELL_BINARY must be a string literal supplied by the build, since QStringLiteral takes it at
// compile time. The folder is where relative names such as ring.stl end up, so the tests look
// there for what the run wrote.
Run sarvell(const QStringList& arguments, const QString& folder)
{
    return runWithoutDisplay(QStringLiteral(SARVELL_BINARY), arguments, folder);
}

} // namespace

// The tests make a QTemporaryDir inside the test body, so a data row starts with an empty folder.
// What lies there afterwards is what the run left, plus what the test itself put in beforehand.
class TestExportCommand : public QObject
{
    Q_OBJECT

private slots:
    void writesWithoutDisplay_data();
    void writesWithoutDisplay();
    void liesFlatAtTheSizeAsked_data();
    void liesFlatAtTheSizeAsked();
    void refused_data();
    void refused();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void undecodableNameRefused();
};

void TestExportCommand::writesWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("start"); // of the file
    QTest::addColumn<int>("size");         // of the file; 0: not checked
    // Binary STL has an 80-byte header, a four-byte count and 50 bytes per facet. Five sides over
    // 360 steps give 2 * 5 * 360 = 3600 facets, hence 180084 bytes. No --export-steps is passed,
    // so the size also holds the default of 360 in place.
    QTest::newRow("binary STL") << QStringList{"--export", "ring.stl", "--sides",
                                               "5",        "--twist",  "2"}
                                << "ring.stl" << QByteArray("Binary STL") << 84 + 50 * 2 * 5 * 360;
    // Uses the --export=name form and leaves out --sides and --twist, so the first line of the
    // file has to name their defaults, 3 and 1.
    QTest::newRow("OBJ, 36 steps")
        << QStringList{"--export=ring.obj", "--export-steps", "36"} << "ring.obj"
        << QByteArray("# Sarvell ring, 3 sides, twist 1") << 0;
    // Sides, twist and steps all at their upper limits, with --export given last: the order of the
    // options must not matter.
    QTest::newRow("PLY, 99 sides, 720 steps")
        << QStringList{"--sides",        "99",  "--twist",  "99",
                       "--export-steps", "720", "--export", "ring.ply"}
        << "ring.ply" << QByteArray("ply\nformat binary_little_endian 1.0\n") << 0;
}

void TestExportCommand::writesWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    QFETCH(int, size);
    QTemporaryDir dir;
    const Run run = sarvell(arguments, dir.path());
    // QCOMPARE leaves the test at the first mismatch. With stderr compared ahead of the exit code,
    // a failed run shows its message in the log and not just a number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    const QByteArray bytes = fileBytes(dir.filePath(file));
    QVERIFY2(bytes.startsWith(start), bytes.left(80).constData());
    if (size)
        QCOMPARE(bytes.size(), size);
    // Hidden files are listed too, so a temporary file left beside the result under a dotted name
    // also fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(file));
}

void TestExportCommand::liesFlatAtTheSizeAsked_data()
{
    QTest::addColumn<QStringList>("arguments"); // besides --export ring.stl
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("size"); // the larger side of its footprint
    QTest::addColumn<bool>("ascii");
    // No options at all, so the figures in this row are the program's own defaults: 3 sides, twist
    // 1, 360 steps, 80 mm, binary STL.
    QTest::newRow("the defaults") << QStringList() << 3 << 1 << 360 << 80.0 << false;
    QTest::newRow("5 sides, twist 2, 60 mm, 180 steps")
        << QStringList{"--sides", "5", "--twist", "2", "--export-size", "60", "--export-steps",
                       "180"}
        << 5 << 2 << 180 << 60.0 << false;
    QTest::newRow("square, no twist, 12.5 mm")
        << QStringList{"--sides", "4", "--twist", "0", "--export-size", "12.5"} << 4 << 0 << 360
        << 12.5 << false;
    QTest::newRow("7 sides, twist 3, 250 mm, ASCII")
        << QStringList{"--sides", "7", "--twist", "3", "--export-size", "250", "--export-format",
                       "ascii-stl", "--export-steps", "72"}
        << 7 << 3 << 72 << 250.0 << true;
    QTest::newRow("3 sides, no twist, ASCII")
        << QStringList{"--twist", "0", "--export-format=ascii-stl"} << 3 << 0 << 360 << 80.0
        << true;
}

// What the command writes stands on a printer's bed as a slicer shows it:
// its axis along z, on z = 0, centred in x and y, as wide as asked, and a
// solid admesh takes without a repair.
void TestExportCommand::liesFlatAtTheSizeAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    QFETCH(double, size);
    QFETCH(bool, ascii);
    QTemporaryDir dir;
    // The name is ring.stl in the ASCII rows as well: the suffix alone gives binary, and
    // --export-format switches to text.
    const Run run = sarvell(QStringList{"--export", "ring.stl"} + arguments, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // A text STL opens with the word "solid". The binary header must not, because readers commonly
    // tell the two kinds apart by that word.
    QCOMPARE(fileBytes(dir.filePath("ring.stl")).startsWith("solid "), ascii);

    QString problem;
    const QString report = admeshReport(dir.filePath("ring.stl"), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Two facets for each side at each step: 7 sides over 72 steps make 1008.
    const qulonglong facets = 2ull * sides * steps;
    // admesh prints the count in two columns, before and after its processing, and both %1 take
    // the same number: a facet added or dropped on the way breaks the match. The \\b keeps 1008
    // from matching the start of a longer number.
    QVERIFY2(report.contains(QRegularExpression(
                 QStringLiteral("Number of facets\\s*:\\s*%1\\s+%1\\b").arg(facets))),
             qPrintable(report));
    QVERIFY2(admeshRepairs(report).isEmpty(), qPrintable(admeshRepairs(report).join(", ")));
    QCOMPARE(report.contains("Binary STL file"), !ascii);

    double lowest[3], highest[3];
    for (int axis = 0; axis < 3; ++axis) {
        // X, Y and Z follow one another in the character set, so axis 0, 1 and 2 give the letters
        // admesh uses in its "Min X = ..., Max X = ..." lines.
        const QString name(QChar('X' + axis));
        const QRegularExpressionMatch range =
            QRegularExpression(QStringLiteral("Min %1 = *([-0-9.]+), Max %1 = *([-0-9.]+)").arg(name))
                .match(report);
        QVERIFY2(range.hasMatch(), qPrintable(report));
        lowest[axis] = range.captured(1).toDouble();
        highest[axis] = range.captured(2).toDouble();
    }
    const QString box = QStringLiteral("x %1..%2, y %3..%4, z %5..%6")
                            .arg(lowest[0]).arg(highest[0]).arg(lowest[1]).arg(highest[1])
                            .arg(lowest[2]).arg(highest[2]);
    constexpr double tolerance = 0.01; // mm
    const double width = std::max(highest[0] - lowest[0], highest[1] - lowest[1]);
    QVERIFY2(std::abs(width - size) <= tolerance, qPrintable(box));
    // The sum of the two ends is twice the distance of the centre from zero, so a tolerance of
    // 0.01 lets the centre be 0.005 mm off.
    QVERIFY2(std::abs(lowest[0] + highest[0]) <= tolerance, qPrintable(box));
    QVERIFY2(std::abs(lowest[1] + highest[1]) <= tolerance, qPrintable(box));
    QVERIFY2(std::abs(lowest[2]) <= tolerance, qPrintable(box));
    // Lying flat: as high as the profile across, well under its width.
    QVERIFY2(highest[2] < width / 2, qPrintable(box));

    // Builds the same solid in the test and compares its volume with the one admesh measured in
    // the file, to one part in 10000. placeOnBed has to come first, as the size asked for enters
    // only there. A solid wound inside out has a negative signed volume, which makes the bound
    // negative, so it cannot pass.
    RingSolid solid = sweepRingSolid({sides, twist, steps});
    placeOnBed(solid, size);
    const QRegularExpressionMatch volume =
        QRegularExpression("Volume\\s*:\\s*([0-9.]+)").match(report);
    QVERIFY2(volume.hasMatch(), qPrintable(report));
    QVERIFY(std::abs(volume.captured(1).toDouble() - signedVolume(solid)) <
            1e-4 * signedVolume(solid));
}

void TestExportCommand::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason"); // the first line of stderr
    // One below the lowest value allowed; the twist row goes one above the highest. The message
    // has to quote the value as it was typed.
    QTest::newRow("sides out of range") << QStringList{"--export", "ring.stl", "--sides", "2"}
                                        << "--sides takes a whole number from 3 to 99, not \"2\".";
    QTest::newRow("twist out of range")
        << QStringList{"--export", "ring.stl", "--twist", "100"}
        << "--twist takes a whole number from 0 to 99, not \"100\".";
    // The value begins with a dash, yet it must be read as the size that belongs to --export-size
    // and not as another option.
    QTest::newRow("size out of range")
        << QStringList{"--export", "ring.stl", "--export-size", "-5"}
        << "--export-size takes millimetres from 1 to 10000, not \"-5\".";
    QTest::newRow("steps out of range")
        << QStringList{"--export", "ring.stl", "--export-steps", "1000"}
        << "--export-steps takes a whole number from 36 to 720, not \"1000\".";
    QTest::newRow("unknown format")
        << QStringList{"--export", "ring.3ds"}
        << "--export writes .stl, .obj or .ply files, not \"ring.3ds\".";
    // 72 is within the range for steps, so the refusal comes from the missing --export alone.
    QTest::newRow("steps without an export")
        << QStringList{"--export-steps", "72"} << "--export-steps is for --export.";
    QTest::newRow("format without an export")
        << QStringList{"--export-format", "ascii-stl"} << "--export-format is for --export.";
    QTest::newRow("format not known")
        << QStringList{"--export", "ring.stl", "--export-format", "ascii"}
        << "--export-format takes stl, ascii-stl, obj or ply, not \"ascii\".";
    // The suffix and the format are both known ones; it is the pair that is refused, and the
    // message names the suffix the format goes with.
    QTest::newRow("format and suffix disagree")
        << QStringList{"--export", "ring.obj", "--export-format", "ascii-stl"}
        << "--export-format ascii-stl writes .stl files, not \"ring.obj\".";
}

// Refused before anything is written, and before a display is looked for.
void TestExportCommand::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const Run run = sarvell(arguments, dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.section('\n', 0, 0), reason);
    // The usage text has to start on the second line, which also means that the reason takes
    // exactly one line.
    QVERIFY(run.err.section('\n', 1, 1).startsWith("Usage: sarvell"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCommand::failedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderInTheWay");
    // Here the parent folder does not exist; in the row below, the target name is already taken by
    // a folder.
    QTest::newRow("no such folder") << "missing/ring.stl" << false;
    QTest::newRow("a folder of that name") << "ring.stl" << true;
}

void TestExportCommand::failedWriteSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(bool, folderInTheWay);
    QTemporaryDir dir;
    if (folderInTheWay) {
        QVERIFY(QDir(dir.path()).mkdir(name));
        // A file inside makes the folder non-empty, and the listing further down shows whether the
        // run left it alone. The QFile closes at the end of this block, before the program starts.
        QFile kept(dir.filePath(name + "/kept"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    }
    const Run run = sarvell({"--export", name}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("Could not export ring: " + name + ": "), qPrintable(run.err));
    // Requires some reason after the name, since the startsWith above would accept a blank one.
    // For missing/ring.stl the fixed part is 42 characters long with its line break, so the output
    // must be longer than that.
    QVERIFY(run.err.size() > QString("Could not export ring: " + name + ": \n").size());
    // One line and no usage text: the options were right, unlike in the runs that end with 2.
    QCOMPARE(run.err.count('\n'), 1);
    if (folderInTheWay)
        QCOMPARE(QDir(dir.filePath(name)).entryList(QDir::Files), QStringList("kept"));
    // QDir::Files leaves folders out, so the folder standing in the way is not listed, and an
    // empty list means that no partial file stayed behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A name in Latin-1 under a UTF-8 system would read as the name with U+FFFD
// in its place: the file of that name is a user's, and stays as it was.
void TestExportCommand::undecodableNameRefused()
{
    QTemporaryDir dir;
    // The three bytes are U+FFFD in UTF-8, the character a decoder puts in place of the stray byte
    // E9 passed below.
    const QString lookalike = QString::fromUtf8("r\xef\xbf\xbd.stl");
    QFile precious(dir.filePath(lookalike));
    QVERIFY(precious.open(QIODevice::WriteOnly) && precious.write("precious\n") == 9);
    // Closed before the run, so that the contents are on disk while the program works.
    precious.close();

    // Passed as raw bytes and not through sarvell(), whose QStringList would be encoded again on
    // the way and could not deliver a lone E9 under UTF-8.
    const Run run = runWithoutDisplay(QStringLiteral(SARVELL_BINARY),
                                      QByteArrayList{"--export", "r\xe9.stl"}, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.firstErrorLine().contains("holds bytes that are not text in the system's encoding"),
             qPrintable(run.err));
    QVERIFY(run.err.section('\n', 1, 1).startsWith("Usage: sarvell"));
    QCOMPARE(fileBytes(dir.filePath(lookalike)), QByteArray("precious\n"));
    // The lookalike must be the sole file, so nothing was written under some other spelling of the
    // name either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(lookalike));
}

// Runs the tests under a plain QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
