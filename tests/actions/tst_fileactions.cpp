/*
 * Drives the window by keys, actions and hand-made events, then checks the scene, the view's
 * placement and the message boxes. initTestCase first writes the files that open_data later names
 * as refused. The scene is reached through modelScene() and modelFrame and not through a window,
 * so a test notes the address of the scene's data before it acts and compares it afterwards.
 * ScriptedForm gives the file name where the dialog is not the subject, and ModalCloser lists the
 * boxes that came up.
 */
#include "actiontests.h"
#include "datafiles.h"
#include "importformats.h"
#include "mainform.h"
#include "modalcloser.h"
#include "outsidetool.h"
#include "modelfixtures.h"
#include "modelplacement.h"
#include "modelscene.h"
#include "settings.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QMimeData>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <sys/stat.h>

// File -> New, Open (by the dialog, by a drop, in every format) and Exit.
class TestFileActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newReturnsToStart();
    void open_data();
    void open();
    void openCancelledChangesNothing();
    void openDialogOffersEveryFormat();
    void openedModelIsFittedUntilNew();
    void otherFormatsOpen_data();
    void otherFormatsOpen();
    void dropOpensTheModel_data();
    void dropOpensTheModel();
    void refusalShowsThePathWhole();
    void exitEndsTheLoopWithZero();
    void modelInformationAsInfoPrints_data();
    void modelInformationAsInfoPrints();

private:
    // A member and not a local of initTestCase, since the tests open these files later. Its
    // destructor deletes the folder with what is in it.
    QTemporaryDir unplayable; // models no one can play, made at the start
};

// Qt Test runs this once before the first test, and a failed check here keeps the tests from
// running at all.
void TestFileActions::initTestCase()
{
    // Set once for the whole run, before any test opens a model.
    setReaderCommand({SARVELL_READER});
    QVERIFY(unplayable.isValid());
    for (const std::string& name : ModelFixtures::unplayableNames()) {
        // The scene belongs to this loop, which frees it once it is saved.
        Lib3dsFile* scene = ModelFixtures::unplayable(name);
        QVERIFY(ModelFixtures::save(
            scene, unplayable.filePath(QString::fromStdString(name + ".3ds")).toStdString()));
        lib3ds_file_free(scene);
    }
    // Opening a pipe for reading waits until someone opens it for writing, and here no one does.
    // The file has to be refused by its kind before it is opened in that way, or the test would
    // hang. encodeName gives the path in the bytes the system call takes.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(unplayable.filePath(QStringLiteral("pipe.3ds"))).constData(),
                 0600),
        0);
    // Files that read and hold nothing to draw: a main chunk of its header
    // alone, and a scene whose one mesh has points but no faces.
    QVERIFY(writeFileBytes(unplayable.filePath(QStringLiteral("empty.3ds")),
                           QByteArray("\x4d\x4d\x06\x00\x00\x00", 6)));
    Lib3dsFile* faceless = lib3ds_file_new();
    Lib3dsMesh* mesh = lib3ds_mesh_new("points");
    // Has to succeed before pointL is written below. The loop sets x of the first point, y of the
    // second and z of the third to 1, so the points lie apart and only the faces are lacking.
    QVERIFY(lib3ds_mesh_new_point_list(mesh, 3));
    for (int i = 0; i < 3; ++i)
        mesh->pointL[i].pos[i] = 1.0f;
    // The file takes the mesh over, so lib3ds_file_free below frees both.
    lib3ds_file_insert_mesh(faceless, mesh);
    QVERIFY(ModelFixtures::save(faceless,
                                unplayable.filePath(QStringLiteral("faceless.3ds")).toStdString()));
    lib3ds_file_free(faceless);
    // OBJ counts vertices from 1: the file has one, so the face's 2 and 3 name vertices that do
    // not exist.
    QVERIFY(writeFileBytes(unplayable.filePath(QStringLiteral("damaged.obj")),
                           QByteArray("v 0 0 0\nf 1 2 3\n")));
}

