#include "actiontests.h"
#include "ciglwidget.h"
#include "mainform.h"
#include "modelfixtures.h"
#include "restingview.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <lib3ds/file.h>

#include <algorithm>
#include <cmath>

namespace
{

// Counts the view's paints.
struct PaintCounter {
    explicit PaintCounter(CIGLWidget* view) : view(view) {}
    int over(int ms)
    {
        const long long before = view->paintCount;
        QTest::qWait(ms);
        return static_cast<int>(view->paintCount - before);
    }
    // The paints over ms with a repaint asked for whenever the loop is idle:
    // as many as this machine manages.
    int unpacedOver(int ms)
    {
        QTimer asker;
        QObject::connect(&asker, &QTimer::timeout, view, qOverload<>(&QWidget::update));
        asker.start(0);
        return over(ms);
    }
    CIGLWidget* view;
};

// Counts the times the window's widgets are drawn again and the window
// composed anew (each costs the GL renderer a picture of the whole window).
struct RecomposeCounter : QObject {
    explicit RecomposeCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
    int over(int ms)
    {
        const int before = count;
        QTest::qWait(ms);
        return count - before;
    }
    int count = 0;
};

} // namespace

// View -> Play, the steps and the speeds, and how often the view paints
// while the model plays, is paused or has nothing to play.
class TestPlayActions : public QObject
{
    Q_OBJECT

private slots:
    void pausedWindowIsNotRecomposed();
    void playPauseAndStep();
    void pacedPaints();
    void pacedPaintsFollowTheSpeed_data();
    void pacedPaintsFollowTheSpeed();
    void oneFrameModelPaintsNoMore();
    void stillModelDisablesPlaying_data();
    void stillModelDisablesPlaying();
    void noModelOffersNoPlaying();
};

// A paused window left alone is not drawn at all: the view has the keyboard
// from the start, so no spin box blinks its text cursor (which would compose
// the window again twice a second).
void TestPlayActions::pausedWindowIsNotRecomposed()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);
    QCOMPARE(QApplication::focusWidget(), window.GLView);
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(!window.GLView->clock.isPlaying());
    RecomposeCounter counter(&window);
    QTest::qWait(300);
    QCOMPARE(counter.over(2000), 0);

    // Editing a value takes the keyboard, and clicking the view gives it back.
    QTest::mouseClick(window.SideNumSpinBox->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_VERIFY(window.SideNumSpinBox->hasFocus());
    QTest::mouseClick(window.GLView, Qt::LeftButton, {}, window.GLView->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), window.GLView);
    QTest::qWait(300);
    QCOMPARE(counter.over(2000), 0);
}

// Space, "." and "," work whatever has the focus, the status bar says which
// frame shows, and File -> New plays again at 1x.
void TestPlayActions::playPauseAndStep()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QRegularExpression frameText(QStringLiteral("^Frame (\\d+) of 100$"));
    QTRY_VERIFY(frameText.match(window.frameLabel->text()).hasMatch());
    QVERIFY(window.viewPlayAction->isChecked());

    window.SideNumSpinBox->setFocus();
    QTRY_VERIFY(window.SideNumSpinBox->hasFocus());
    QTest::keyClick(window.SideNumSpinBox, Qt::Key_Space);
    QVERIFY(!window.viewPlayAction->isChecked());
    QVERIFY(!window.GLView->clock.isPlaying());
    QCOMPARE(window.SideNumSpinBox->value(), 3);
    QTest::qWait(100);
    const int paused = modelFrame;
    QTRY_COMPARE(window.frameLabel->text(), QStringLiteral("Frame %1 of 100").arg(paused + 1));

    QTest::keyClick(window.SideNumSpinBox, Qt::Key_Period);
    QTRY_COMPARE(modelFrame, (paused + 1) % 100);
    QTest::keyClick(&window, Qt::Key_Comma);
    QTest::keyClick(&window, Qt::Key_Comma);
    QTRY_COMPARE(modelFrame, (paused + 99) % 100);
    QTRY_COMPARE(window.frameLabel->text(),
                 QStringLiteral("Frame %1 of 100").arg((paused + 99) % 100 + 1));

    window.viewSpeedActions[4]->trigger();
    QCOMPARE(window.GLView->clock.speed(), 4.0);
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(window.GLView->clock.isPlaying());
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(window.viewPlayAction->isChecked());
    QVERIFY(window.viewSpeedActions[2]->isChecked());
    QCOMPARE(window.GLView->clock.speed(), 1.0);
    QVERIFY(window.GLView->clock.isPlaying());
}

