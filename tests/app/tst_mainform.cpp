/*
 * Builds the main window anew in the tests below and checks what a user meets in it: its widgets
 * and sizes, the ring mesh behind the spin boxes, the models it opens, and what its status bar
 * says of them. Qt Test runs a test function once for each row that its namesake ending in _data
 * lays down, with the columns read back by QFETCH. CountingForm stands in for the plain window
 * where rebuilds and paints are counted, as differences from a reading taken once the window has
 * settled. Much of what is checked happens in the event loop, so the tests show the window, wait
 * for it to be exposed, and poll with the QTRY macros. The hand-written main sets the view's
 * format before the application object exists and leaves quitting on the last window closed to the
 * one test about it.
 */
#include "blackpng.h"
#include "ciglwidget.h"
#include "elidedlabel.h"
#include "mainform.h"
#include "modalcloser.h"
#include "modelfixtures.h"
#include "modelscene.h"
#include "restingview.h"
#include "ringmesh.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTextDocumentFragment>
#include <QTest>

#include <QVBoxLayout>
#include <QWindow>
#include <lib3ds/file.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace
{

// Counts the rebuilds through the virtual slot and the view's paints, and
// can stop the repaint timer so that only the window's own requests paint.
class CountingForm : public MainForm
{
public:
    // Stays 0 through construction: while the base constructor runs, a virtual call reaches
    // MainForm's rebuildRing and not the override below.
    int rebuilds = 0;
    // Paint events on their way to GLView; those of the window and its other widgets are not
    // counted.
    int paints = 0;

    // Runs after MainForm's constructor, so GLView already exists. Qt keeps a filter object once
    // in a widget's list however often it is installed, so a paint cannot be counted twice on this
    // account.
    CountingForm() { GLView->installEventFilter(this); }
    void stopTimer() { timer.stop(); }
    bool timerRunning() const
    {
        // The interval is checked as well as the running, so a timer ticking at another rate than
        // repaintInterval(1.0) gives fails the test too.
        return timer.isActive() && timer.interval() == repaintInterval(1.0);
    }
    // A reference and not a copy, since a test compares its address with the pointer the view
    // draws from.
    const RingMesh& ring() const { return mesh; }

protected:
    void rebuildRing() override
    {
        // Counts, then lets the base do the work. Without the base call the mesh would keep its
        // old size and the vertex check after a change would fail.
        ++rebuilds;
        MainForm::rebuildRing();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counting takes nothing away: the event goes on to MainForm's own filter, whose answer is
        // returned, so the view still paints.
        if (watched == GLView && event->type() == QEvent::Paint)
            ++paints;
        return MainForm::eventFilter(watched, event);
    }
};

// Centre of one of the spin box's arrow buttons, in the box's own coordinates as QTest::mouseClick
// takes them. The place depends on the style, so the style is asked. The option is filled by hand
// because QSpinBox keeps initStyleOption protected.
QPoint arrowButtonCentre(QSpinBox* box, QStyle::SubControl which)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, which, box).center();
}

} // namespace

// What stands beside a model opened, for the status bar's word on its maps.
enum class MapsBeside { none, all, broken, overBudget };

// Test columns travel through Qt's meta-type system, which has to know the enum before addColumn
// and QFETCH can carry it. The macro specialises a template of Qt's and so has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(MapsBeside)

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared and finds a data function by its name: the
    // test's own name with _data added.
    void widgetTree_data();
    void widgetTree();
    void layouts();
    void spinBoxes_data();
    void spinBoxes();
    void meshIsInPlaceBeforeShow();
    void oneRebuildAndOneRepaintPerChange_data();
    void oneRebuildAndOneRepaintPerChange();
    void startSize();
    void closingEndsTheLoopWithZero();
    void viewKeepsAMinimumSize();
    void modelOpenedBeforeTheFirstPaintStays();
    void mapProblemsTold_data();
    void mapProblemsTold();
    void modelMessagesFollowTheModel_data();
    void modelMessagesFollowTheModel();
    void modelMessagesFitBesideTheFrameCounter();
    void playingComposesTheWindowOncePerFrame();
    void onlyTheViewIsMultisampled();
};