void TestFileActions::newReturnsToStart()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Both values differ from the start's 3 and 1, so New has something to put back.
    window.SideNumSpinBox->setValue(8);
    window.TwistSpinBox->setValue(5);
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, QPoint(100, 100));
    // In a move event no button causes the event, hence NoButton, while the held button goes in
    // the next argument; that is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 140),
                     window.GLView->mapToGlobal(QPointF(180, 140)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &move);
    QTest::mouseRelease(window.GLView, Qt::LeftButton, {}, QPoint(180, 140));
    // Makes sure the drag did turn the view; otherwise the checks after New would pass even if New
    // left the rotation alone.
    QVERIFY(!(window.GLView->viewRotation == Matrix4x4()));

    // A window shortcut works only in the active window, which is why showAndActivate came first.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window.SideNumSpinBox->value(), 3);
    QCOMPARE(window.TwistSpinBox->value(), 1);
    QVERIFY(window.GLView->viewRotation == Matrix4x4());
    // The unit quaternion, w last. The trackball keeps its orientation apart from the view's
    // matrix, so both have to be reset, or the next drag would bring the old rotation back.
    QCOMPARE(window.GLView->trackball.orientation, Point4(0, 0, 0, 1));
    // Counted in the mesh itself: New must rebuild the ring, not just change the numbers in the
    // boxes.
    QCOMPARE(window.ringMesh()->vertexArray.size(), std::size_t(222));

    // The next drag starts from no rotation, not from the old one.
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, QPoint(100, 100));
    // A move to the very point of the press is a drag of no length, so the rotation it leaves is
    // the one the drag started from.
    QMouseEvent still(QEvent::MouseMove, QPointF(100, 100),
                      window.GLView->mapToGlobal(QPointF(100, 100)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &still);
    QVERIFY(window.GLView->viewRotation == Matrix4x4());
}

// A row with a reason expects a refusal and one without expects the model to open. An empty
// details text also demands that the box has nothing behind Details.
void TestFileActions::open_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");  // empty: it opens
    QTest::addColumn<QString>("details"); // behind the box's Details button
    QTest::newRow("shipped knot") << QDir(sourceDir()).filePath("data/knot3.3DS") << QString() << QString();
    QTest::newRow("cube made elsewhere")
        << QDir(outsideModelsDir()).filePath("RotatingCube.3DS") << QString() << QString();
    // Read by its content, as its suffix names no format: the reader's
    // library finds none either, and says so behind Details.
    QTest::newRow("not a model file") << QDir(sourceDir()).filePath("data/Texture.png")
                                      << "it is not a model file Sarvell reads (3DS, OBJ, STL, "
                                         "PLY, glTF, COLLADA, FBX)"
                                      << "No suitable reader found";
    // The words in brackets are the system's own text for a file that is not there.
    QTest::newRow("missing file") << QDir(sourceDir()).filePath("data/no such model.3ds")
                                  << "it cannot be opened (No such file or directory)" << QString();
    QTest::newRow("a pipe no one writes")
        << unplayable.filePath(QStringLiteral("pipe.3ds")) << "it is not a regular file" << QString();
    QTest::newRow("a main chunk holding nothing")
        << unplayable.filePath(QStringLiteral("empty.3ds")) << "it holds nothing to draw" << QString();
    QTest::newRow("a mesh of points and no faces")
        << unplayable.filePath(QStringLiteral("faceless.3ds")) << "it holds nothing to draw" << QString();
    // Files lib3ds reads and then falls on in its first evaluations.
    for (const std::string& name : ModelFixtures::unplayableNames())
        QTest::newRow(name.c_str()) << unplayable.filePath(QString::fromStdString(name + ".3ds"))
                                    << "so it spans no frames" << QString();
    // The reader's library's own words are there for who asks.
    QTest::newRow("an OBJ whose face names a vertex it lacks")
        << unplayable.filePath(QStringLiteral("damaged.obj")) << "the file is damaged"
        << "vertex index out of range";
}

