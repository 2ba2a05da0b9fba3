// Save and Exit, driven from outside: the snapshot file holds what the view
// showed, the confirmation box reads "Saved snapshot", and File -> Exit
// ends the program with 0.
#include "keptpictures.h"
#include "picture.h"
#include "testdisplaymain.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace
{

const QString snapshotFile = QStringLiteral("SarvellSnapshot.png");

} // namespace

class TestE2eSnapshot : public QObject
{
    Q_OBJECT

public:
    explicit TestE2eSnapshot(const TestDisplay& display) : display(display) {}

private slots:
    void initTestCase();
    void savesWhatTheViewShows_data();
    void savesWhatTheViewShows();
    void failedSaveWarnsAndKeepsRunning();
    void fileExitEndsWithZero();

private:
    QImage boxText(WindowId box) const;
    QImage settledBoxText(WindowId box) const;
    QImage referenceBox(const QString& text);
    void save(ViewerSession& session, const QStringList& keys, const QImage& expected);

    const TestDisplay& display;
    QImage confirmation; // the text part of a box reading "Saved snapshot"
    int textHeight = 0;  // the box's height above its buttons
};

// Everything above the buttons: icon and text. The buttons are left out,
// their look follows the keyboard focus.
QImage TestE2eSnapshot::boxText(WindowId box) const
{
    return display.desktop.screenshot(box).copy(0, 0, confirmation.width(), textHeight);
}

// The box's text part once two pictures running agree: a box just mapped
// may not have painted yet.
QImage TestE2eSnapshot::settledBoxText(WindowId box) const
{
    QImage previous;
    for (int i = 0; i < 600; ++i) {
        const QImage current = boxText(box);
        if (!current.isNull() && current == previous)
            return current;
        previous = current;
        QTest::qWait(100);
    }
    return {};
}

// The box the viewer shows, made here with the same toolkit on the same
// display: a picture of its text tells the viewer's box by what it reads.
QImage TestE2eSnapshot::referenceBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Sarvell"), text, QMessageBox::Ok);
    box.setAttribute(Qt::WA_ShowWithoutActivating);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {};
    textHeight = box.button(QMessageBox::Ok)->mapTo(&box, QPoint(0, 0)).y();
    QImage shot;
    QImage previous;
    for (int i = 0; i < 100 && (shot.isNull() || shot != previous); ++i) {
        QTest::qWait(100);
        previous = shot;
        shot = display.desktop.screenshot(box.winId());
    }
    return shot.copy(0, 0, shot.width(), textHeight);
}

void TestE2eSnapshot::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
    confirmation = referenceBox(QStringLiteral("Saved snapshot"));
    QVERIFY2(!confirmation.isNull() && textHeight > 0, "no reference box");
    const KeptPicture kept = keepImage(confirmation, QStringLiteral("e2e-reference-box.png"));
}

void TestE2eSnapshot::savesWhatTheViewShows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Ctrl+S") << QStringList{QStringLiteral("ctrl+s")};
    QTest::newRow("File menu") << QStringList{QStringLiteral("alt+f"), QStringLiteral("s")};
}

// Saves through keys and checks the file against the picture expected, and
// the confirmation box, which it then dismisses.
void TestE2eSnapshot::save(ViewerSession& session, const QStringList& keys, const QImage& expected)
{
    QVERIFY(display.desktop.focus(session.window()));
    for (const QString& key : keys)
        QVERIFY(display.desktop.key(key));
    // The menu, when Save came through it, may still be closing.
    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, "no confirmation box");
    const QImage text = settledBoxText(box);
    const KeptPicture keptBox =
        keepImage(display.desktop.screenshot(box), QStringLiteral("e2e-saved-box.png"));
    QVERIFY2(text == confirmation, "the box does not read \"Saved snapshot\"");

    // The box is up once the file is written.
    const QString path = QDir(session.run.folder()).filePath(snapshotFile);
    QImage saved(path, "PNG");
    QVERIFY2(!saved.isNull(), qPrintable(path));
    QCOMPARE(saved.size(), session.camera.view().size());
    QVERIFY(!saved.hasAlphaChannel());
    const PictureComparison snapshot(saved.convertToFormat(QImage::Format_RGB32), expected,
                                     QStringLiteral("e2e-snapshot"));
    QVERIFY2(snapshot.same(), snapshot.message());

    QVERIFY2(session.dismiss(box), "the box does not go away");
}

void TestE2eSnapshot::savesWhatTheViewShows()
{
    QFETCH(QStringList, keys);
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));

    const QImage first = session.camera.waitForStill();
    save(session, keys, first);
    if (QTest::currentTestFailed())
        return;

    // A second Save replaces the file with the picture of the moment, after
    // SideNum is raised by a key in its field.
    const QList<SpinBoxShape> boxes =
        findSpinBoxes(session.camera.windowShot(), session.camera.view().bottom() + 1);
    QCOMPARE(boxes.size(), 2);
    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.click(session.window(), boxes[0].field()));
    QVERIFY(display.desktop.key(QStringLiteral("Up")));
    const QImage second = session.camera.waitForChange(first);
    QVERIFY2(!second.isNull(), "SideNum did not change the ring");
    save(session, keys, second);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(QDir(folder.path()).entryList(QDir::Files).contains(snapshotFile));
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

// A name the snapshot cannot be written under: a folder is in the way.
void TestE2eSnapshot::failedSaveWarnsAndKeepsRunning()
{
    TestFolder folder({textureFile});
    QVERIFY(QDir(folder.path()).mkdir(snapshotFile));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));

    QVERIFY(display.desktop.key(QStringLiteral("ctrl+s")));
    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, "no box tells that the snapshot was not saved");
    const QImage text = settledBoxText(box);
    const KeptPicture keptBox =
        keepImage(display.desktop.screenshot(box), QStringLiteral("e2e-failed-save-box.png"));
    QVERIFY2(!text.isNull() && text != confirmation, "the box says \"Saved snapshot\"");
    QVERIFY2(session.dismiss(box), "the box does not go away");

    QVERIFY(QFileInfo(folder.filePath(snapshotFile)).isDir());
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

void TestE2eSnapshot::fileExitEndsWithZero()
{
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    QVERIFY(display.desktop.key(QStringLiteral("alt+f")));
    QVERIFY2(session.waitForOtherWindow(), "the File menu does not open");
    QVERIFY(display.desktop.key(QStringLiteral("x")));
    QVERIFY2(session.run.waitForExit(), "File -> Exit does not end the viewer");
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

// The reference box is shown on the test's own display.
int main(int argc, char** argv)
{
    return runOnTestDisplay<TestE2eSnapshot>(argc, argv);
}

#include "tst_e2e_snapshot.moc"
