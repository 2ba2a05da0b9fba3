// The view options' View entries and keys, remembered in the settings;
// the timeline slider; File -> Reload and a model read again when it
// changes on disk; the model alone framed as it opens and at Home.
#include "actiontests.h"
#include "ciglwidget.h"
#include "datafiles.h"
#include "gltffixtures.h"
#include "mainform.h"
#include "modelbounds.h"
#include "modelplacement.h"
#include "modelscene.h"
#include "settings.h"
#include "snapshot.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewoptions.h"
#include "windows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Point3)

namespace
{

QString translated(const char* text)
{
    return QCoreApplication::translate("ViewOptions", text);
}

QAction* entryNamed(const MainForm& window, const QString& name)
{
    return window.findChild<QAction*>(QStringLiteral("viewOption_") + name);
}

// Every value a row's entries can be left at, other than its start: the
// choices' names, a flag set, a colour.
QStringList otherValues(const ViewOptionRow& row)
{
    switch (row.kind) {
    case OptionKind::flag:
        return {QStringLiteral("true")};
    case OptionKind::choice: {
        QStringList values = choiceNames(row);
        values.removeAll(startValue(row));
        return values;
    }
    case OptionKind::colour:
        return {QStringLiteral("#204060")};
    case OptionKind::commands:
    case OptionKind::seconds:
        break;
    }
    return {};
}

// The view draws what the window's options say.
bool viewShowsOptions(const MainForm& window)
{
    return window.GLView->renderer.style == window.viewOptions().style &&
           window.GLView->renderer.camera.orthographic == window.viewOptions().orthographic;
}

// A cube's OBJ text, of side size about the origin.
QByteArray cubeObj(float size)
{
    QByteArray text;
    const float h = size / 2.0f;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("v %1 %2 %3\n")
                    .arg(i & 1 ? h : -h)
                    .arg(i & 2 ? h : -h)
                    .arg(i & 4 ? h : -h)
                    .toUtf8();
    text += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

float boundsWidth()
{
    const ModelBounds bounds = sceneBounds(modelScene(), 0);
    return bounds.max[0] - bounds.min[0];
}

// A box of x -0.5 to 0.5, y 0 to 4 and z -1 to 1, as OBJ (y up).
QByteArray postObj()
{
    QByteArray text;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("v %1 %2 %3\n")
                    .arg(i & 1 ? 0.5 : -0.5)
                    .arg(i & 2 ? 4 : 0)
                    .arg(i & 4 ? 1 : -1)
                    .toUtf8();
    text += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    return text;
}

// The model's height in the view, which keeps z up: lowest and highest z.
std::pair<float, float> heightRange()
{
    const ModelBounds bounds = sceneBounds(modelScene(), 0);
    return {bounds.min[2], bounds.max[2]};
}

bool sameCamera(const Camera& a, const Camera& b)
{
    return a.rotation == b.rotation && a.distance == b.distance && a.target == b.target &&
           a.shiftX == b.shiftX && a.shiftY == b.shiftY;
}

} // namespace

class TestViewActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuFollowsTheTable();
    void entriesSetTheViewAndAreRemembered_data();
    void entriesSetTheViewAndAreRemembered();
    void rememberedValuesThatWillNotDoAreLeftOut();
    void choosingTheCheckedChoiceGoesBackToTheStart();
    void keysReachTheEntries_data();
    void keysReachTheEntries();
    void keypadLooksAlongTheAxes_data();
    void keypadLooksAlongTheAxes();
    void backgroundColourFromTheDialog();
    void commandLineStandsOverTheSettings();
    void sliderScrubsToTheFrameItShows();
    void timeGivenPausesThere();
    void reloadKeepsTheCamera();
    void reloadWithoutAFileSaysSo();
    void changedFileIsReadAgain();
    void modelAloneIsFramedAndHomeReturnsThere();
    void showRingIsRemembered();
    void animationMenuPlaysTheOneChosen();
    void upAxisTurnsTheModelOpen_data();
    void upAxisTurnsTheModelOpen();

private:
    QTemporaryDir folder;
    QString modelPath;
};