void TestMainForm::widgetTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::newRow("central") << "qt_central_widget"
                             << "QWidget"
                             << "MainForm";
    QTest::newRow("view") << "GLView"
                          << "CIGLWidget"
                          << "qt_central_widget";
    QTest::newRow("label 1") << "textLabel1"
                             << "QLabel"
                             << "qt_central_widget";
    QTest::newRow("sides") << "SideNumSpinBox"
                           << "QSpinBox"
                           << "qt_central_widget";
    QTest::newRow("label 2") << "textLabel2"
                             << "QLabel"
                             << "qt_central_widget";
    QTest::newRow("twist") << "TwistSpinBox"
                           << "QSpinBox"
                           << "qt_central_widget";
    // A layout set on a widget is that widget's child, so the parent here is the central widget.
    QTest::newRow("outer layout") << "MainFormLayout"
                                  << "QVBoxLayout"
                                  << "qt_central_widget";
    // A layout placed inside another has the outer layout for its parent, while the labels and
    // spin boxes in it remain children of the central widget, as the rows above expect.
    QTest::newRow("control row") << "layout1"
                                 << "QHBoxLayout"
                                 << "MainFormLayout";
}

// Looks through the whole tree below the window, at any depth. The class name comes from the
// object's own meta-object, so a subclass with Q_OBJECT put in place of the class named fails the
// row.
void TestMainForm::widgetTree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    MainForm window;
    QCOMPARE(window.objectName(), QStringLiteral("MainForm"));
    QObject* object = window.findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    QVERIFY(object->parent());
    QCOMPARE(object->parent()->objectName(), parentName);
}