void TestFileActions::open()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QFETCH(QString, details);
    // A row that should open needs its file on disk. Checked first, a missing test file is
    // reported by name and not as a refusal; the refused rows may well lack theirs.
    QVERIFY2(!reason.isEmpty() || QFile::exists(file), qPrintable(file));

    // Start with a model playing, so that a failed open has something to keep.
    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.modelFileName = cube;
    // Opens by path without asking, so the count of dialogs below is 1, for Ctrl+O alone.
    QVERIFY(window.openModel(cube));
    // Kept only to be compared, never read through, since a successful open replaces the data.
    const Scene::Data* before = modelScene().sceneData();
    QVERIFY(before);

    // Made after the cube was opened, so its list holds only what the second open brings up.
    ModalCloser closer;
    window.modelFileName = file;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.dialogsAsked, 1);
    if (reason.isEmpty()) {
        QVERIFY(closer.seen.isEmpty());
        QVERIFY(modelScene().sceneData());
        QVERIFY(modelScene().sceneData() != before);
        // Checked before the event loop runs again, so no timer can have moved the frame on.
        // QTRY_VERIFY then runs the loop until the frame advances, or gives up after its time
        // limit.
        QCOMPARE(modelFrame, 0);
        QTRY_VERIFY(modelFrame > 0); // playing
    } else {
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].text, QStringLiteral("Could not open model"));
        const QString said = closer.seen[0].informativeText;
        // The whole path comes first, in the platform's separators, then a colon and a new line,
        // then the reason.
        QVERIFY2(said.startsWith(QDir::toNativeSeparators(file) + QStringLiteral(":\n")),
                 qPrintable(said));
        QVERIFY2(said.contains(reason), qPrintable(said));
        // The library's words must stay out of the plain message. Any text contains an empty one,
        // so rows without details are let through by the second half.
        QVERIFY2(!said.contains(details) || details.isEmpty(), qPrintable(said));
        QCOMPARE(closer.seen[0].detailedText.isEmpty(), details.isEmpty());
        QVERIFY2(closer.seen[0].detailedText.contains(details),
                 qPrintable(closer.seen[0].detailedText));
        // The same address as before: the refused file did not touch the scene that was there.
        QCOMPARE(modelScene().sceneData(), before);
        // The model kept goes on playing, past the frames the refused files
        // would have fallen at.
        const int frame = modelFrame;
        // Unequal and not greater, so that it also holds if the animation has begun again in
        // between.
        QTRY_VERIFY(modelFrame != frame);
    }
}

void TestFileActions::openCancelledChangesNothing()
{
    ScriptedForm window;
    // May be null; the test only asks that the cancelled dialog does not change it.
    const Scene::Data* before = modelScene().sceneData();
    ModalCloser closer;
    // Triggered directly, as this window is never shown and a shortcut would need an active one.
    window.fileOpenAction->trigger(); // the dialog answers with no file
    QCOMPARE(window.dialogsAsked, 1);
    QCOMPARE(modelScene().sceneData(), before);
    QVERIFY(closer.seen.isEmpty());
}