void TestViewActions::initTestCase()
{
    setReaderCommand({SARVELL_READER});
    QVERIFY(folder.isValid());
    modelPath = folder.filePath(QStringLiteral("cube.obj"));
}

// Every test starts from what a first start remembers.
void TestViewActions::init()
{
    for (const ViewOptionRow& row : viewOptionRows())
        if (row.settingsKey)
            Settings::setViewOption(row.settingsKey, startValue(row));
    Settings::setRingShown(true);
    QVERIFY(writeFile(modelPath, cubeObj(1.0f)));
}

// An entry for each row the menu has one for, named and keyed as the row
// says, a choice a submenu of its values; in the View menu and the window
// alike, so that the keys work in full screen too.
void TestViewActions::menuFollowsTheTable()
{
    MainForm window;
    int rowsInTheMenu = 0;
    for (const ViewOptionRow& row : viewOptionRows()) {
        QAction* entry = entryNamed(window, QLatin1String(row.name));
        if (!row.menuText) {
            QVERIFY(!entry);
            continue;
        }
        ++rowsInTheMenu;
        QVERIFY2(entry, row.name);
        QVERIFY(window.viewMenu->actions().contains(entry));
        QCOMPARE(entry->text(), translated(row.menuText));
        if (row.choices.empty()) {
            QCOMPARE(entry->isCheckable(), row.kind == OptionKind::flag);
            QCOMPARE(entry->shortcuts(),
                     QKeySequence::listFromString(row.shortcut ? translated(row.shortcut)
                                                               : QString()));
            QVERIFY(window.actions().contains(entry));
            continue;
        }
        QVERIFY(entry->menu());
        const QList<QAction*> values = entry->menu()->actions();
        QCOMPARE(values.size(), qsizetype(row.choices.size()));
        for (std::size_t i = 0; i < row.choices.size(); ++i) {
            const OptionChoice& choice = row.choices[i];
            QCOMPARE(values[i]->objectName(),
                     QStringLiteral("viewOption_%1_%2")
                         .arg(QLatin1String(row.name), QLatin1String(choice.name)));
            QCOMPARE(values[i]->text(), translated(choice.menuText));
            QCOMPARE(values[i]->shortcuts(),
                     QKeySequence::listFromString(choice.shortcut ? translated(choice.shortcut)
                                                                  : QString()));
            QCOMPARE(values[i]->isCheckable(), row.kind == OptionKind::choice);
            QCOMPARE(values[i]->isChecked(),
                     row.kind == OptionKind::choice && startValue(row) == choice.name);
            QVERIFY(window.actions().contains(values[i]));
        }
    }
    QVERIFY(rowsInTheMenu >= 7);
}

void TestViewActions::entriesSetTheViewAndAreRemembered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    for (const ViewOptionRow& row : viewOptionRows())
        if (row.settingsKey && row.menuText)
            for (const QString& value : otherValues(row))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(row.name, value)))
                    << QString::fromLatin1(row.name) << value;
}

// Chosen from the menu, each value shows in the view, is checked, and is
// what the next window starts with.
void TestViewActions::entriesSetTheViewAndAreRemembered()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    const ViewOptionRow& row = *viewOptionNamed(name);
    {
        ScriptedForm window;
        window.backgroundAnswer = QColor(value);
        QAction* entry = row.kind == OptionKind::choice
                             ? entryNamed(window, name + QLatin1Char('_') + value)
                             : entryNamed(window, name);
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(row.text(window.viewOptions()), value);
        QVERIFY(viewShowsOptions(window));
        QVERIFY(!(window.GLView->renderer.style == ViewStyle{}) ||
                window.GLView->renderer.camera.orthographic);
        if (entry->isCheckable())
            QVERIFY(entry->isChecked());
        QCOMPARE(Settings::viewOption(row.settingsKey), value);
    }
    MainForm next;
    QCOMPARE(row.text(next.viewOptions()), value);
    QVERIFY(viewShowsOptions(next));
    QAction* shown = row.kind == OptionKind::choice
                         ? entryNamed(next, name + QLatin1Char('_') + value)
                         : entryNamed(next, name);
    if (shown->isCheckable())
        QVERIFY(shown->isChecked());
}

