// A reader process that crashes, runs out of memory or hangs, in a real
// window: the user is told why, and the model that was playing plays on.
#include "ciglwidget.h"
#include "datafiles.h"
#include "mainform.h"
#include "modalcloser.h"
#include "modelscene.h"
#include "quitsignals.h"
#include "settings.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <csignal>

class TestReaderFailures : public QObject
{
    Q_OBJECT

private slots:
    void oldModelPlaysOn_data();
    void oldModelPlaysOn();
    void secondOpenRefusedWhileReading_data();
    void secondOpenRefusedWhileReading();
    void closingTheWindowEndsTheReader_data();
    void closingTheWindowEndsTheReader();
};

void TestReaderFailures::oldModelPlaysOn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("crash") << "crash" << "the reader stopped (signal 11)";
    QTest::newRow("memory") << "allocate" << "the reader ran out of memory";
    QTest::newRow("hang") << "spin" << "the reader made no progress for 20 seconds";
    QTest::newRow("garbage") << "garbage" << "not a scene description";
    // More than a pipe holds, said before it gives up: the reader must not
    // wait on its own words until its time runs out.
    QTest::newRow("many words on its error output")
        << "chatter"
        << "the file is damaged";
}

void TestReaderFailures::oldModelPlaysOn()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_VERIFY(modelScene().frameCount() > 1);
    const Scene::Data* playing = modelScene().sceneData();

    setReaderCommand({SARVELL_MISBEHAVING_READER, "--misbehave", how.toStdString()});
    ModalCloser closer(window.GLView, 0);
    const QString model = QDir(sourceDir()).absoluteFilePath("tests/data/models/fbx/spider.fbx");
    QElapsedTimer took;
    took.start();
    QVERIFY(!window.openModel(model));
    setReaderCommand({});
    QTRY_COMPARE(closer.seen.size(), 1);
    QVERIFY2(closer.seen[0].text.contains(message) ||
                 closer.seen[0].informativeText.contains(message),
             qPrintable(closer.seen[0].text + " / " + closer.seen[0].informativeText));
    QVERIFY2(closer.seen[0].text.contains("spider.fbx") ||
                 closer.seen[0].informativeText.contains("spider.fbx"),
             qPrintable(closer.seen[0].text));
    if (how == "spin")
        QVERIFY2(took.elapsed() < 25000, qPrintable(QString::number(took.elapsed())));
    if (how == "chatter")
        QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));

    // The same model, still playing: its frame moves on.
    QCOMPARE(modelScene().sceneData(), playing);
    QVERIFY(window.viewPlayAction->isChecked());
    const int frame = modelFrame;
    QTRY_VERIFY(modelFrame != frame);
}

void TestReaderFailures::secondOpenRefusedWhileReading_data()
{
    QTest::addColumn<QString>("how"); // the second file comes
    QTest::newRow("dropped") << "drop";
    QTest::newRow("from Recent Models") << "recent";
}

// While a slow reader runs, the window still takes drops and timers: a
// second model asked for meanwhile is refused, and said so, rather than
// opened inside the first, both replacing each other.
void TestReaderFailures::secondOpenRefusedWhileReading()
{
    QFETCH(QString, how);
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    const QString second = QDir(sourceDir()).absoluteFilePath("tests/data/3ds/RotatingCube.3DS");
    Settings::clearRecentModels();
    if (how == "recent")
        Settings::addRecentModel(second);
    MainForm window;
    QVERIFY(showAndActivate(window));

    setReaderCommand({SARVELL_MISBEHAVING_READER, "--misbehave", "slow"});
    ModalCloser closer(window.GLView, 0);
    QString said;
    QTimer::singleShot(800, &window, [&] {
        if (how == "drop") {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(second)});
            const QPoint at = window.GLView->mapTo(&window, window.GLView->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            const QList<QAction*> entries = window.recentMenu->actions();
            QVERIFY(!entries.isEmpty());
            entries.first()->trigger();
        }
        // Once the second open had its turn, before the first has ended.
        QTimer::singleShot(200, &window, [&] { said = window.statusBar()->currentMessage(); });
    });
    const QString model = QDir(sourceDir()).absoluteFilePath("tests/data/models/fbx/spider.fbx");
    const bool opened = window.openModel(model);
    setReaderCommand({});
    QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.value(0).informativeText));
    QVERIFY(opened);
    QCOMPARE(window.modelPath(), model);
    QCOMPARE(window.windowTitle(), QString::fromUtf8("spider.fbx \u2014 Sarvell"));
    // The second was not opened meanwhile: the Recent Models have the first alone.
    const QStringList recent = Settings::recentModels();
    QCOMPARE(recent.first(), model);
    QCOMPARE(recent.count(second), how == "recent" ? 1 : 0);
    QVERIFY2(said.contains("RotatingCube.3DS") && said.contains("spider.fbx"), qPrintable(said));
}

void TestReaderFailures::closingTheWindowEndsTheReader_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("the window closed") << false;
    QTest::newRow("a signal to quit") << true;
}

// A window closed while its reader runs, by the user or by a signal to
// quit, wants no model: the reader is ended then, not given the rest of its
// 20 silent seconds (which kept the program from ending), and nothing is said to
// a window that is gone.
void TestReaderFailures::closingTheWindowEndsTheReader()
{
    QFETCH(bool, bySignal);
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QString before = window.modelPath();

    setReaderCommand({SARVELL_MISBEHAVING_READER, "--misbehave", "spin"});
    ModalCloser closer(window.GLView, 0);
    const QuitOnSignals quitOnSignals([] { QApplication::closeAllWindows(); });
    QTimer::singleShot(500, &window, [&] {
        if (bySignal)
            std::raise(SIGTERM);
        else
            window.close();
    });
    const QString model = QDir(sourceDir()).absoluteFilePath("tests/data/models/fbx/spider.fbx");
    QElapsedTimer took;
    took.start();
    QVERIFY(!window.openModel(model));
    setReaderCommand({});
    QVERIFY(!window.isVisible());
    QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.value(0).informativeText));
    QCOMPARE(window.modelPath(), before);
}

QTEST_MAIN(TestReaderFailures)
#include "tst_readerfailures.moc"
