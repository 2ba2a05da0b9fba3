/*
 * Checks where a MimeSourceFactory looks for a name: in its own store first and then, for the
 * default factory, in the added factories in the order they were added. The tests register a
 * CountingFactory and read from its counter whether a request got that far, besides looking at the
 * colour of the picture that comes back. The default factory lives on between tests and keeps what
 * is stored in it, so each test uses picture names of its own.
 */
#include "mimesourcefactory.h"

#include <QPixmap>
#include <QTest>

#include <memory>

namespace
{

QImage filled(QColor colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Counts the requests it gets; takes itself off the default factory when it
// goes, so that a failed check cannot leave it registered.
class CountingFactory : public MimeSourceFactory
{
public:
    // A test may have removed the factory already, so this can be a second removal of the same
    // one.
    ~CountingFactory() override { removeFactory(this); }
    const QImage* data(const QString& abs_name) const override
    {
        // Counted before the store is searched, so a miss counts as much as a hit.
        ++asked;
        return MimeSourceFactory::data(abs_name);
    }
    // Mutable because data() is const and still has to count.
    mutable int asked = 0;
};

MimeSourceFactory* defaultFactory()
{
    return MimeSourceFactory::defaultFactory();
}

} // namespace

class TestMimeSourceFactory : public QObject
{
    Q_OBJECT

private slots:
    void defaultFactoryIsOneObject();
    void ownStoreComesFirst();
    void addedFactoriesAreAskedInOrder();
    void removedFactoryIsNoLongerAsked();
    void addingTwiceRegistersOnce();
    void plainFactoryAnswersOnlyFromItsStore();
    void storingAgainReplaces();
    void pixmapByName_data();
    void pixmapByName();
};

void TestMimeSourceFactory::defaultFactoryIsOneObject()
{
    QVERIFY(defaultFactory());
    QCOMPARE(MimeSourceFactory::defaultFactory(), defaultFactory());
}

void TestMimeSourceFactory::ownStoreComesFirst()
{
    CountingFactory added;
    added.setImage("ownfirst", filled(Qt::red));
    MimeSourceFactory::addFactory(&added);
    // Stored after the other factory was added, so an answer in blue cannot be owed to the order
    // of the calls.
    defaultFactory()->setImage("ownfirst", filled(Qt::blue));

    const QImage* image = defaultFactory()->data("ownfirst");
    QVERIFY(image);
    QCOMPARE(image->pixel(0, 0), QColor(Qt::blue).rgba());
    QCOMPARE(added.asked, 0);
}

void TestMimeSourceFactory::addedFactoriesAreAskedInOrder()
{
    CountingFactory first;
    CountingFactory second;
    first.setImage("inboth", filled(Qt::red));
    second.setImage("inboth", filled(Qt::green));
    // Only the second factory has this one, so the first must miss and the search go on.
    second.setImage("insecond", filled(Qt::yellow));
    MimeSourceFactory::addFactory(&first);
    MimeSourceFactory::addFactory(&second);

    const QImage* both = defaultFactory()->data("inboth");
    QVERIFY(both);
    QCOMPARE(both->pixel(0, 0), QColor(Qt::red).rgba());
    // The first hit ends the search.
    QCOMPARE(second.asked, 0);

    const QImage* onlySecond = defaultFactory()->data("insecond");
    QVERIFY(onlySecond);
    QCOMPARE(onlySecond->pixel(0, 0), QColor(Qt::yellow).rgba());
    QCOMPARE(defaultFactory()->data("innone"), nullptr);
}

void TestMimeSourceFactory::removedFactoryIsNoLongerAsked()
{
    CountingFactory added;
    added.setImage("removed", filled(Qt::red));
    MimeSourceFactory::addFactory(&added);
    // The picture is answered once before the removal; a null afterwards then shows that the
    // default factory kept nothing of it in its own store.
    QVERIFY(defaultFactory()->data("removed"));

    MimeSourceFactory::removeFactory(&added);
    const int asked = added.asked;
    QCOMPARE(defaultFactory()->data("removed"), nullptr);
    QCOMPARE(added.asked, asked);
}

void TestMimeSourceFactory::addingTwiceRegistersOnce()
{
    CountingFactory added;
    added.setImage("twice", filled(Qt::red));
    MimeSourceFactory::addFactory(&added);
    MimeSourceFactory::addFactory(&added);
    // A name that no factory holds sends the search through the whole list, so a double entry
    // would show as two requests. A hit would stop at the first and hide it.
    QVERIFY(defaultFactory()->data("nosuchpicture") == nullptr);
    QCOMPARE(added.asked, 1);

    MimeSourceFactory::removeFactory(&added);
    // One removal is enough even after two additions.
    QCOMPARE(defaultFactory()->data("twice"), nullptr);
}

void TestMimeSourceFactory::plainFactoryAnswersOnlyFromItsStore()
{
    CountingFactory added;
    added.setImage("elsewhere", filled(Qt::red));
    MimeSourceFactory::addFactory(&added);

    MimeSourceFactory plain;
    // The added factory is on the default factory's list; a plain one must not consult it.
    QCOMPARE(plain.data("elsewhere"), nullptr);
    QCOMPARE(added.asked, 0);
    plain.setImage("here", filled(Qt::green));
    QVERIFY(plain.data("here"));
    // The reverse holds too: a factory that was never added is invisible to the default one.
    QCOMPARE(defaultFactory()->data("here"), nullptr);
}

void TestMimeSourceFactory::storingAgainReplaces()
{
    MimeSourceFactory factory;
    factory.setImage("again", filled(Qt::red));
    factory.setImage("again", filled(Qt::green));
    const QImage* image = factory.data("again");
    QVERIFY(image);
    QCOMPARE(image->pixel(0, 0), QColor(Qt::green).rgba());
}

void TestMimeSourceFactory::pixmapByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("answers");
    QTest::newRow("stored") << QStringLiteral("pixmapsource") << true;
    QTest::newRow("other case") << QStringLiteral("PixmapSource") << false;
    QTest::newRow("unknown") << QStringLiteral("nopixmap") << false;
    QTest::newRow("null") << QString() << false;
}

void TestMimeSourceFactory::pixmapByName()
{
    QFETCH(QString, name);
    QFETCH(bool, answers);
    CountingFactory added;
    added.setImage("pixmapsource", filled(QColor(10, 20, 30)));
    MimeSourceFactory::addFactory(&added);

    // Only a name is passed, so the picture can be reached only by way of the default factory.
    const QPixmap pixmap = pixmapFromMimeSource(name);
    QCOMPARE(!pixmap.isNull(), answers);
    if (answers) {
        QCOMPARE(pixmap.size(), QSize(4, 3));
        // (3, 2) is the last pixel of a picture of 4 by 3.
        QCOMPARE(pixmap.toImage().pixel(3, 2), QColor(10, 20, 30).rgba());
    }
}

// QPixmap needs a GUI application, which the guiless main does not create.
QTEST_MAIN(TestMimeSourceFactory)
#include "tst_mimesourcefactory.moc"