// A settings file edited by hand: what no row reads leaves its start value,
// and the rest is still read.
void TestViewActions::rememberedValuesThatWillNotDoAreLeftOut()
{
    Settings::setViewOption("view/draw", QStringLiteral("bogus"));
    Settings::setViewOption("view/background", QStringLiteral("#12345"));
    Settings::setViewOption("view/grid", QStringLiteral("1"));
    Settings::setViewOption("view/axes", QStringLiteral("true"));
    MainForm window;
    QCOMPARE(window.viewOptions().style.draw, DrawMode::shaded);
    QCOMPARE(window.viewOptions().style.background, (Rgb{0.0f, 1.0f, 1.0f}));
    QVERIFY(!window.viewOptions().style.grid);
    QVERIFY(window.viewOptions().style.axes);
    QVERIFY(viewShowsOptions(window));
    QVERIFY(entryNamed(window, QStringLiteral("draw_shaded"))->isChecked());
}

// W shows the wireframe, and W again the shaded faces.
void TestViewActions::choosingTheCheckedChoiceGoesBackToTheStart()
{
    MainForm window;
    QAction* wireframe = entryNamed(window, QStringLiteral("draw_wireframe"));
    QAction* shaded = entryNamed(window, QStringLiteral("draw_shaded"));
    wireframe->trigger();
    QCOMPARE(window.GLView->renderer.style.draw, DrawMode::wireframe);
    QVERIFY(wireframe->isChecked() && !shaded->isChecked());
    wireframe->trigger();
    QCOMPARE(window.GLView->renderer.style.draw, DrawMode::shaded);
    QVERIFY(!wireframe->isChecked() && shaded->isChecked());
    QCOMPARE(Settings::viewOption("view/draw"), QStringLiteral("shaded"));
}

void TestViewActions::keysReachTheEntries_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("W") << int(Qt::Key_W) << 0 << "draw"
                       << "wireframe";
    QTest::newRow("E") << int(Qt::Key_E) << 0 << "draw"
                       << "shaded-edges";
    QTest::newRow("G") << int(Qt::Key_G) << 0 << "grid"
                       << "true";
    QTest::newRow("X") << int(Qt::Key_X) << 0 << "axes"
                       << "true";
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "orthographic"
                              << "true";
    QTest::newRow("keypad 5 without Num Lock")
        << int(Qt::Key_Clear) << int(Qt::KeypadModifier) << "orthographic" << "true";
}

// Pressed in the view, or in a spin box, as the user would.
void TestViewActions::keysReachTheEntries()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, name);
    QFETCH(QString, value);
    for (const bool inSpinBox : {false, true}) {
        init();
        MainForm window;
        QVERIFY(showAndActivate(window));
        QWidget* target = inSpinBox ? static_cast<QWidget*>(window.SideNumSpinBox) : window.GLView;
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewOptionNamed(name)->text(window.viewOptions()), value);
        QVERIFY(viewShowsOptions(window));
        QCOMPARE(window.SideNumSpinBox->value(), 3);
    }
}