// Playing, the view paints about as often as the frame changes; paused with
// nothing happening, or minimised, not at all; a drag repaints at once.
void TestPlayActions::pacedPaints()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    PaintCounter counter(window.GLView);
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);

    // 30 frames a second at 1x; a generous bound on a loaded machine.
    const int playing = counter.over(1000);
    QVERIFY2(playing >= 3 && playing <= 40, qPrintable(QString::number(playing)));
    window.viewSpeedActions[4]->trigger(); // 120 frames a second, paced to the screen's 60
    const int fast = counter.over(1000);
    QVERIFY2(fast <= 70, qPrintable(QString::number(fast)));

    // Paused, the view draws one smooth frame once it rests, then nothing.
    window.viewPlayAction->trigger();
    QVERIFY(waitForRestingPaint(*window.GLView));
    QCOMPARE(counter.over(1500), 0);

    const long long pausedPaints = window.GLView->paintCount;
    const QPoint centre = window.GLView->rect().center();
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, centre);
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(30, 10)),
                     window.GLView->mapToGlobal(QPointF(centre + QPoint(30, 10))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &move);
    QTest::mouseRelease(window.GLView, Qt::LeftButton, {}, centre + QPoint(30, 10));
    QTRY_VERIFY(window.GLView->paintCount > pausedPaints);

    window.viewPlayAction->trigger();
    QTRY_VERIFY(counter.over(300) > 0);
    window.setWindowState(Qt::WindowMinimized);
    QTest::qWait(200);
    QCOMPARE(counter.over(1000), 0);
}

void TestPlayActions::pacedPaintsFollowTheSpeed_data()
{
    QTest::addColumn<int>("speedIndex"); // in viewSpeedActions
    QTest::addColumn<double>("rate");    // paints a second the pacing aims at
    // 30 frames a second times the speed, one paint per frame shown, the
    // wait rounded down so that no frame is missed...
    QTest::newRow("1/4x: 7.5 a second") << 0 << 7.5;
    QTest::newRow("1x: 30 a second, none missed") << 2 << 1000.0 / 33;
    QTest::newRow("2x: 60 a second") << 3 << 1000.0 / 16;
    // ...but no faster than the screen's 60.
    QTest::newRow("4x: held to 60 a second") << 4 << 1000.0 / 16;
}

void TestPlayActions::pacedPaintsFollowTheSpeed()
{
    QFETCH(int, speedIndex);
    QFETCH(double, rate);
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);
    PaintCounter counter(window.GLView);
    const double most = counter.unpacedOver(1000);
    window.viewSpeedActions[speedIndex]->trigger();
    QTest::qWait(200); // the next frame shown sets the new pace

    // The pace asked of the timer is the aim itself, whatever the load.
    QVERIFY(window.repaintPeriod() > 0);
    const double timerRate = 1000.0 / window.repaintPeriod();
    QVERIFY2(std::abs(timerRate - rate) <= rate * 0.02,
             qPrintable(QStringLiteral("the timer asks for %1 paints a second, not %2")
                            .arg(timerRate)
                            .arg(rate)));

    // Paints seen: below, a quarter of the aim, or of what this machine
    // managed a moment ago when that is less (a shared machine's speed
    // swings by half from one second to the next); above, a quarter more
    // for the timer's slack, never a paint of a frame not yet due.
    const double seconds = 2.0;
    const int paints = counter.over(static_cast<int>(seconds * 1000));
    const QString report = QStringLiteral("%1 paints in %2 s, aiming at %3 a second, %4 at most")
                               .arg(paints)
                               .arg(seconds)
                               .arg(rate)
                               .arg(most);
    QVERIFY2(paints >= std::min(rate, most) * seconds / 4, qPrintable(report));
    QVERIFY2(paints <= rate * seconds * 1.25 + 1, qPrintable(report));
}