// The real Open dialog offers every format of the table together, then each
// by itself under its own label, then all files; what it opens is read.
void TestFileActions::openDialogOffersEveryFormat()
{
    // Only Qt's own dialog is made of widgets that the test can find and fill in. The attribute
    // holds for the whole application, so it is set back afterwards for the tests that follow.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString model =
        QDir(sourceDir()).filePath(QStringLiteral("tests/data/models/gltf/BoxTextured.glb"));
    // A plain MainForm, since ScriptedForm would answer in place of the dialog this test is about.
    MainForm window;
    QVERIFY(showAndActivate(window));
    QStringList offered;
    QTimer answer;
    // trigger() below does not return while the dialog is open, but the dialog runs an event loop
    // of its own in which this timer still fires. The dialog is therefore worked from in here.
    connect(&answer, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // offered doubles as the mark that the dialog has had its answer. A modal window found
        // after that is the dialog still open or a message about the file.
        if (modal && !offered.isEmpty()) {
            modal->reject(); // the name was refused: the checks below fail, nothing waits
            return;
        }
        // No dialog yet, so the next tick looks again.
        if (!dialog)
            return;
        offered = dialog->nameFilters();
        // Typed, as a user does: selectFile leaves alone a name field that
        // has the keyboard.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(model);
        // Called through the QDialog pointer because accept() is protected in QFileDialog; being
        // virtual, it still reaches that class's version.
        modal->accept(); // QFileDialog's own, which reads the name
    });
    answer.start(20);
    window.fileOpenAction->trigger();
    // Stopped before the checks, so that it cannot close a later window.
    answer.stop();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);

    // A suffix "obj" gives the pattern "*.obj".
    const auto patternsOf = [](const ImportFormat& format) {
        QStringList patterns;
        for (const std::string& suffix : format.suffixes)
            patterns << QStringLiteral("*.") + QString::fromStdString(suffix);
        return patterns;
    };
    const std::span<const ImportFormat> formats = importFormats();
    // Two more than the table: the filter for the formats together in front and the one for all
    // files at the end. Format i is therefore found at i + 1.
    QCOMPARE(offered.size(), int(formats.size()) + 2);
    QStringList every;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // Gathered in the order of the table, which is the order the first filter must list them
        // in.
        every += patternsOf(formats[i]);
        // Several suffixes stand in one pair of brackets, parted by blanks, as in "Label (*.a
        // *.b)".
        QCOMPARE(offered[int(i) + 1], QStringLiteral("%1 (%2)").arg(
                                          QLatin1String(formats[i].filterLabel),
                                          patternsOf(formats[i]).join(QLatin1Char(' '))));
    }
    QCOMPARE(offered.first(), QStringLiteral("3D models (%1)").arg(every.join(QLatin1Char(' '))));
    QCOMPARE(offered.last(), QStringLiteral("All files (*)"));
    // The typed name came through: the file was opened and not just chosen.
    QCOMPARE(window.windowTitle(), QStringLiteral("BoxTextured.glb — Sarvell"));
}

// An opened model is fitted into the ring's hole, upright; View -> Fit
// Model puts it back at the start-up placement and fits it again; File ->
// New brings back the start-up model where the start-up put it.
void TestFileActions::openedModelIsFittedUntilNew()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    // The start-up model is not fitted, so the fit seen below comes from opening the file.
    QVERIFY(!window.GLView->modelFitted());

    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    window.modelFileName = cube;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(window.GLView->modelFitted());
    // Upright: the file's z (up in 3DS) is the view's y.
    QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    // QCOMPARE takes floats relative to their size, so against 0 only an exact zero passes: the
    // model's y adds nothing to the view's y.
    QCOMPARE(window.GLView->modelPlacement().at(1, 1), 0.0f);
    QVERIFY(window.viewFitModelAction->isChecked());
    // The number of frames tells the models apart in this test: 300 for the cube, 100 for the
    // knot.
    QCOMPARE(modelScene().frameCount(), 300);

    // The first trigger switches the fit off and the placement must equal the start-up one; the
    // second fits the same model again.
    window.viewFitModelAction->trigger();
    QVERIFY(!window.viewFitModelAction->isChecked());
    QVERIFY(window.GLView->modelPlacement() == startupPlacement());
    window.viewFitModelAction->trigger();
    QVERIFY(window.GLView->modelFitted());

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(modelScene().frameCount(), 100); // the knot again
    QVERIFY(window.GLView->modelPlacement() == startupPlacement());
    QVERIFY(!window.viewFitModelAction->isChecked());
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarvell"));
}