// Walks the layouts by index, which pins the order on screen: the view above, then the row of
// label, box, gap, label, box.
void TestMainForm::layouts()
{
    MainForm window;
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("qt_central_widget"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarvell"));
    QCOMPARE(window.textLabel1->text(), QStringLiteral("SideNum"));
    QCOMPARE(window.textLabel2->text(), QStringLiteral("Twist"));

    auto* outer = window.findChild<QVBoxLayout*>("MainFormLayout");
    QVERIFY(outer);
    QCOMPARE(outer->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(outer->spacing(), 6);
    QCOMPARE(outer->count(), 2);
    QCOMPARE(outer->itemAt(0)->widget(), window.GLView);

    auto* row = window.findChild<QHBoxLayout*>("layout1");
    QVERIFY(row);
    QCOMPARE(outer->itemAt(1)->layout(), row);
    QCOMPARE(row->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(row->spacing(), 6);
    QCOMPARE(row->count(), 5);
    QCOMPARE(row->itemAt(0)->widget(), window.textLabel1);
    QCOMPARE(row->itemAt(1)->widget(), window.SideNumSpinBox);
    // spacerItem() gives null for an item holding a widget or a layout, so the check below also
    // proves that the third place is a gap.
    QSpacerItem* gap = row->itemAt(2)->spacerItem();
    QVERIFY(gap);
    QCOMPARE(gap->sizeHint(), QSize(51, 21));
    // The gap takes the spare width, which holds the two pairs of label and box apart as the
    // window widens.
    QCOMPARE(gap->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(gap->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(row->itemAt(3)->widget(), window.textLabel2);
    QCOMPARE(row->itemAt(4)->widget(), window.TwistSpinBox);
}

void TestMainForm::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::newRow("SideNum") << "SideNumSpinBox" << 3 << 99 << 1 << 3;
    QTest::newRow("Twist") << "TwistSpinBox" << 0 << 99 << 1 << 1;
}

void TestMainForm::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    MainForm window;
    auto* box = window.findChild<QSpinBox*>(name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->value(), value);
    // One step beyond either end has to be pulled back to that end: for SideNum 2 becomes 3 and
    // 100 becomes 99, for Twist -1 becomes 0.
    box->setValue(minimum - 1);
    QCOMPARE(box->value(), minimum);
    box->setValue(maximum + 1);
    QCOMPARE(box->value(), maximum);
}

// The constructor alone has to leave a complete mesh and a running timer, before any show or
// paint.
void TestMainForm::meshIsInPlaceBeforeShow()
{
    CountingForm window;
    QVERIFY(!window.isVisible());
    // Pointers are compared, not contents: the view, ringMesh() and the protected member have to
    // be one object, so that a rebuild in place is what the view draws next.
    QCOMPARE(window.GLView->ring, window.ringMesh());
    QCOMPARE(window.ringMesh(), &window.ring());
    // SideNum 3: six profile points in 37 cross-sections.
    QCOMPARE(window.ring().vertexArray.size(), std::size_t(222));
    QVERIFY(!window.ring().faceArray.empty());
    QVERIFY(window.timerRunning());
    QCOMPARE(window.rebuilds, 0); // the constructor's own rebuild is not the subclass's
}

// Seven ways of changing a value, for both boxes. Rows whose start and end are equal are those
// where no rebuild and no repaint may follow.
void TestMainForm::oneRebuildAndOneRepaintPerChange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("startValue");
    QTest::addColumn<int>("endValue");
    for (const char* box : {"SideNumSpinBox", "TwistSpinBox"}) {
        QTest::addRow("%s up key", box) << box << "key up" << 10 << 11;
        QTest::addRow("%s down key", box) << box << "key down" << 10 << 9;
        // Page up moves a spin box by ten single steps: 10 becomes 20.
        QTest::addRow("%s page up", box) << box << "page up" << 10 << 20;
        QTest::addRow("%s typed", box) << box << "typed 7" << 10 << 7;
        QTest::addRow("%s up arrow button", box) << box << "click up" << 10 << 11;
        QTest::addRow("%s down arrow button", box) << box << "click down" << 10 << 9;
        QTest::addRow("%s up at maximum", box) << box << "key up" << 99 << 99;
    }
    // The lower ends differ, 3 for SideNum and 0 for Twist, so these rows stand outside the loop.
    QTest::newRow("SideNum down at minimum") << "SideNumSpinBox"
                                             << "key down" << 3 << 3;
    QTest::newRow("Twist down at zero") << "TwistSpinBox"
                                        << "key down" << 0 << 0;
}

void TestMainForm::oneRebuildAndOneRepaintPerChange()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(int, startValue);
    QFETCH(int, endValue);

    CountingForm window;
    auto* spin = window.findChild<QSpinBox*>(box);
    // Set before the counts are read, since going from the default to the start value can itself
    // rebuild the mesh.
    spin->setValue(startValue);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With the timer running the view would be painted again and again, and the one repaint that
    // the change asks for could not be told from those.
    window.stopTimer();
    spin->setFocus();
    // Lets the paints due to showing, and to the focus moving, pass before the counts are read.
    QTest::qWait(100);
    const int rebuildsBefore = window.rebuilds;
    const int paintsBefore = window.paints;

    if (how == "key up")
        QTest::keyClick(spin, Qt::Key_Up);
    else if (how == "key down")
        QTest::keyClick(spin, Qt::Key_Down);
    else if (how == "page up")
        QTest::keyClick(spin, Qt::Key_PageUp);
    else if (how == "typed 7") {
        // Selected first, so that the digit replaces the 10 instead of joining it. The digit and
        // the Return that follows have to come to one change between them.
        spin->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(spin, "7");
        QTest::keyClick(spin, Qt::Key_Return);
    } else if (how == "click up" || how == "click down") {
        const QPoint at = arrowButtonCentre(spin, how == "click up" ? QStyle::SC_SpinBoxUp
                                                                    : QStyle::SC_SpinBoxDown);
        QTest::mouseClick(spin, Qt::LeftButton, {}, at);
    }
    QCOMPARE(spin->value(), endValue);

    const int changes = startValue == endValue ? 0 : 1;
    // Compared with no wait: the rebuild has to be done by the time the key or click returns. From
    // 10 to 11 one is expected, from 99 to 99 none.
    QCOMPARE(window.rebuilds - rebuildsBefore, changes);
    // A widget's update() is painted later from the event loop, so the first paint is waited for.
    // With no change there is nothing to wait for.
    if (changes)
        QTRY_COMPARE(window.paints - paintsBefore, 1);
    // The wait above ends at the first paint and would not see a second. This pause gives a
    // surplus one time to show, and in the rows with no change any paint at all.
    QTest::qWait(150);
    QCOMPARE(window.paints - paintsBefore, changes);

    // The mesh follows the values that are now shown.
    const int sides = window.SideNumSpinBox->value();
    // Two profile points a side in 37 cross-sections: SideNum 11 makes 37 * 2 * 11 = 814 vertices.
    // In the Twist rows SideNum keeps its 3, which makes 222.
    QCOMPARE(window.ring().vertexArray.size(), std::size_t(37 * 2 * sides));
}

void TestMainForm::startSize()
{
    MainForm window;
    const QSize hint = window.minimumSizeHint();
    // 600 by 498, unless the style or font makes the window's least size larger in either
    // direction. The same size is asked for again after the show, which must not change it.
    QCOMPARE(window.size(), QSize(qMax(600, hint.width()), qMax(498, hint.height())));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(qMax(600, hint.width()), qMax(498, hint.height())));
    QVERIFY(window.GLView->height() > window.height() / 2);
}

