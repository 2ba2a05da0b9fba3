/*
 * Checks the embedded icons at three levels: the raw records of embeddedImageTable, the pictures
 * findEmbeddedImage() makes of them, and the lookup by name through the default MimeSourceFactory.
 * The expected names are written out once, in pictureNames and tableOrder, and feed the rows of
 * the tests that run per name. The default factory and the count of decompressions are shared by
 * the whole process, so tests that count, or that need an empty store, call freshCollection()
 * first. Tests that take the collection away register it again at their end for those that follow.
 */
#include "imagecollection.h"
#include "keptpictures.h"
#include "testfiles.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace
{

constexpr int iconSide = 22;
// Four bytes for each pixel: 22 * 22 * 4 = 1936.
constexpr qsizetype pixelBytes = iconSide * iconSide * 4;

const QStringList pictureNames = {"editcopy", "editcut", "editpaste", "filenew",    "fileopen",
                                  "filesave", "print",   "redo",      "searchfind", "undo"};

// The twins do not follow the order of pictureNames: editcopy leads the originals, filenew_1 the
// twins. The table is compared with this list position by position, so an entry moved in one must
// be moved in the other.
const QStringList tableOrder =
    pictureNames + QStringList{"filenew_1",   "fileopen_1",  "filesave_1", "print_1",
                               "undo_1",      "redo_1",      "editcut_1",  "editcopy_1",
                               "editpaste_1", "searchfind_1"};

std::vector<const EmbeddedImage*> tableRecords()
{
    std::vector<const EmbeddedImage*> records;
    // The table carries no length; a record with null data ends it, and the walk depends on that
    // record being there.
    for (const EmbeddedImage* record = embeddedImageTable; record->data; ++record)
        records.push_back(record);
    return records;
}

void addNameRows(const QStringList& names)
{
    // The column has to exist before the first row is added. Each name is both the label and the
    // value of its row.
    QTest::addColumn<QString>("name");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Gives the first record with exactly this name, case included, or null, so callers check the
// result before they read from it.
const EmbeddedImage* recordNamed(const QString& name)
{
    for (const EmbeddedImage* record : tableRecords())
        if (QString::fromUtf8(record->name) == name)
            return record;
    return nullptr;
}

const QImage* fromDefaultFactory(const QString& name)
{
    return MimeSourceFactory::defaultFactory()->data(name);
}

// The collection starts again with an empty store, as at start-up.
void freshCollection()
{
    // The cleanup has to come first: initialising while the collection is still registered adds
    // nothing and would leave the stored pictures in place.
    cleanupEmbeddedImages();
    initEmbeddedImages();
}

// Sets the pictures side by side, enlarged, with a margin of 4 pixels around each. At scale 8 a
// cell is 22 * 8 + 8 = 184 pixels, so ten pictures give a sheet of 1840 by 184.
QImage contactSheet(const QList<QImage>& pictures, int scale)
{
    const int cell = iconSide * scale + 8;
    QImage sheet(cell * int(pictures.size()), cell, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the clear parts of the icons let the background
    // through, so the fill must precede the drawing.
    sheet.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&sheet);
    for (int i = 0; i < pictures.size(); ++i)
        painter.drawImage(QRect(i * cell + 4, 4, iconSide * scale, iconSide * scale), pictures[i]);
    return sheet;
}

} // namespace

class TestImageCollection : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsTheTwentyNamesInOrder();
    void recordsDescribeTheirBytes_data();
    void recordsDescribeTheirBytes();
    void twinsShareTheirBytes_data();
    void twinsShareTheirBytes();
    void everyNameAnswers_data();
    void everyNameAnswers();
    void picturesAreTheSourcePngs_data();
    void picturesAreTheSourcePngs();
    void picturesAreSolidShapes();
    void printTwinHasThePixelsOfPrint();
    void aPictureIsDecompressedOnce();
    void otherNamesAnswerNothing_data();
    void otherNamesAnswerNothing();
    void cleanupTakesTheCollectionAway();
    void registrationHappensOnce();
};

void TestImageCollection::tableHoldsTheTwentyNamesInOrder()
{
    QStringList names;
    for (const EmbeddedImage* record : tableRecords())
        names << QString::fromUtf8(record->name);
    QCOMPARE(names, tableOrder);
}

void TestImageCollection::recordsDescribeTheirBytes_data()
{
    addNameRows(tableOrder);
}

void TestImageCollection::recordsDescribeTheirBytes()
{
    QFETCH(QString, name);
    const EmbeddedImage* record = recordNamed(name);
    QVERIFY(record);
    QCOMPARE(record->width, iconSide);
    QCOMPARE(record->height, iconSide);
    QCOMPARE(record->depth, 32);
    QCOMPARE(record->numColors, 0);
    QCOMPARE(record->colorTable, nullptr);
    QVERIFY(record->alpha);

    // qUncompress() expects the inflated size in four bytes, highest first, ahead of the zlib
    // stream; here they must say 1936. A count of 4 or less would leave no stream at all.
    QVERIFY(record->compressed > 4);
    QCOMPARE(qFromBigEndian<quint32>(record->data), quint32(pixelBytes));
    // The stream inflates from exactly `compressed` bytes and not from one
    // fewer: the count is the length of the data, neither more nor less.
    const qsizetype size = qsizetype(record->compressed);
    QCOMPARE(qUncompress(record->data, size).size(), pixelBytes);
    // The cut stream makes qUncompress() print a warning. It must be announced before the call,
    // and the test fails if it does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qUncompress"));
    QVERIFY(qUncompress(record->data, size - 1).isEmpty());
}

void TestImageCollection::twinsShareTheirBytes_data()
{
    addNameRows(pictureNames);
}

