// The ring written to a file: the format a name asks for, the bytes the
// solid's writers give, and an existing file kept whole when writing fails.
#include "processlimits.h"
#include "ringexport.h"
#include "ringsolid.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

// Qt Test cases for the path rules and the export of a ring solid. Each slot whose name ends in
// _data fills a table, and the slot it is named after runs once per row, fetching the columns by
// name. The path tests work on strings alone, while the export tests run exportRing in a fresh
// temporary folder and read the result back from disk. Declaring SolidFormat as a metatype lets it
// be a column type in those tables.
Q_DECLARE_METATYPE(SolidFormat)

namespace
{

} // namespace

class TestRingExport : public QObject
{
    Q_OBJECT

private slots:
    void formatForPath_data();
    void formatForPath();
    void suffixAdded_data();
    void suffixAdded();
    void writesTheSolid_data();
    void writesTheSolid();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
};

void TestRingExport::formatForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("stl") << "ring.stl" << int(SolidFormat::binaryStl);
    QTest::newRow("STL in capitals") << "/tmp/RING.STL" << int(SolidFormat::binaryStl);
    QTest::newRow("obj") << "a.b/ring.obj" << int(SolidFormat::obj);
    QTest::newRow("ply") << "ring.Ply" << int(SolidFormat::binaryPly);
    QTest::newRow("no suffix") << "ring" << -1;
    // The only dot belongs to the folder, so searching the whole path for the last one would
    // wrongly find a suffix here.
    QTest::newRow("suffix of the folder only") << "out.stl/ring" << -1;
    QTest::newRow("another suffix") << "ring.stl.png" << -1;
    QTest::newRow("dot at the end") << "ring." << -1;
}

void TestRingExport::formatForPath()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<SolidFormat> found = solidFormatForPath(path);
    // The optional is flattened to an int so that one column can also hold "none": "ring.Ply"
    // gives int(SolidFormat::binaryPly), "ring" gives -1.
    QCOMPARE(found ? int(*found) : -1, format);
}

void TestRingExport::suffixAdded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SolidFormat>("format");
    QTest::addColumn<QString>("path");
    QTest::newRow("kept") << "ring.stl" << SolidFormat::binaryStl << "ring.stl";
    QTest::newRow("kept in capitals") << "ring.OBJ" << SolidFormat::obj << "ring.OBJ";
    QTest::newRow("ASCII STL is .stl") << "ring" << SolidFormat::asciiStl << "ring.stl";
    QTest::newRow("added") << "ring" << SolidFormat::binaryPly << "ring.ply";
    // Only the suffix of the chosen format counts as already there, so .stl stays as part of the
    // name.
    QTest::newRow("another format's suffix") << "ring.stl" << SolidFormat::obj << "ring.stl.obj";
    QTest::newRow("in a folder with a dot")
        << "my.prints/ring" << SolidFormat::obj << "my.prints/ring.obj";
}

void TestRingExport::suffixAdded()
{
    QFETCH(QString, typed);
    QFETCH(SolidFormat, format);
    QFETCH(QString, path);
    QCOMPARE(withSolidFormatSuffix(typed, format), path);
    // Only the presence of a format is checked, not which one: ASCII STL also ends in .stl, which
    // reads back as binary STL.
    QCOMPARE(solidFormatForPath(path).has_value(), true);
}

void TestRingExport::writesTheSolid_data()
{
    QTest::addColumn<SolidFormat>("format");
    QTest::newRow("binary STL") << SolidFormat::binaryStl;
    QTest::newRow("ASCII STL") << SolidFormat::asciiStl;
    QTest::newRow("OBJ") << SolidFormat::obj;
    QTest::newRow("PLY") << SolidFormat::binaryPly;
}

// The file holds what the writers give for the ring at the size and steps
// asked, over a file that was there before.
void TestRingExport::writesTheSolid()
{
    QFETCH(SolidFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("ring." + solidFormatSuffix(format));
    QVERIFY(writeFileBytes(path, "an older file"));
    RingExportSettings settings;
    settings.format = format;
    settings.width = 42.0;
    settings.steps = 72;
    QString reason;
    QVERIFY2(exportRing(6, 4, settings, path, &reason), qPrintable(reason));

    RingSolid solid = sweepRingSolid({6, 4, 72});
    placeOnBed(solid, 42.0);
    // The comparison is byte for byte, so this title must match the one exportRing builds from 6
    // sides, twist 4 and width 42.0.
    const std::string expected =
        encodeSolid(solid, format, "Sarvell ring, 6 sides, twist 4, 42 mm across");
    QCOMPARE(fileBytes(path), QByteArray::fromStdString(expected));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList("ring." + solidFormatSuffix(format)));
}

void TestRingExport::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full half way") << "full";
    QTest::newRow("folder not writable") << "read-only";
    QTest::newRow("no such folder") << "missing folder";
}

void TestRingExport::failedWriteKeepsTheFile()
{
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = dir.filePath("ring.stl");
    // Written before any limit is set, since its 5000 bytes exceed the 1000 allowed below. The
    // pattern repeats only every 256 bytes, so shifted or cut content shows up.
    QByteArray before(5000, '\0');
    for (int i = 0; i < before.size(); ++i)
        before[i] = char(i * 7);
    QVERIFY(writeFileBytes(path, before));

    RingExportSettings settings;
    QString reason;
    // Starts as true so that only a refusal by exportRing can pass the check below.
    bool written = true;
    if (cause == "full") {
        FileSizeLimit limit(1000);
        written = exportRing(5, 2, settings, path, &reason);
    } else if (cause == "read-only") {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        {
            // Root ignores the folder's permission bits, so the export runs as an ordinary user.
            // The inner block ends that before the permissions are restored.
            UnprivilegedUser user;
            written = exportRing(5, 2, settings, path, &reason);
        }
        // Without write permission the temporary folder could not be emptied and removed at the
        // end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // Here the target is not the old file, which must still come through untouched.
        written = exportRing(5, 2, settings, dir.filePath("no such folder/ring.stl"), &reason);
    }
    QVERIFY(!written);
    QVERIFY2(!reason.isEmpty(), "a failure says why");
    QCOMPARE(fileBytes(path), before);
    // No half-written temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("ring.stl"));
}

QTEST_GUILESS_MAIN(TestRingExport)
#include "tst_ringexport.moc"