void TestMainForm::closingEndsTheLoopWithZero()
{
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // main() turns off Qt's own quitting, so this connection is what ends the loop.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit);
    // Fires inside the loop that exec() starts. Closed before exec(), the window would send its
    // signal too early, quit() would have no loop to end, and the test would hang.
    QTimer::singleShot(200, &window, &QWidget::close);
    const int result = QCoreApplication::exec();
    QCOMPARE(result, 0);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.objectName(), QStringLiteral("MainForm")); // hidden, not deleted
}

void TestMainForm::viewKeepsAMinimumSize()
{
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Asks for far less than the view's least size of 160 by 120; the window has to refuse to
    // shrink that far.
    window.resize(40, 30);
    QTest::qWait(50);
    QVERIFY2(
        window.GLView->width() >= 160 && window.GLView->height() >= 120,
        qPrintable(
            QStringLiteral("%1 x %2").arg(window.GLView->width()).arg(window.GLView->height())));
}

// A file named on the command line opens as soon as the window shows, which
// can be before the view's first paint: the start-up model, read then, must
// not take its place.
void TestMainForm::modelOpenedBeforeTheFirstPaintStays()
{
    // Puts the start-up model where the window looks for it, so that there is a model that could
    // take the opened one's place.
    const WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(window.openModel(outsideModelsDir() + QStringLiteral("/fels.3ds")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits for a first paint, since the start-up model would be read by then; checked earlier,
    // the scene would prove nothing.
    QTRY_VERIFY(window.GLView->paintCount > 0);
    // fels: meshes and no keyframer nodes, where the knot has nodes.
    QVERIFY(modelScene().sceneData() && !modelScene().data().meshes.empty() && modelScene().data().nodes.empty());
    QVERIFY(window.GLView->modelFitted());
}

void TestMainForm::mapProblemsTold_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<MapsBeside>("maps");
    QTest::addColumn<QString>("told");
    QTest::newRow("test1.3ds without its images")
        << "test1.3ds" << MapsBeside::none
        << "3 texture images not found beside test1.3ds: CWALL02.JPG, IMAGE1.JPG, IMAGE2.JPG";
    QTest::newRow("test1.3ds with its images") << "test1.3ds" << MapsBeside::all << QString();
    QTest::newRow("one image broken")
        << "test1.3ds" << MapsBeside::broken << "1 texture image not readable: IMAGE1.JPG";
    // The numbers agree with four bytes a texel: 2048 x 2048 texels take 16 MB, sixteen images
    // fill 256 MB, and 200 - 16 = 184 are left plain.
    QTest::newRow("200 large images")
        << "many.3ds" << MapsBeside::overBudget
        << "184 of its texture images left plain: together they would take over 256 MB";
}

// Said once the model opens, in the status bar; nothing when every map
// shows.
void TestMainForm::mapProblemsTold()
{
    QFETCH(QString, model);
    QFETCH(MapsBeside, maps);
    QFETCH(QString, told);
    TestFolder folder;
    QVERIFY(folder.isReady());
    if (model == QLatin1String("many.3ds")) {
        // The test owns the file structure it is given and frees it once saved. The same flag goes
        // to mapNameOf below, so the images get the names the model asks for.
        Lib3dsFile* made = ModelFixtures::manyMapped(200, true);
        QVERIFY(ModelFixtures::save(made, QFile::encodeName(folder.filePath(model)).toStdString()));
        lib3ds_file_free(made);
        const QByteArray image = blackPng(2048, 2048, 2);
        for (int i = 0; i < 200; ++i)
            QVERIFY(writeFileBytes(
                folder.filePath(QString::fromStdString(ModelFixtures::mapNameOf(i, true))), image));
    } else {
        QVERIFY(folder.copy(QDir(outsideModelsDir()).filePath(model), model));
        // Copied with .jpg in small letters where the model says .JPG. The row expecting no
        // message thus also needs the images found whatever their case.
        if (maps != MapsBeside::none)
            for (const char* image : {"CWALL02.jpg", "IMAGE1.jpg", "IMAGE2.jpg"})
                QVERIFY(folder.copy(QDir(outsideModelsDir()).filePath(image), image));
        // Replaces a good image just copied, so the file is found but cannot be decoded: it has to
        // be told as not readable and not as missing.
        if (maps == MapsBeside::broken)
            QVERIFY(writeFileBytes(folder.filePath("IMAGE1.jpg"), "\xff\xd8 not a JPEG"));
    }
    MainForm window;
    // Left showing while the model opens; the last check finds out whether it survived.
    window.statusBar()->showMessage(QStringLiteral("before"));
    QVERIFY(window.openModel(folder.filePath(model)));
    QCOMPARE(window.modelMessageLabel->wholeText(), told);
    // A passing message is not the model's to take away.
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("before"));
}

