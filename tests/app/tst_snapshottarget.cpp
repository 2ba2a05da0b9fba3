/*
 * Gives typed names and filter numbers to snapshotTarget and compares the path, the format and the
 * suffixAdded flag it returns. A known suffix at the end of the name settles the format and leaves
 * the path as typed. Without one the filter decides, its suffix is appended, and the flag reports
 * the change. Each row of target_data is one run of target.
 */
#include "snapshot.h"

#include <QTest>

// Which file and format Save As writes, for the name the user typed and the
// filter chosen in the dialog.
class TestSnapshotTarget : public QObject
{
    Q_OBJECT

private slots:
    void target_data();
    void target();
};

void TestSnapshotTarget::target_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("suffixAdded");

    // Filters: 0 PNG, 1 JPEG, 2 BMP.
    QTest::newRow("png suffix, png filter")
        << "/tmp/a.png" << 0 << "/tmp/a.png" << QByteArray("PNG") << false;
    QTest::newRow("suffix wins over the filter")
        << "/tmp/a.bmp" << 1 << "/tmp/a.bmp" << QByteArray("BMP") << false;
    // Both spellings, jpg and jpeg, mean the format JPEG, and the path keeps the one typed. A
    // suffix added for filter 1 is jpg.
    QTest::newRow("jpeg spelled out")
        << "/tmp/a.jpeg" << 0 << "/tmp/a.jpeg" << QByteArray("JPEG") << false;
    QTest::newRow("suffix in capitals")
        << "/tmp/A.JPG" << 2 << "/tmp/A.JPG" << QByteArray("JPEG") << false;
    QTest::newRow("no suffix, png filter")
        << "/tmp/shot" << 0 << "/tmp/shot.png" << QByteArray("PNG") << true;
    QTest::newRow("no suffix, jpeg filter")
        << "/tmp/shot" << 1 << "/tmp/shot.jpg" << QByteArray("JPEG") << true;
    QTest::newRow("no suffix, bmp filter")
        << "/tmp/shot" << 2 << "/tmp/shot.bmp" << QByteArray("BMP") << true;
    QTest::newRow("unknown suffix kept, the filter's added")
        << "/tmp/shot.tiff" << 1 << "/tmp/shot.tiff.jpg" << QByteArray("JPEG") << true;
    QTest::newRow("a dot in a folder name is no suffix")
        << "/tmp/v1.png.d/shot" << 2 << "/tmp/v1.png.d/shot.bmp" << QByteArray("BMP") << true;
    // The numbers on either side of the valid range 0 to 2, here -1 and below 3, both fall back to
    // filter 0.
    QTest::newRow("a filter not offered counts as the first")
        << "/tmp/shot" << -1 << "/tmp/shot.png" << QByteArray("PNG") << true;
    QTest::newRow("a filter past the last counts as the first")
        << "/tmp/shot" << 3 << "/tmp/shot.png" << QByteArray("PNG") << true;
}

void TestSnapshotTarget::target()
{
    QFETCH(QString, given);
    QFETCH(int, filter);
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(bool, suffixAdded);

    const SnapshotTarget target = snapshotTarget(given, filter);
    QCOMPARE(target.path, path);
    QCOMPARE(target.format, format);
    QCOMPARE(target.suffixAdded, suffixAdded);
}

// Only a QCoreApplication is made, so these tests can run without a display.
QTEST_GUILESS_MAIN(TestSnapshotTarget)
#include "tst_snapshottarget.moc"
