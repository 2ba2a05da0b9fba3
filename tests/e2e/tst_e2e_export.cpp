// File -> Export Ring driven from outside, as a user does it with the
// keyboard: the viewer started with a ring of its own, the export dialog
// given a size and steps, a file name typed without its suffix; the file
// written is the ring shown, and admesh finds nothing to repair in it.
#include "admesh.h"
#include "keptpictures.h"
#include "testdisplaymain.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

class TestE2eExport : public QObject
{
    Q_OBJECT

public:
    explicit TestE2eExport(const TestDisplay& display) : display(display) {}

private slots:
    void initTestCase();
    void exportFromTheMenu();

private:
    WindowId waitForNewWindow(ViewerSession& session, const QString& caption, WindowId not_);

    const TestDisplay& display;
};

void TestE2eExport::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

// A window of the viewer's with caption, other than the main window and
// not_ (a dialog that may still be going away).
WindowId TestE2eExport::waitForNewWindow(ViewerSession& session, const QString& caption,
                                         WindowId not_)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && session.run.isRunning()) {
        for (WindowId shown : display.desktop.visibleWindows(session.run.pid()))
            if (shown != session.window() && shown != not_ &&
                display.desktop.windowName(shown) == caption)
                return shown;
        QThread::msleep(100);
    }
    return 0;
}

void TestE2eExport::exportFromTheMenu()
{
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder, {"--sides", "5", "--twist", "2"});
    QVERIFY2(session.start(), qPrintable(session.failure()));

    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.key(QStringLiteral("alt+f")));
    QVERIFY2(session.waitForOtherWindow(), "the File menu does not open");
    QVERIFY(display.desktop.key(QStringLiteral("e")));

    // Format as it comes (binary STL); 60 mm across; 180 steps.
    const WindowId settings = waitForNewWindow(session, QStringLiteral("Export Ring"), 0);
    QVERIFY2(settings, "no export dialog");
    QVERIFY(display.desktop.focus(settings));
    QVERIFY(display.desktop.key(QStringLiteral("Tab")));
    QVERIFY(display.desktop.key(QStringLiteral("ctrl+a")));
    QVERIFY(display.desktop.type(QStringLiteral("60")));
    QVERIFY(display.desktop.key(QStringLiteral("Tab")));
    QVERIFY(display.desktop.key(QStringLiteral("ctrl+a")));
    QVERIFY(display.desktop.type(QStringLiteral("180")));
    QTest::qWait(300);
    const KeptPicture keptDialog =
        keepImage(display.desktop.screenshot(settings), QStringLiteral("e2e-export-dialog.png"));
    QVERIFY(display.desktop.key(QStringLiteral("Return")));

    const WindowId files = waitForNewWindow(session, QStringLiteral("Export Ring"), settings);
    QVERIFY2(files, "no file dialog");
    QVERIFY(display.desktop.focus(files));
    QTest::qWait(300);
    QVERIFY(display.desktop.key(QStringLiteral("ctrl+a")));
    QVERIFY(display.desktop.type(QStringLiteral("ring")));
    QVERIFY(display.desktop.key(QStringLiteral("Return")));

    const WindowId box = waitForNewWindow(session, QStringLiteral("Sarvell"), 0);
    QVERIFY2(box, "no confirmation box");
    QTest::qWait(300);
    const KeptPicture keptBox =
        keepImage(display.desktop.screenshot(box), QStringLiteral("e2e-exported-box.png"));
    QVERIFY2(session.dismiss(box), "the box does not go away");

    // The suffix the format takes was added to the name typed.
    const QString path = folder.filePath(QStringLiteral("ring.stl"));
    QFile written(path);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("Binary STL: Sarvell ring, 5 sides, twist 2, 60 mm across"));
    QCOMPARE(bytes.size(), 84 + 50 * 2 * 5 * 180);

    QString problem;
    const QString report = admeshReport(path, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(report.contains(QRegularExpression("Number of facets\\s*:\\s*1800\\s+1800\\b")),
             qPrintable(report));
    QVERIFY2(admeshRepairs(report).isEmpty(), qPrintable(admeshRepairs(report).join(", ")));
    // Lying flat, 60 mm wide: this ring's footprint is wider along y.
    QVERIFY2(report.contains(QRegularExpression("Min Y = *-30\\.0000\\d*, Max Y = *30\\.0000")),
             qPrintable(report));
    QVERIFY2(report.contains(QRegularExpression("Min Z = *0\\.0000")), qPrintable(report));

    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

int main(int argc, char** argv)
{
    return runOnTestDisplay<TestE2eExport>(argc, argv);
}

#include "tst_e2e_export.moc"
