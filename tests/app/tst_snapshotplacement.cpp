/*
 * Fits images of several shapes onto pages through snapshotPlacement and checks the exact
 * rectangle that comes back. Each row of placement_data is one run of placement. The rows ask for
 * the largest size that keeps the image's aspect, centred in the direction with room left, and the
 * result must also stay inside the page.
 */
#include "snapshot.h"

#include <QTest>

class TestSnapshotPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

void TestSnapshotPlacement::placement_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("placed");

    QTest::newRow("landscape on a square page: full width, centred down")
        << QSize(400, 300) << QRect(0, 0, 1000, 1000) << QRect(0, 125, 1000, 750);
    QTest::newRow("portrait on a wide page: full height, centred across")
        << QSize(300, 400) << QRect(0, 0, 1200, 600) << QRect(375, 0, 450, 600);
    // 500 * 400 / 300 is 666.67, cut down to 666; half of the 334 columns left over gives the left
    // edge, 167.
    QTest::newRow("landscape on a wider page: full height")
        << QSize(400, 300) << QRect(0, 0, 1000, 500) << QRect(167, 0, 666, 500);
    QTest::newRow("same aspect: the whole page")
        << QSize(400, 300) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("smaller page than image: shrunk")
        << QSize(2000, 1000) << QRect(0, 0, 500, 500) << QRect(0, 125, 500, 250);
    QTest::newRow("page with an offset origin")
        << QSize(400, 300) << QRect(50, 30, 1000, 1000) << QRect(50, 155, 1000, 750);
}

void TestSnapshotPlacement::placement()
{
    QFETCH(QSize, image);
    QFETCH(QRect, page);
    QFETCH(QRect, placed);
    const QRect actual = snapshotPlacement(image, page);
    QCOMPARE(actual, placed);
    QVERIFY(page.contains(actual));
}

QTEST_APPLESS_MAIN(TestSnapshotPlacement)

#include "tst_snapshotplacement.moc"