// One file for each format besides 3DS. The path below tests/data/models also serves as the name
// of the row.
void TestFileActions::otherFormatsOpen_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : {"obj/spider.obj", "stl/Spider_binary.stl", "ply/Wuson.ply",
                             "gltf/simple_skin.gltf", "dae/duck.dae", "fbx/spider.fbx"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// File -> Open takes every format: the model is fitted, upright, and joins
// Recent Models.
void TestFileActions::otherFormatsOpen()
{
    QFETCH(QString, file);
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    const Scene::Data* before = modelScene().sceneData();
    ModalCloser closer;
    window.modelFileName = QDir(sourceDir()).filePath("tests/data/models/" + file);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(modelScene().sceneData() != before);
    // Needed besides the line above, since a scene that had merely lost its model would differ
    // from before as well.
    QVERIFY(modelScene().sceneData());
    QVERIFY(window.GLView->modelFitted());
    // Turned upright: the model's z goes up the view.
    QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    // The list must hold the path just as the dialog gave it.
    QVERIFY(Settings::recentModels().contains(window.modelFileName));
}

// accepted says whether the window takes the drag, opens whether the model then loads. The picture
// is taken and refused only on reading, while two files are turned away at once, although each
// alone would open.
void TestFileActions::dropOpensTheModel_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("opens");
    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    const QString picture = QDir(sourceDir()).filePath("data/Texture.png");
    const QDir models(QDir(sourceDir()).filePath("tests/data/models"));
    // Compared only in the rows that open; the others carry 0.
    QTest::addColumn<int>("frames");
    QTest::newRow("a 3DS file") << QStringList{cube} << true << true << 300;
    QTest::newRow("a glTF file") << QStringList{models.filePath("gltf/BoxTextured.glb")} << true
                                 << true << 1;
    QTest::newRow("an animated COLLADA file")
        << QStringList{models.filePath("dae/box_nested_animation.dae")} << true << true << 51;
    QTest::newRow("a file that is no model: the message") << QStringList{picture} << true << false
                                                          << 0;
    QTest::newRow("two files: refused") << QStringList{cube, cube} << false << false << 0;
}

void TestFileActions::dropOpensTheModel()
{
    QFETCH(QStringList, files);
    QFETCH(bool, accepted);
    QFETCH(bool, opens);
    QFETCH(int, frames);
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    // A model that is in none of the rows is opened first, so a dropped file must change the scene
    // and a refused one has something to leave alone.
    QVERIFY(window.openModel(QDir(outsideModelsDir()).filePath("TargetCameraAnim.3ds")));
    const Scene::Data* before = modelScene().sceneData();

    // The drag and drop events keep only a pointer to this, so it has to live as long as they do.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // The middle of the view in the window's coordinates, since the events are sent to the window.
    const QPoint at = window.GLView->mapTo(&window, window.GLView->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    ModalCloser closer;
    // Qt offers a drop only after the drag was accepted; as the events are sent by hand, the test
    // keeps to that order itself.
    if (accepted) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(drop.isAccepted());
    }
    if (opens) {
        // Waited for, so the test does not depend on the opening being finished within the drop
        // event.
        QTRY_VERIFY(modelScene().sceneData() != before);
        QCOMPARE(modelScene().frameCount(), frames);
        QVERIFY(window.GLView->modelFitted());
        QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    } else {
        // Nothing should happen here, so there is no change to wait for; the pause gives an
        // unwanted opening time to show.
        QTest::qWait(200);
        QCOMPARE(modelScene().sceneData(), before);
    }
    // A message is due only for a file that was taken and did not open: one in the picture's row,
    // none in the others.
    QTRY_COMPARE(closer.seen.size(), accepted && !opens ? 1 : 0);
    QCOMPARE(window.dialogsAsked, 0);
}