void TestViewActions::keypadLooksAlongTheAxes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Point3>("towardsEye");
    const int keypad = int(Qt::KeypadModifier);
    const int controlKeypad = int(Qt::KeypadModifier | Qt::ControlModifier);
    QTest::newRow("1: front") << int(Qt::Key_1) << keypad << Point3(0, 0, 1);
    QTest::newRow("Ctrl+1: back") << int(Qt::Key_1) << controlKeypad << Point3(0, 0, -1);
    QTest::newRow("3: right") << int(Qt::Key_3) << keypad << Point3(1, 0, 0);
    QTest::newRow("Ctrl+3: left") << int(Qt::Key_3) << controlKeypad << Point3(-1, 0, 0);
    QTest::newRow("7: top") << int(Qt::Key_7) << keypad << Point3(0, 1, 0);
    QTest::newRow("Ctrl+7: bottom") << int(Qt::Key_7) << controlKeypad << Point3(0, -1, 0);
    const float third = 1.0f / std::sqrt(3.0f);
    QTest::newRow("9: a corner") << int(Qt::Key_9) << keypad << Point3(third, third, third);
    // The same keys with Num Lock off, as the keypad then names them.
    QTest::newRow("End: front") << int(Qt::Key_End) << keypad << Point3(0, 0, 1);
    QTest::newRow("Ctrl+PgDown: left") << int(Qt::Key_PageDown) << controlKeypad
                                       << Point3(-1, 0, 0);
    QTest::newRow("Home: top") << int(Qt::Key_Home) << keypad << Point3(0, 1, 0);
    QTest::newRow("PgUp: a corner") << int(Qt::Key_PageUp) << keypad
                                    << Point3(third, third, third);
}

// From a turned camera, each key looks at the ring's centre from its side:
// that axis points at the eye.
void TestViewActions::keypadLooksAlongTheAxes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Point3, towardsEye);
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.GLView->renderer.camera.turn(20.0f, 35.0f);
    QTest::keyClick(window.GLView, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const Matrix4x4 toEye = window.GLView->renderer.camera.modelview();
    const Point3 eyeward = toEye.transformPoint(towardsEye) - toEye.transformPoint(Point3());
    QVERIFY2((eyeward - Point3(0, 0, 1)).length() < 1e-4f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(eyeward.x).arg(eyeward.y).arg(eyeward.z)));
    QVERIFY(!window.viewOptions().view); // a move of the camera, not a state
}

// The dialog starts from the colour shown; the colour chosen is every
// picture's background, the window's, a saved one's and a printed one's; a
// dialog cancelled changes nothing.
void TestViewActions::backgroundColourFromTheDialog()
{
    const WorkingFolder here({textureFile, modelFile});
    QVERIFY(here.isReady());
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    QAction* entry = entryNamed(window, QStringLiteral("background"));
    window.backgroundAnswer = QColor(10, 20, 30);
    entry->trigger();
    QCOMPARE(window.backgroundAsked, QColor(0, 255, 255));
    // What Save writes, and what Print draws afresh at its own size.
    QCOMPARE(grabSnapshot(window.GLView).pixelColor(1, 1), QColor(10, 20, 30));
    QString problem;
    const QImage printed = window.GLView->renderFrame(0, QSize(1200, 760), &problem);
    QVERIFY2(!printed.isNull(), qPrintable(problem));
    QCOMPARE(printed.pixelColor(1, 1), QColor(10, 20, 30));
    QCOMPARE(printed.pixelColor(1198, 758), QColor(10, 20, 30));

    window.backgroundAnswer = QColor();
    entry->trigger();
    QCOMPARE(window.backgroundAsked, QColor(10, 20, 30));
    QCOMPARE(window.GLView->renderer.style.background,
             (Rgb{10 / 255.0f, 20 / 255.0f, 30 / 255.0f}));
    QCOMPARE(Settings::viewOption("view/background"), QStringLiteral("#0a141e"));
}