void TestMainForm::modelMessagesFollowTheModel_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("told"); // in the status bar once it is done
    const QStringList test1 = {
        "3 texture images not found beside test1.3ds: CWALL02.JPG, IMAGE1.JPG, IMAGE2.JPG"};
    QTest::newRow("nothing more") << "" << test1;
    QTest::newRow("a model with nothing to say opens") << "open RotatingCube.3DS" << QStringList();
    QTest::newRow("a model cut short opens")
        << "open cut.3ds"
        << QStringList{"3 texture images not found beside cut.3ds: CWALL02.JPG, IMAGE1.JPG, "
                       "IMAGE2.JPG",
                       "cut.3ds: the file is cut short, it holds 9,000 of the 10,654 bytes it "
                       "declares; what lies whole before the cut is shown"};
    // A refused file leaves the former model in place, and its message with it.
    QTest::newRow("a model that cannot be read") << "open Texture.png" << test1;
    // Said as spelled, in the label and in its tool tip, not drawn as markup.
    QTest::newRow("a model named like markup")
        << "open named/<i>k.3ds"
        << QStringList{"1 texture image not found beside <i>k.3ds: Texture.png"};
    QTest::newRow("New") << "new" << QStringList();
    QTest::newRow("a menu hovered") << "hover" << test1;
    QTest::newRow("a passing message") << "pass" << test1;
}