void TestFileActions::refusalShowsThePathWhole()
{
    // The path is near the widest a message box takes on a 1280-pixel
    // screen, so the folder is not named after the program: its length
    // must not hang on which test program runs this.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/long-folder-XXXXXX"));
    // Below the temporary folder the path is 77 characters long: two names of 30, two separators
    // and the 15 of the file name.
    const QString deep = dir.filePath(QString(30, QLatin1Char('d')) + QStringLiteral("/") +
                                      QString(30, QLatin1Char('e')));
    QVERIFY(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(QStringLiteral("not a model.3ds"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("text, no chunks") > 0);
    // Closing writes the buffered text to disk, where openModel is about to read it.
    file.close();

    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    QVERIFY(!window.openModel(path));
    QCOMPARE(closer.seen.size(), 1);
    // The width of the path on a single line in the application's font. A narrower text in the box
    // would mean that the path was broken or cut.
    const int pathWidth = QFontMetrics(QApplication::font()).horizontalAdvance(path);
    QVERIFY2(closer.seen[0].informativeTextWidth >= pathWidth,
             qPrintable(QStringLiteral("%1 wide for a path of %2")
                            .arg(closer.seen[0].informativeTextWidth)
                            .arg(pathWidth)));
}

void TestFileActions::exitEndsTheLoopWithZero()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    // runActionTests keeps the application running when its last window closes, so the end of the
    // loop is tied to that signal here; otherwise exec() would not return.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit);
    // Fires once the loop is running. Triggered before exec(), Exit would close the window while
    // there was no loop to end.
    QTimer::singleShot(100, window.fileExitAction, &QAction::trigger);
    // quit() ends the loop with 0.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!window.isVisible());
}

void TestFileActions::modelInformationAsInfoPrints_data()
{
    QTest::addColumn<QString>("path");
    const QString models = QDir(sourceDir()).filePath(QStringLiteral("tests/data/models/"));
    QTest::newRow("a 3DS file with its maps beside it")
        << QDir(outsideModelsDir()).filePath(QStringLiteral("test1.3ds"));
    QTest::newRow("an OBJ in four materials") << models + "obj/spider.obj";
    QTest::newRow("a GLB with its map inside") << models + "gltf/BoxTextured.glb";
}

// Ctrl+I shows of the model shown what `sarvell --info` prints of its file:
// each row of the dialog's table by its label.
void TestFileActions::modelInformationAsInfoPrints()
{
    QFETCH(QString, path);
    MainForm window;
    QVERIFY(showAndActivate(window));
    QVERIFY(window.openModel(path));
    // The tool is asked about the absolute path, the form in which the dialog's File row must show
    // it too.
    const QString told = QFileInfo(path).absoluteFilePath();
    const ToolRun run =
        runOutsideTool(QStringLiteral(SARVELL_BINARY), {QStringLiteral("--info"), told});
    QVERIFY2(run.succeeded(), qPrintable(run.report));
    const QJsonObject info = QJsonDocument::fromJson(run.output).object();
    // Output that is not JSON gives an empty object, whose missing numbers would read as 0; this
    // stops the test before they are compared.
    QVERIFY(info.contains("faces"));

    ModalCloser closer;
    // Sent to the view and not to the window, so the shortcut must also work from there.
    QTest::keyClick(window.GLView, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Model Information"));
    QMap<QString, QString> rows;
    // The short matches (.*?) end at the first closing tag, so that one match cannot run over
    // several rows.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    for (const QRegularExpressionMatch& match : row.globalMatch(closer.seen[0].text))
        rows.insert(match.captured(1), match.captured(2));
    QCOMPARE(rows.value("File"), told);
    QCOMPARE(rows.value("Format"), info["format"].toString());
    const std::pair<const char*, const char*> counts[] = {
        {"Meshes", "meshes"}, {"Faces", "faces"}, {"Vertices", "vertices"},
        {"Materials", "materials"}};
    // The dialog writes numbers by the locale, so the tool's plain ones are put through QLocale
    // before they are compared: in English 1234 becomes "1,234". A missing row gives an empty text
    // and fails.
    for (const auto& [label, key] : counts)
        QCOMPARE(rows.value(label), QLocale().toString(info[key].toInteger()));
    QStringList found;
    for (const QJsonValue& name : info["textures"]["found"].toArray())
        found << name.toString();
    // The dialog says "none" where the tool gives an empty list.
    QCOMPARE(rows.value("Texture images found"), found.isEmpty() ? "none" : found.join(", "));
    const QJsonArray animations = info["animations"].toArray();
    // Compares only whether there are any animations, not how the dialog describes them.
    QCOMPARE(rows.value("Animations") == "none", animations.isEmpty());
    const QJsonArray lowest = info["bounds"]["min"].toArray();
    // Rounded to six significant digits as the dialog shows them, so 1.2345678 is compared as
    // 1.23457.
    QCOMPARE(rows.value("Box, lowest corner"),
             QStringLiteral("(%1, %2, %3)")
                 .arg(QLocale().toString(lowest[0].toDouble(), 'g', 6),
                      QLocale().toString(lowest[1].toDouble(), 'g', 6),
                      QLocale().toString(lowest[2].toDouble(), 'g', 6)));
}

// The result of the tests becomes the exit status, 0 when none failed.
int main(int argc, char** argv)
{
    return runActionTests<TestFileActions>(argc, argv);
}

#include "tst_fileactions.moc"