// An option given stands for this run; the others keep what the settings
// remember, and the settings keep it too.
void TestViewActions::commandLineStandsOverTheSettings()
{
    Settings::setViewOption("view/draw", QStringLiteral("points"));
    Settings::setViewOption("view/grid", QStringLiteral("true"));
    MainForm window;
    ViewOptions given;
    given.style.draw = DrawMode::wireframe;
    given.style.grid = false; // not given: no effect
    window.startWithOptions(given, {QStringLiteral("draw")});
    QCOMPARE(window.viewOptions().style.draw, DrawMode::wireframe);
    QVERIFY(window.viewOptions().style.grid);
    QVERIFY(viewShowsOptions(window));
    QVERIFY(entryNamed(window, QStringLiteral("draw_wireframe"))->isChecked());
    QCOMPARE(Settings::viewOption("view/draw"), QStringLiteral("points"));
}

// A drag of the slider pauses the model on the frame the slider is at, and
// the counter says it; the slider follows the frames shown.
void TestViewActions::sliderScrubsToTheFrameItShows()
{
    const WorkingFolder here({textureFile, modelFile});
    QVERIFY(here.isReady());
    MainForm window;
    double now = 0.0;
    window.GLView->setTimeSource([&now] { return now; });
    QVERIFY(showAndActivate(window));
    QSlider* slider = window.timelineSlider;
    QTRY_VERIFY(slider->isVisible());
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 99);

    slider->setSliderDown(true);
    slider->setValue(37);
    slider->setSliderDown(false);
    QVERIFY(!window.viewPlayAction->isChecked());
    now = 5.0; // paused: the time going on moves nothing
    window.GLView->update();
    QTRY_COMPARE(window.GLView->lastFrameShown(), 37);
    QCOMPARE(window.frameLabel->text(), QStringLiteral("Frame 38 of 100"));
    QCOMPARE(slider->value(), 37);

    window.viewStepForwardAction->trigger();
    QTRY_COMPARE(window.GLView->lastFrameShown(), 38);
    QTRY_COMPARE(slider->value(), 38);
}

// --time in the window: paused at that moment's frame, 30 a second.
void TestViewActions::timeGivenPausesThere()
{
    const WorkingFolder here({textureFile, modelFile});
    QVERIFY(here.isReady());
    MainForm window;
    window.GLView->setTimeSource([] { return 0.0; });
    window.showModelAt(2.5);
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->lastFrameShown(), 75);
    QVERIFY(!window.viewPlayAction->isChecked());
    QCOMPARE(window.timelineSlider->value(), 75);
}

// The file read again, the camera as the user left it, the fit kept.
void TestViewActions::reloadKeepsTheCamera()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    QVERIFY(window.fileReloadAction->isEnabled() == false);
    QVERIFY(window.openModel(modelPath));
    QVERIFY(window.fileReloadAction->isEnabled());
    const float before = boundsWidth();
    window.GLView->renderer.camera.turn(30.0f, 12.0f);
    window.GLView->zoomBy(2.0f);
    window.viewFitModelAction->trigger(); // off: in the file's own units
    const Camera camera = window.GLView->renderer.camera;
    const Matrix4x4 placement = window.GLView->modelPlacement();

    QVERIFY(writeFile(modelPath, cubeObj(3.0f)));
    window.fileReloadAction->trigger();
    QVERIFY(std::abs(boundsWidth() - 3.0f * before) < 1e-4f);
    QVERIFY(sameCamera(window.GLView->renderer.camera, camera));
    QVERIFY(!window.viewFitModelAction->isChecked());
    QVERIFY(window.GLView->modelPlacement() == placement);
    QCOMPARE(window.modelPath(), QFileInfo(modelPath).absoluteFilePath());
}