void TestImageCollection::twinsShareTheirBytes()
{
    QFETCH(QString, name);
    const EmbeddedImage* original = recordNamed(name);
    const EmbeddedImage* twin = recordNamed(name + "_1");
    QVERIFY(original && twin);
    // Compares the addresses: the twin has to point at the very same bytes, and an equal copy
    // would fail.
    QCOMPARE(twin->data, original->data);
    QCOMPARE(twin->compressed, original->compressed);
}

void TestImageCollection::everyNameAnswers_data()
{
    addNameRows(tableOrder);
}

void TestImageCollection::everyNameAnswers()
{
    QFETCH(QString, name);
    // No earlier test calls initEmbeddedImages(), so in a full run this passes only if the
    // collection is registered by the time the tests start.
    const QImage* image = fromDefaultFactory(name);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(iconSide, iconSide));
    QVERIFY(image->hasAlphaChannel());
    QCOMPARE(*image, findEmbeddedImage(name));
}

void TestImageCollection::picturesAreTheSourcePngs_data()
{
    addNameRows(pictureNames);
}

void TestImageCollection::picturesAreTheSourcePngs()
{
    QFETCH(QString, name);
    const QString path = QDir(sourceDir()).filePath("app/icons/" + name + ".png");
    const QImage source(path);
    QVERIFY2(!source.isNull(), qPrintable(path));
    // Equality of QImage takes the format into account, and a PNG may load in another one than
    // ARGB32.
    QCOMPARE(findEmbeddedImage(name), source.convertToFormat(QImage::Format_ARGB32));
}

void TestImageCollection::picturesAreSolidShapes()
{
    QList<QImage> pictures;
    for (const QString& name : pictureNames) {
        const QImage image = findEmbeddedImage(name);
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                QVERIFY2(alpha == 0 || alpha == 255, qPrintable(name));
                // The condition picks which counter goes up, so the two add up to the 484 pixels
                // of a 22 by 22 picture; each must reach at least 41.
                ++(alpha ? opaque : clear);
            }
        // A picture, neither an empty square nor a filled one.
        QVERIFY2(opaque > 40 && clear > 40, qPrintable(name));
        pictures << image;
    }
    const KeptPicture kept = keepImage(contactSheet(pictures, 8), "icons_enlarged.png");
}

void TestImageCollection::printTwinHasThePixelsOfPrint()
{
    const QImage print = findEmbeddedImage("print");
    // Null images are equal to each other, so the reference must be shown to hold a picture before
    // anything is compared with it.
    QVERIFY(!print.isNull());
    QCOMPARE(findEmbeddedImage("print_1"), print);
    const QImage* fromFactory = fromDefaultFactory("print_1");
    QVERIFY(fromFactory);
    QCOMPARE(*fromFactory, print);
}

void TestImageCollection::aPictureIsDecompressedOnce()
{
    freshCollection();
    // The count runs on from test to test, so only its growth says anything.
    const int before = embeddedImageDecompressions();
    const QImage* first = fromDefaultFactory("filenew");
    const QImage* second = fromDefaultFactory("filenew");
    QCOMPARE(embeddedImageDecompressions(), before + 1);
    QVERIFY(first);
    // The same address, not just equal pixels: the second request is answered with the picture
    // stored by the first.
    QCOMPARE(second, first);
    QCOMPARE(first->size(), QSize(iconSide, iconSide));
    QVERIFY(first->hasAlphaChannel());
}

void TestImageCollection::otherNamesAnswerNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("capitalised") << QStringLiteral("Filenew");
    QTest::newRow("upper case") << QStringLiteral("PRINT");
    QTest::newRow("unknown") << QStringLiteral("filedelete");
    QTest::newRow("other suffix") << QStringLiteral("undo_2");
    QTest::newRow("trailing space") << QStringLiteral("redo ");
    QTest::newRow("file name") << QStringLiteral("filenew.png");
    // An empty and a null QString compare equal but are different states, so each has its own row.
    QTest::newRow("empty") << QString("");
    QTest::newRow("null") << QString();
}

void TestImageCollection::otherNamesAnswerNothing()
{
    QFETCH(QString, name);
    freshCollection();
    const int before = embeddedImageDecompressions();
    QVERIFY(findEmbeddedImage(name).isNull());
    QCOMPARE(fromDefaultFactory(name), nullptr);
    // A name that is not in the table must be turned down before any data is inflated.
    QCOMPARE(embeddedImageDecompressions(), before);
}

void TestImageCollection::cleanupTakesTheCollectionAway()
{
    freshCollection();
    QVERIFY(fromDefaultFactory("filesave"));
    cleanupEmbeddedImages();
    // The stored picture goes with the factory, not only the table lookup.
    QCOMPARE(fromDefaultFactory("filesave"), nullptr);
    // Unlike filesave, fileopen has not been asked for since the store was emptied, so this covers
    // the lookup in the table.
    QCOMPARE(fromDefaultFactory("fileopen"), nullptr);
    // A cleanup with nothing registered must be harmless.
    cleanupEmbeddedImages();
    QCOMPARE(fromDefaultFactory("filesave"), nullptr);
    initEmbeddedImages();
    QVERIFY(fromDefaultFactory("filesave"));
}

void TestImageCollection::registrationHappensOnce()
{
    initEmbeddedImages();
    initEmbeddedImages();
    // One cleanup has to undo the registration, however many calls came before it.
    cleanupEmbeddedImages();
    // A second factory registered by the second call would still answer.
    QCOMPARE(fromDefaultFactory("undo"), nullptr);
    initEmbeddedImages();
    QVERIFY(fromDefaultFactory("undo"));
}

QTEST_GUILESS_MAIN(TestImageCollection)
#include "tst_imagecollection.moc"
