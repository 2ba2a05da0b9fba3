// Only the by-name lookup is used here, as the main window uses it: nothing
// in this program calls into the icon collection, which must have registered
// itself all the same.
#include "mimesourcefactory.h"

#include <QPixmap>
#include <QTest>

class TestIconRegistration : public QObject
{
    Q_OBJECT

private slots:
    void actionIconsAnswerBeforeAnyCall_data();
    void actionIconsAnswerBeforeAnyCall();
    void otherNamesGiveNullPixmaps_data();
    void otherNamesGiveNullPixmaps();
};

void TestIconRegistration::actionIconsAnswerBeforeAnyCall_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"filenew", "fileopen", "filesave", "print"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestIconRegistration::actionIconsAnswerBeforeAnyCall()
{
    QFETCH(QString, name);
    const QPixmap pixmap = pixmapFromMimeSource(name);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(22, 22));
    QVERIFY(pixmap.hasAlphaChannel());
}

void TestIconRegistration::otherNamesGiveNullPixmaps_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("other case") << QStringLiteral("FileNew");
    QTest::newRow("unknown") << QStringLiteral("fileclose");
    QTest::newRow("null") << QString();
}

void TestIconRegistration::otherNamesGiveNullPixmaps()
{
    QFETCH(QString, name);
    QVERIFY(pixmapFromMimeSource(name).isNull());
}

QTEST_MAIN(TestIconRegistration)
#include "tst_iconregistration.moc"