void TestViewActions::reloadWithoutAFileSaysSo()
{
    const WorkingFolder here({textureFile, modelFile});
    QVERIFY(here.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const Camera camera = window.GLView->renderer.camera;
    window.fileReload();
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No model file is open to read again."));
    QVERIFY(sameCamera(window.GLView->renderer.camera, camera));
    QVERIFY(window.modelPath().isEmpty());
}

// Written over, or replaced by another file of its name as editors do, the
// model is read again by itself and the status bar says so; a file written
// half way is refused in the status bar, the model shown stays, and the
// next write is read.
void TestViewActions::changedFileIsReadAgain()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    QVERIFY(window.openModel(modelPath));
    const float first = boundsWidth();

    QVERIFY(writeFile(modelPath, cubeObj(2.0f)));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(boundsWidth() - 2.0f * first) < 1e-4f, 10000);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("cube.obj changed on disk and was read again."));

    const QString replacement = folder.filePath(QStringLiteral("new.obj"));
    QVERIFY(writeFile(replacement, cubeObj(4.0f)));
    QVERIFY(QFile::remove(modelPath) && QFile::rename(replacement, modelPath));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(boundsWidth() - 4.0f * first) < 1e-4f, 10000);

    QVERIFY(writeFile(modelPath, QByteArray("v 0 0 0\n")));
    QTRY_VERIFY_WITH_TIMEOUT(window.statusBar()->currentMessage().startsWith(
                                 QStringLiteral("Could not read cube.obj again:")),
                             10000);
    QVERIFY(std::abs(boundsWidth() - 4.0f * first) < 1e-4f);
    QVERIFY(writeFile(modelPath, cubeObj(1.0f)));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(boundsWidth() - first) < 1e-4f, 10000);
}

// With the ring hidden, a model opened fills the view at once, and Home
// comes back to that picture; with the ring shown, Home is the start-up
// camera whatever model is open.
void TestViewActions::modelAloneIsFramedAndHomeReturnsThere()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.viewShowRingAction->trigger();
    QVERIFY(!window.GLView->ringShown());
    window.GLView->renderer.camera.turn(25.0f, 0.0f);
    QVERIFY(window.openModel(modelPath));
    QTRY_VERIFY(window.GLView->renderer.camera.distance != Camera::startDistance());
    const Camera framed = window.GLView->renderer.camera;
    QVERIFY(framed.rotation == Matrix4x4()); // from the start-up direction

    window.GLView->renderer.camera.turn(40.0f, 20.0f);
    window.GLView->zoomBy(-3.0f);
    window.viewResetAction->trigger();
    QTRY_VERIFY(sameCamera(window.GLView->renderer.camera, framed));

    window.viewShowRingAction->trigger();
    window.viewResetAction->trigger();
    // No framing waits for the next paint.
    const long long paints = window.GLView->paintCount;
    window.GLView->update();
    QTRY_VERIFY(window.GLView->paintCount > paints);
    QCOMPARE(window.GLView->renderer.camera.distance, Camera::startDistance());
    QVERIFY(window.GLView->renderer.camera.rotation == Matrix4x4());
}

void TestViewActions::showRingIsRemembered()
{
    {
        MainForm window;
        QVERIFY(window.viewShowRingAction->isChecked());
        window.viewShowRingAction->trigger();
    }
    QVERIFY(!Settings::ringShown());
    MainForm next;
    QVERIFY(!next.viewShowRingAction->isChecked());
    QVERIFY(!next.GLView->ringShown());
    next.viewShowRingAction->trigger();
    QVERIFY(Settings::ringShown());
}