// What the viewer says of a model stays beside its frame counter as long as
// it plays, whatever passes meanwhile, and goes with it.
void TestMainForm::modelMessagesFollowTheModel()
{
    QFETCH(QString, then);
    QFETCH(QStringList, told);
    TestFolder folder;
    QVERIFY(folder.isReady());
    const QDir outside(outsideModelsDir());
    QVERIFY(folder.copy(outside.filePath("test1.3ds"), "test1.3ds"));
    QVERIFY(folder.copy(outside.filePath("RotatingCube.3DS"), "RotatingCube.3DS"));
    // The first 9,000 bytes of a file of 10,654, which are the two numbers the message has to
    // give.
    QVERIFY(writeFileBytes(folder.filePath("cut.3ds"),
                           fileBytes(outside.filePath("test1.3ds")).left(9000)));
    QVERIFY(writeFileBytes(folder.filePath("Texture.png"), blackPng(4, 4, 1)));
    // A folder of its own, so that the Texture.png written above is not beside this model and its
    // map counts as not found.
    QVERIFY(QDir(folder.path()).mkdir("named"));
    QVERIFY(folder.copy(QDir(sourceDir()).filePath("data/knot3.3DS"), "named/<i>k.3ds"));

    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModel(folder.filePath("test1.3ds")));
    ElidedLabel* label = window.modelMessageLabel;
    // Visible to begin with, so that the hiding checked further down is a real change.
    QVERIFY(label->isVisible());

    if (then.startsWith(QLatin1String("open "))) {
        // The result of openModel is left unchecked, because one of these rows names a file that
        // has to be refused. mid(5) drops the word "open " and keeps the path.
        ModalCloser closer; // the refusal's box
        window.openModel(folder.filePath(then.mid(5)));
    } else if (then == QLatin1String("new")) {
        window.fileNewAction->trigger();
    } else if (then == QLatin1String("hover")) {
        // Qt shows an entry's status tip while the pointer is on it, and
        // clears it on an entry with none.
        window.fileOpenAction->setStatusTip(QStringLiteral("Opens a model"));
        // popup() returns at once, where exec() would hold the test inside the menu's own loop.
        window.fileMenu->popup(window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(window.fileMenu));
        const QRect open = window.fileMenu->actionGeometry(window.fileOpenAction);
        QTest::mouseMove(window.fileMenu, open.center());
        QTRY_COMPARE(window.statusBar()->currentMessage(), QStringLiteral("Opens a model"));
        // A status bar hides its ordinary widgets while a temporary message shows. The label keeps
        // its text meanwhile, which is what lets it come back.
        QVERIFY(!label->isVisible());
        QCOMPARE(label->wholeText(), told.join("; "));
        QTest::mouseMove(window.fileMenu,
                         window.fileMenu->actionGeometry(window.fileNewAction).center());
        QTRY_VERIFY(window.statusBar()->currentMessage().isEmpty());
        window.fileMenu->hide();
    } else if (then == QLatin1String("pass")) {
        // Goes by itself after 200 ms; the label has to give way at once and return when it has
        // gone.
        window.statusBar()->showMessage(QStringLiteral("Written to somewhere"), 200);
        QVERIFY(!label->isVisible());
        QTRY_VERIFY(window.statusBar()->currentMessage().isEmpty());
    }

    QCOMPARE(label->wholeText(), told.join("; "));
    // Holds also for the rows that expect no message: the label is then empty, but not hidden.
    QVERIFY(label->isVisible());
    // The tool tip says each message whole, one a line.
    QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), told.join('\n'));
}

// At the size the window starts at, a long message and the frame counter
// each keep their own room: the message is cut short to fit, the counter
// is not.
void TestMainForm::modelMessagesFitBesideTheFrameCounter()
{
    // The knot plays; without its map beside it, it has a word to say.
    TestFolder folder;
    QVERIFY(folder.isReady());
    // Long enough that the message cannot fit, so it has to be shortened.
    const QString knot = "a knot whose name is longer than the room beside the counter.3ds";
    QVERIFY(folder.copy(QDir(sourceDir()).filePath("data/knot3.3DS"), knot));
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize hint = window.minimumSizeHint();
    QCOMPARE(window.size(), QSize(qMax(600, hint.width()), qMax(498, hint.height())));
    QVERIFY(window.openModel(folder.filePath(knot)));
    ElidedLabel* label = window.modelMessageLabel;
    QCOMPARE(label->wholeText(), "1 texture image not found beside " + knot + ": Texture.png");
    // The counter gets its text only as the model plays, and the room it takes has to be settled
    // before the two are compared.
    QTRY_VERIFY(window.frameLabel->text().startsWith(QLatin1String("Frame ")));
    QTRY_VERIFY(label->geometry().right() < window.frameLabel->geometry().left());

    // Both labels are children laid out by the status bar, so their geometry is in the coordinates
    // of this rectangle.
    const QRect bar = window.statusBar()->rect();
    QVERIFY(bar.contains(label->geometry()));
    QVERIFY(bar.contains(window.frameLabel->geometry()));
    QVERIFY(window.frameLabel->width() >= window.frameLabel->sizeHint().width());
    const QString shown = label->text();
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // Without the ellipsis, what is shown has to be the start of the whole message: it is cut at
    // the end and not in the middle.
    QVERIFY(label->wholeText().startsWith(shown.chopped(1)));
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());

    // Made narrower, the message gives up more of itself, and none of the
    // counter.
    window.resize(window.minimumSizeHint().width(), window.height());
    // The new size arrives through the event loop, so the shorter text is waited for.
    QTRY_VERIFY(label->text().size() < shown.size());
    QVERIFY(label->geometry().right() < window.frameLabel->geometry().left());
    QVERIFY(window.frameLabel->width() >= window.frameLabel->sizeHint().width());
}

