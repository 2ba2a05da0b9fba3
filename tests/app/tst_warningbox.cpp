// A warning box shows the names it is given as they are spelled: a path
// whose folders spell markup must not be drawn as markup, or the box would
// load whatever file the markup names (a picture, /dev/zero, a pipe).
#include "testfolder.h"
#include "warningbox.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace
{

// The size of the first modal box to open, which is then closed.
struct ShownBox {
    QSize size;
    QStringList labels;
};

void closeWhenShown(ShownBox& shown)
{
    QTimer::singleShot(50, [&shown] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            closeWhenShown(shown);
            return;
        }
        shown.size = box->size();
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown.labels << label->text();
        box->reject();
    });
}

} // namespace

class TestWarningBox : public QObject
{
    Q_OBJECT

private slots:
    void showsNamesAsSpelled_data();
    void showsNamesAsSpelled();
};

void TestWarningBox::showsNamesAsSpelled_data()
{
    QTest::addColumn<bool>("inText");  // the name in the text, else in the detail
    QTest::addColumn<QString>("name"); // PICTURE stands for a tall picture's path
    QTest::newRow("a picture by its path, in the detail")
        << false << "/tmp/models/<img src=\"PICTURE\">.3ds";
    QTest::newRow("a picture by its path, in the text") << true << "<img src=\"PICTURE\">.3ds";
}

void TestWarningBox::showsNamesAsSpelled()
{
    QFETCH(bool, inText);
    QFETCH(QString, name);
    TestFolder dir;
    QImage tall(40, 3000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QVERIFY(tall.save(dir.filePath("tall.png")));
    name.replace("PICTURE", dir.filePath("tall.png"));

    const QString detail = name + QStringLiteral(":\nit is too short to be a 3DS file.");
    ShownBox shown;
    closeWhenShown(shown);
    if (inText)
        warnWithDetail(nullptr, name, QStringLiteral("it is too short to be a 3DS file."));
    else
        warnWithDetail(nullptr, QStringLiteral("Could not open model"), detail);

    QVERIFY(shown.size.isValid());
    QVERIFY2(
        shown.size.height() < 600,
        qPrintable(QStringLiteral("%1 x %2").arg(shown.size.width()).arg(shown.size.height())));
    QVERIFY2(shown.labels.contains(inText ? name : detail), qPrintable(shown.labels.join('|')));
}

QTEST_MAIN(TestWarningBox)
#include "tst_warningbox.moc"