// View -> Animation lists a file's animations by name when it has more
// than one; the one chosen plays from its start: the triangle's node is
// where that animation puts it at each frame.
void TestViewActions::animationMenuPlaysTheOneChosen()
{
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.gltf"));
    QVERIFY(writeFile(file, triangleOfTwoAnimations()));
    MainForm window;
    double seconds = 0.0;
    window.GLView->setTimeSource([&seconds] { return seconds; });
    QVERIFY(showAndActivate(window));
    QAction* menu = window.findChild<QAction*>(QStringLiteral("viewAnimationMenuAction"));
    QVERIFY(menu);
    QVERIFY(!menu->isVisible()); // the start-up model has one
    QVERIFY(window.openModel(file));
    QVERIFY(menu->isVisible());
    QStringList names;
    for (const QAction* entry : menu->menu()->actions())
        names << entry->text();
    QCOMPARE(names, QStringList({"Up", "Aside"}));
    QVERIFY(menu->menu()->actions()[0]->isChecked());

    const int end = modelScene().frameCount() - 1;
    QCOMPARE(end, 30);
    // The node's place is its world matrix's last column.
    const auto placeAt = [](int frame) {
        const Scene::Matrix& world = modelScene().poseAt(frame).world.at(0);
        return QPointF(world[12], world[13]);
    };
    QCOMPARE(placeAt(end), QPointF(0, 2));
    // Half a second played of the first.
    seconds = 0.5;
    QCOMPARE(window.GLView->clock.frameAt(window.GLView->now()), 15);

    menu->menu()->actions()[1]->trigger();
    QVERIFY(menu->menu()->actions()[1]->isChecked());
    QCOMPARE(modelScene().animationPlaying(), std::size_t(1));
    // From its start.
    QCOMPARE(window.GLView->clock.frameAt(window.GLView->now()), 0);
    QCOMPARE(placeAt(end), QPointF(2, 0));
    QCOMPARE(placeAt(end / 2), QPointF(1, 0));

    QVERIFY(!window.playAnimation(3)); // the command line's --animation 3
    QVERIFY(window.statusBar()->currentMessage().contains("it has no animation 3, only 2"));
    QCOMPARE(modelScene().animationPlaying(), std::size_t(1));

    window.fileNewAction->trigger();
    QVERIFY(!menu->isVisible());
}

void TestViewActions::upAxisTurnsTheModelOpen_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<float>("lowest");
    QTest::addColumn<float>("highest");
    QTest::newRow("x") << "x" << -0.5f << 0.5f;
    QTest::newRow("y") << "y" << 0.0f << 4.0f;
    QTest::newRow("z") << "z" << -1.0f << 1.0f;
    QTest::newRow("-x") << "-x" << -0.5f << 0.5f;
    QTest::newRow("-y") << "-y" << -4.0f << 0.0f;
    QTest::newRow("-z") << "-z" << -1.0f << 1.0f;
}

// View -> Model Up Axis turns the model open, fitted or not; Reload keeps
// the choice, another model and the next window start as the format says.
void TestViewActions::upAxisTurnsTheModelOpen()
{
    QFETCH(QString, axis);
    QFETCH(float, lowest);
    QFETCH(float, highest);
    const QTemporaryDir dir;
    const QString post = dir.filePath(QStringLiteral("post.obj"));
    QVERIFY(writeFile(post, postObj()));
    {
        MainForm window;
        QVERIFY(showAndActivate(window));
        QVERIFY(window.openModel(post));
        window.viewFitModelAction->trigger(); // off: in the file's own units
        QCOMPARE(heightRange(), std::make_pair(0.0f, 4.0f)); // OBJ is y up
        const Matrix4x4 asFileSays = window.GLView->modelPlacement();

        QAction* entry = entryNamed(window, QStringLiteral("up_") + axis);
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(entry->isChecked());
        QCOMPARE(heightRange(), std::make_pair(lowest, highest));
        QVERIFY(window.GLView->modelPlacement() == asFileSays);

        window.viewFitModelAction->trigger(); // fitted to the model as it stands now
        const ModelBounds fitted = sceneBounds(modelScene(), 0);
        QVERIFY(window.GLView->modelPlacement() == fittedPlacement(fitted));

        window.fileReloadAction->trigger();
        QCOMPARE(heightRange(), std::make_pair(lowest, highest));
        QVERIFY(entry->isChecked());

        QVERIFY(window.openModel(post));
        QCOMPARE(heightRange(), std::make_pair(0.0f, 4.0f));
        QVERIFY(!entry->isChecked());
        QCOMPARE(window.viewOptions().up.has_value(), false);
    }
    MainForm next;
    QVERIFY(!next.viewOptions().up);
}

int main(int argc, char** argv)
{
    return runActionTests<TestViewActions>(argc, argv);
}

#include "tst_viewactions.moc"