// The frame counter in the status bar changes with every frame played; were
// it told only once the paint had drawn the frame, the window would be
// composed and swapped once for the picture and once more for the label.
void TestMainForm::playingComposesTheWindowOncePerFrame()
{
    const WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    CountingForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The start-up model has to be loaded and moving, or there would be no frames to count.
    QTRY_VERIFY(window.GLView->modelMoves());
    auto* counter = window.findChild<QLabel*>(QStringLiteral("frameLabel"));
    QTRY_VERIFY(!counter->text().isEmpty());
    QTest::qWait(200);

    // frameSwapped comes once the window holding the view has been composed and swapped, so a
    // repaint of the label on its own shows up here as well.
    QSignalSpy composed(window.GLView, &QOpenGLWidget::frameSwapped);
    const int paintsBefore = window.paints;
    // Thirty paints make the two outcomes plain: about 30 compositions if picture and label go
    // together, about 60 if they go apart, against a limit of 32. The long timeout leaves room for
    // slow rendering.
    QTRY_VERIFY_WITH_TIMEOUT(window.paints - paintsBefore >= 30, 20000);
    const int paints = window.paints - paintsBefore;
    // A composition or two more for a paint still on its way.
    QVERIFY2(composed.count() <= paints + 2,
             qPrintable(QStringLiteral("%1 compositions for %2 paints")
                            .arg(composed.count())
                            .arg(paints)));

    // Paused, the counter names the frame the last paint drew.
    window.viewPlayAction->trigger();
    QVERIFY(!window.GLView->clock.isPlaying());
    // A paint begun before the pause may have drawn an earlier frame, so one more is waited for
    // with the clock stopped.
    const long long paintsPaused = window.GLView->paintCount;
    QTRY_VERIFY(window.GLView->paintCount > paintsPaused);
    QTest::qWait(100);
    // lastFrameShown() counts from 0 and the label from 1: index 0 reads as "Frame 1".
    QCOMPARE(counter->text(), QStringLiteral("Frame %1 of %2")
                                  .arg(window.GLView->lastFrameShown() + 1)
                                  .arg(window.GLView->clock.frameCount()));
}

// The window composes the view's picture, smoothed already, into its own:
// samples of its own would only be resolved again, whole, every frame.
void TestMainForm::onlyTheViewIsMultisampled()
{
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.GLView->paintCount > 0);
    QVERIFY(window.windowHandle());
    // A format that asks for no samples reports -1, so anything up to 0 counts as none.
    QVERIFY2(window.windowHandle()->format().samples() <= 0,
             qPrintable(QString::number(window.windowHandle()->format().samples())));
    GLint mostSamples = 0;
    // The query needs a current context, and the view's is borrowed for it. Should the query set
    // nothing, the 0 above fails the check that follows.
    window.GLView->makeCurrent();
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    window.GLView->doneCurrent();
    QVERIFY(mostSamples > 1); // Mesa's software renderer has them
    // The knot plays: paused, the view rests and draws with all of them.
    window.viewPlayAction->trigger();
    QVERIFY(waitForRestingPaint(*window.GLView));
    // The driver's limit caps what the view asks for: where it offers 4 and viewSamples is
    // greater, 4 is expected.
    QCOMPARE(window.GLView->lastPaintSamples(), qMin(viewSamples, int(mostSamples)));
}

int main(int argc, char** argv)
{
    // Has to come before the QApplication, since a default surface format is meant to be in place
    // when the application object sets up its graphics.
    setDefaultViewFormat();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // only the window's own connection may end the loop
    TestMainForm test;
    // The count of failed tests becomes the exit status, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainform.moc"