// A model of one frame has nothing to play: once it is drawn the view
// waits for something to change, though Play stays on.
void TestPlayActions::oneFrameModelPaintsNoMore()
{
    WorkingFolder folder;
    Lib3dsFile* scene = ModelFixtures::fixture("frames1");
    QVERIFY(scene);
    const bool saved = ModelFixtures::save(scene, folder.filePath(modelFile).toStdString());
    lib3ds_file_free(scene);
    QVERIFY(saved);
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->clock.frameCount(), 1);
    QTRY_VERIFY(window.GLView->paintCount > 0);
    QTest::qWait(200); // a paint asked for before the model was there
    PaintCounter counter(window.GLView);
    QCOMPARE(counter.over(1500), 0);
    QVERIFY(window.viewPlayAction->isChecked());
    QVERIFY(window.GLView->clock.isPlaying());
}

void TestPlayActions::stillModelDisablesPlaying_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("moves");
    QTest::newRow("meshes and no keyframer") << outsideModelsDir() + "/fels.3ds" << false;
    QTest::newRow("tracks that hold still")
        << outsideModelsDir() + "/cube_with_diffuse_texture.3DS" << false;
    QTest::newRow("a cube that turns") << outsideModelsDir() + "/RotatingCube.3DS" << true;
}

// Play, the steps and Speed have nothing to do for a still model: they are
// disabled, and their status tip says why; the knot brought back by New
// plays again with them.
void TestPlayActions::stillModelDisablesPlaying()
{
    QFETCH(QString, file);
    QFETCH(bool, moves);
    WorkingFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_VERIFY(!window.frameLabel->text().isEmpty()); // the knot plays
    QList<QAction*> controls{window.viewPlayAction, window.viewStepForwardAction,
                             window.viewStepBackAction, window.speedMenu->menuAction()};
    controls.append(window.speedMenu->actions());
    for (const QAction* control : controls) {
        QVERIFY(control->isEnabled());
        QCOMPARE(control->statusTip(), QString());
    }

    QVERIFY(window.openModel(file));
    QTRY_COMPARE(window.viewPlayAction->isEnabled(), moves);
    for (const QAction* control : controls) {
        QCOMPARE(control->isEnabled(), moves);
        QCOMPARE(control->statusTip().isEmpty(), moves);
    }
    if (!moves) {
        QCOMPARE(window.viewPlayAction->statusTip(),
                 QStringLiteral("Nothing in the model shown moves: there is nothing to play."));
        // Hovered in the menu, the entry says why it is not offered.
        window.viewMenu->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(window.viewMenu));
        const QPoint play = window.viewMenu->actionGeometry(window.viewPlayAction).center();
        QMouseEvent move(QEvent::MouseMove, play, window.viewMenu->mapToGlobal(play), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.viewMenu, &move);
        QTRY_COMPARE(window.statusBar()->currentMessage(), window.viewPlayAction->statusTip());
        window.viewMenu->close();
        // Space does nothing to a clock with nothing to play.
        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(window.viewPlayAction->isChecked());
    }

    window.fileNew();
    QTRY_VERIFY(window.viewPlayAction->isEnabled());
    for (const QAction* control : controls)
        QVERIFY(control->isEnabled());
}

// With no model at all, there is nothing to play either, and the tip says
// that instead.
void TestPlayActions::noModelOffersNoPlaying()
{
    WorkingFolder folder({textureFile}); // no knot3.3DS
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_VERIFY(window.GLView->paintCount > 0);
    QVERIFY(!window.viewPlayAction->isEnabled());
    QVERIFY(!window.speedMenu->menuAction()->isEnabled());
    QCOMPARE(window.viewStepBackAction->statusTip(),
             QStringLiteral("No model is shown: there is nothing to play."));
}

int main(int argc, char** argv)
{
    return runActionTests<TestPlayActions>(argc, argv);
}

#include "tst_playactions.moc"
