// Buffer objects are GL 1.5, declared by glext.h.
#define GL_GLEXT_PROTOTYPES
#include "ciglwidget.h"
#include "fixturefolder.h"
#include "keptpictures.h"
#include "modelclock.h"
#include "modelfixtures.h"
#include "modelbounds.h"
#include "modelscene.h"
#include "offscreenframe.h"
#include "pixelcompare.h"
#include "ringbuild.h"
#include "ringmesh.h"
#include "testfiles.h"
#include "viewinfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

namespace
{

// Records the model frame each paint drew.
class FrameRecordingView : public CIGLWidget
{
public:
    std::vector<int> framesDrawn;

protected:
    void paintGL() override
    {
        CIGLWidget::paintGL();
        framesDrawn.push_back(modelFrame);
    }
};

// The view in a fresh working folder that holds the texture and, when given,
// a model file as knot3.3DS.
class ViewInFolderWithModel : public ViewInFolder<FrameRecordingView>
{
public:
    explicit ViewInFolderWithModel(const QString& model, QSize size = QSize(320, 240))
        : ViewInFolder<FrameRecordingView>({true, model, {}}, size)
    {
        view->setTimeSource([this] { return time; });
    }

    // Brings the model in (the first paint loads it) and sets its clock to
    // frame 0 now; the frames drawn so far are forgotten.
    void startClock()
    {
        view->grabFramebuffer();
        view->clock.start(modelScene().frameCount(), time);
        view->framesDrawn.clear();
    }

    // Paints count times, a frame's time apart.
    void paintNext(int count)
    {
        for (int i = 0; i < count; ++i) {
            time += 1.0 / ModelClock::framesPerSecond;
            view->grabFramebuffer();
        }
    }

    double time = 0.0; // seconds, as the view's clock reads them
};

// The buffer objects the scene drew its meshes from.
std::vector<GLuint> buffersOf(const ModelScene& scene)
{
    std::vector<GLuint> names;
    for (std::size_t mesh = 0; mesh < scene.data().meshes.size(); ++mesh)
        if (const MeshBuffers* buffers = scene.buffersOf(mesh))
            for (GLuint name : {buffers->vertexBuffer, buffers->indexBuffer})
                if (name != 0)
                    names.push_back(name);
    return names;
}

std::vector<int> expectedFrames(int frameCount, std::size_t paints)
{
    std::vector<int> frames;
    int frame = 0;
    for (std::size_t p = 0; p < paints; ++p) {
        frame = frameCount > 0 ? (frame + 1) % frameCount : 0;
        frames.push_back(frame);
    }
    return frames;
}

// Largest difference between the evaluated matrices of two scenes' nodes,
// walked side by side; infinite where the trees differ in shape.
// The nodes' matrices in the order the player holds them: a parent, then
// its children.
void collectMatrices(const Lib3dsNode* node, std::vector<Scene::Matrix>& into)
{
    for (; node; node = node->next) {
        Scene::Matrix m;
        std::memcpy(m.data(), &node->matrix[0][0], sizeof m);
        into.push_back(m);
        collectMatrices(node->childs, into);
    }
}

float matrixDistance(const Scene::Pose& pose, const Lib3dsNode* nodes)
{
    std::vector<Scene::Matrix> matrices;
    collectMatrices(nodes, matrices);
    if (matrices.size() != pose.world.size())
        return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (std::size_t n = 0; n < matrices.size(); ++n)
        for (std::size_t i = 0; i < 16; ++i)
            worst = std::max(worst, std::fabs(pose.world[n][i] - matrices[n][i]));
    return worst;
}

// A second copy of a model file, evaluated at a frame, to hold a paint's
// node matrices against.
class EvaluatedCopy
{
public:
    explicit EvaluatedCopy(const QString& path)
        : file(lib3ds_file_load(QFile::encodeName(path).constData()))
    {
    }
    ~EvaluatedCopy()
    {
        if (file)
            lib3ds_file_free(file);
    }
    EvaluatedCopy(const EvaluatedCopy&) = delete;
    EvaluatedCopy& operator=(const EvaluatedCopy&) = delete;

    const Lib3dsNode* at(int frame)
    {
        lib3ds_file_eval(file, static_cast<Lib3dsFloat>(frame));
        return file->nodes;
    }

    Lib3dsFile* file;
};

// Pixels of the background covered, and where.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

// Pixels of the clear colour in without that are something else in with:
// what was drawn in front of the background. (The ring itself looks a
// little different once a model has set the specular material.)
Difference coveredBackground(const QImage& with, const QImage& without)
{
    const QRgb background = qRgb(0, 255, 255);
    Difference d;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (without.pixel(x, y) == background && with.pixel(x, y) != background) {
                ++d.pixels;
                d.bounds |= QRect(x, y, 1, 1);
            }
    return d;
}

// The pixels of the view's clear colour, smoothed edges counted in once
// they are more model than background.
bool isClearColour(QRgb pixel)
{
    return nearColour(pixel, qRgb(0, 255, 255), 60);
}

QRect drawnBounds(const QImage& picture)
{
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!isClearColour(picture.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int drawnPixels(const QImage& picture)
{
    return countPixels(picture, [](QRgb p) { return !isClearColour(p); });
}

// The view's picture of frame as its renderer draws it, but between near
// and far planes this far either side of the scene's centre: room for any
// motion.
QImage drawnWithDepthRange(CIGLWidget& view, int frame, float reach)
{
    const QSize size = view.grabFramebuffer().size();
    view.makeCurrent();
    QImage picture;
    {
        OffscreenFrame target;
        QString problem;
        if (target.create(size, &problem, viewSamples)) {
            SceneRenderer& renderer = view.renderer;
            renderer.beginFrame(size);
            Matrix4x4 projection =
                renderer.camera.projection(float(size.width()) / float(size.height()), Point3(), reach);
            projection.transpose();
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(projection.data());
            glMatrixMode(GL_MODELVIEW);
            renderer.drawRing();
            renderer.drawModel(frame);
            picture = target.read();
        }
    }
    view.doneCurrent();
    return picture;
}

} // namespace

class TestModelView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void frameStepping_data();
    void frameStepping();
    void paintDrawsTheFrameItShows();
    void knotTurnsInsideTheRing();
    void replacedModelsBuffersAreDeleted();
    void modelOutlivesTheViewsContext();
    void ringUnchangedAwayFromTheModel_data();
    void ringUnchangedAwayFromTheModel();
    void knotCarriesTheRingsPattern();
    void frameModelFramesTheFrameShown();
    void motionKeptInsideTheDepthRange();
    void hideKeyAlonePlays();

private:
    std::unique_ptr<FixtureFolder> fixtures;
};

void TestModelView::initTestCase()
{
    fixtures = std::make_unique<FixtureFolder>();
    QVERIFY(fixtures->isValid());
}

void TestModelView::init()
{
    modelFrame = 0;
}

void TestModelView::frameStepping_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<bool>("held");
    QTest::newRow("three frames: 1, 2, then back to 0") << fixtures->path("frames3") << 3 << true;
    QTest::newRow("one frame: always 0") << fixtures->path("frames1") << 1 << true;
    QTest::newRow("header of 0 frames: one, stays 0") << fixtures->path("frames0") << 1 << true;
    QTest::newRow("no model file: stays 0") << QString() << 0 << false;
    QTest::newRow("shipped knot") << FixtureFolder::shippedKnot() << 100 << true;
}

void TestModelView::frameStepping()
{
    QFETCH(QString, model);
    QFETCH(int, frameCount);
    QFETCH(bool, held);

    ViewInFolderWithModel fixture(model);
    QVERIFY(fixture.shown);
    fixture.startClock();
    fixture.paintNext(8);
    const std::vector<int>& drawn = fixture.view->framesDrawn;
    QCOMPARE(drawn, expectedFrames(frameCount, drawn.size()));
    QCOMPARE(modelScene().sceneData() != nullptr, held);
    QCOMPARE(modelScene().frameCount(), frameCount);
    if (held) {
        // The model was drawn, not only counted: its meshes have buffers.
        QVERIFY(modelScene().facesInBuffers() > 0);
    }
}

// After each paint the model's nodes stand as a copy of the file evaluated
// at modelFrame stands, and not as at the frame before it: the frame a
// paint reports is the one it drew.
void TestModelView::paintDrawsTheFrameItShows()
{
    const QString wheels = fixtures->path("wheels");
    EvaluatedCopy copy(wheels);
    QVERIFY(copy.file);
    ViewInFolderWithModel fixture(wheels);
    QVERIFY(fixture.shown);
    const int frameCount = modelScene().frameCount();
    QCOMPARE(frameCount, ModelFixtures::wheelFrames + 1);

    // One paint more than the model has frames: each frame, and the wrap
    // back to the first.
    std::set<int> framesChecked;
    for (int paint = 0; paint <= frameCount; ++paint) {
        fixture.paintNext(1);
        const int frame = modelFrame;
        QVERIFY(frame >= 0 && frame < frameCount);
        const Scene::Pose& drawn = modelScene().lastPose();
        QVERIFY(!drawn.world.empty());
        const QByteArray where = "frame " + QByteArray::number(frame);
        QVERIFY2(matrixDistance(drawn, copy.at(frame)) < 1e-5f, where);
        const int before = (frame + frameCount - 1) % frameCount;
        QVERIFY2(matrixDistance(drawn, copy.at(before)) > 1e-3f, where);
        framesChecked.insert(frame);
    }
    QCOMPARE(int(framesChecked.size()), frameCount);
}

void TestModelView::knotTurnsInsideTheRing()
{
    const QSize size(480, 360);
    QImage withKnot;
    QImage nextFrame;
    QImage ringAlone;
    {
        ViewInFolderWithModel fixture(FixtureFolder::shippedKnot(), size);
        QVERIFY(fixture.shown);
        // From the second paint on the ring is lit with the model's last
        // material, the same at every frame.
        fixture.startClock();
        fixture.paintNext(2);
        withKnot = fixture.view->grabFramebuffer();
        fixture.time += 1.0 / ModelClock::framesPerSecond;
        nextFrame = fixture.view->grabFramebuffer();
        QVERIFY(modelScene().sceneData());
    }
    {
        ViewInFolderWithModel fixture(QString(), size);
        QVERIFY(fixture.shown);
        ringAlone = fixture.view->grabFramebuffer();
        QCOMPARE(modelScene().sceneData(), nullptr);
    }
    const KeptPicture keptRing = keepImage(ringAlone, QStringLiteral("ring_alone.png"));
    QCOMPARE(withKnot.size(), ringAlone.size());

    // One paint to the next, only the knot moves, in the middle of the
    // picture and nowhere near its edges.
    const PictureComparison moved(nextFrame, withKnot, QStringLiteral("knot_in_ring_next"));
    const QRect bounds = moved.bounds();
    const QRect middle(size.width() / 6, size.height() / 8, size.width() * 2 / 3,
                       size.height() * 3 / 4);
    QVERIFY2(moved.differing() > 500, moved.message());
    QVERIFY2(middle.contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(bounds.x())
                                                     .arg(bounds.y())
                                                     .arg(bounds.width())
                                                     .arg(bounds.height())));
    // And it shows through the ring's hole, against the background.
    const Difference inHole = coveredBackground(withKnot, ringAlone);
    QVERIFY2(inHole.pixels > 200, qPrintable(QString::number(inHole.pixels)));
    QVERIFY(middle.contains(inHole.bounds));
}

void TestModelView::replacedModelsBuffersAreDeleted()
{
    ViewInFolderWithModel fixture(FixtureFolder::shippedKnot());
    QVERIFY(fixture.shown);
    fixture.startClock();
    fixture.paintNext(2);
    const std::vector<GLuint> knotBuffers = buffersOf(modelScene());
    QVERIFY(!knotBuffers.empty());

    ModelScene next;
    QVERIFY(next.load(QFile::encodeName(fixtures->path("animated")).constData()));
    fixture.view->replaceModel(std::move(next));

    fixture.view->makeCurrent();
    for (GLuint buffer : knotBuffers)
        QVERIFY2(!glIsBuffer(buffer), qPrintable(QString::number(buffer)));
    fixture.view->doneCurrent();

    // The new model is drawn from its own buffers, from its first frame on.
    fixture.view->framesDrawn.clear();
    fixture.paintNext(3);
    QCOMPARE(fixture.view->framesDrawn, expectedFrames(ModelFixtures::animatedFrames, 3));
    QVERIFY(modelScene().facesInBuffers() > 0);
}

namespace
{

struct AfterTheMove {
    QImage picture;
    std::size_t facesBefore = 0;
    std::size_t facesAfter = 0;
};

// A model opened (not the start-up one, which a new context reads again)
// and drawn, then its view moved into another window, where it gets a GL
// context of its own, and drawn there.
AfterTheMove drawnAfterTheViewMoves(ModelScene&& model)
{
    AfterTheMove result;
    ViewInFolderWithModel fixture(QString{});
    if (!fixture.shown)
        return result;
    fixture.startClock();
    fixture.view->replaceModel(std::move(model), true);
    fixture.view->grabFramebuffer();
    result.facesBefore = modelScene().facesInBuffers();
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fixture.view);
    other.resize(fixture.window->size());
    other.show();
    if (QTest::qWaitForWindowExposed(&other))
        result.picture = fixture.view->grabFramebuffer();
    result.facesAfter = modelScene().facesInBuffers();
    fixture.window->layout()->addWidget(fixture.view);
    return result;
}

} // namespace

void TestModelView::modelOutlivesTheViewsContext()
{
    // Loaded, the model's faces are held by the first context alone; they
    // come along into the second, which draws what it draws of a scene
    // whose faces lib3ds still holds.
    const QByteArray knot = QFile::encodeName(FixtureFolder::shippedKnot());
    ModelScene loaded;
    QVERIFY(loaded.load(knot.constData()));
    const AfterTheMove moved = drawnAfterTheViewMoves(std::move(loaded));
    ModelScene asRead;
    QVERIFY(asRead.play(lib3ds_file_load(knot.constData())));
    const AfterTheMove reference = drawnAfterTheViewMoves(std::move(asRead));

    QVERIFY(moved.facesBefore > 0);
    QCOMPARE(moved.facesAfter, moved.facesBefore);
    QCOMPARE(reference.facesAfter, moved.facesBefore);
    QVERIFY(!moved.picture.isNull());
    QCOMPARE(moved.picture, reference.picture);
}

void TestModelView::ringUnchangedAwayFromTheModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("shipped knot") << QDir(sourceDir()).filePath("data/knot3.3DS");
    for (const char* name :
         {"transparent", "twosided", "shininess75", "texturemap", "wheels", "hiddenflag"})
        QTest::newRow(name) << fixtures->path(name);
    QTest::newRow("cubes_with_alpha") << QDir(outsideModelsDir()).filePath("cubes_with_alpha.3DS");
}

// Whatever the model sets while it draws, the ring of the next paint is lit
// and textured as with no model at all: every pixel that differs from the
// ring alone is one the model itself covers.
void TestModelView::ringUnchangedAwayFromTheModel()
{
    QFETCH(QString, model);
    const auto secondPaint = [](ViewInFolderWithModel& folder) {
        QImage picture;
        for (int paint = 0; paint < 2; ++paint) {
            folder.view->clock.pauseAt(1, folder.view->now());
            picture = folder.view->grabFramebuffer();
        }
        return picture;
    };
    ViewInFolderWithModel none(QString{});
    QVERIFY(none.shown);
    const QImage ringAlone = secondPaint(none);

    ViewInFolderWithModel with(model);
    QVERIFY(with.shown);
    // The fixtures are small, and the cubes far out: fitted, each shows.
    if (QTest::currentDataTag() != QLatin1String("shipped knot")) {
        secondPaint(with);
        with.view->setModelFitted(true);
    }
    const QImage both = secondPaint(with);
    with.view->ring = nullptr;
    const QImage modelAlone = secondPaint(with);
    const KeptPicture kept =
        keepImage(both, QStringLiteral("ring-and-%1.png").arg(QTest::currentDataTag()));

    const QRgb background = modelAlone.pixel(0, 0);
    int covered = 0;
    int strays = 0;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x) {
            bool nearModel = false;
            for (int dy = -2; dy <= 2 && !nearModel; ++dy)
                for (int dx = -2; dx <= 2 && !nearModel; ++dx)
                    nearModel = modelAlone.valid(x + dx, y + dy) &&
                                modelAlone.pixel(x + dx, y + dy) != background;
            covered += modelAlone.pixel(x, y) != background;
            if (!nearModel && both.pixel(x, y) != ringAlone.pixel(x, y))
                ++strays;
        }
    QCOMPARE(strays, 0);
    if (QTest::currentDataTag() != QLatin1String("hiddenflag"))
        QVERIFY(covered > 0);
}

// The start-up picture, with Texture.png beside the knot, against the knot
// whose stripes name no map: the map patterns the knot, and only the knot.
void TestModelView::knotCarriesTheRingsPattern()
{
    const auto firstFrame = [](const QString& model) {
        ViewInFolderWithModel folder(model);
        if (!folder.shown)
            return QImage();
        folder.view->grabFramebuffer();
        folder.view->clock.pauseAt(0, folder.view->now());
        return folder.view->grabFramebuffer();
    };
    const QImage patterned = firstFrame(FixtureFolder::shippedKnot());

    QTemporaryDir plainFolder;
    Lib3dsFile* knot = ModelFixtures::knot();
    for (Lib3dsMaterial* m = knot->materials; m; m = m->next)
        m->texture1_map.name[0] = '\0';
    const QString plainKnot = plainFolder.filePath("knot3.3DS");
    QVERIFY(ModelFixtures::save(knot, QFile::encodeName(plainKnot).toStdString()));
    lib3ds_file_free(knot);
    const QImage plain = firstFrame(plainKnot);
    QVERIFY(!patterned.isNull() && patterned.size() == plain.size());
    const KeptPicture keptPatterned = keepImage(patterned, QStringLiteral("knot-patterned.png"));
    const KeptPicture keptPlain = keepImage(plain, QStringLiteral("knot-plain.png"));

    // The knot's pixels lie round the view's middle; the ring's are alike.
    int differing = 0;
    int away = 0;
    const QRect knotArea(patterned.width() * 3 / 10, patterned.height() / 5,
                         patterned.width() * 2 / 5, patterned.height() * 2 / 5);
    for (int y = 0; y < patterned.height(); ++y)
        for (int x = 0; x < patterned.width(); ++x) {
            const QRgb a = patterned.pixel(x, y);
            const QRgb b = plain.pixel(x, y);
            const bool differs = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                     std::abs(qBlue(a) - qBlue(b)) > 60;
            if (differs && knotArea.contains(x, y))
                ++differing;
            else if (differs)
                ++away;
        }
    QVERIFY2(differing > 300 && away == 0,
             qPrintable(QStringLiteral("%1 knot pixels differ, %2 elsewhere").arg(differing).arg(away)));
}

// Paused where the cube has travelled far from where it started, Frame
// Model puts it, as it shows there, in the middle of the view and filling
// much of it.
void TestModelView::frameModelFramesTheFrameShown()
{
    ViewInFolderWithModel fixture(fixtures->path("traveller"));
    QVERIFY(fixture.shown);
    fixture.startClock();
    fixture.view->setRingShown(false);
    fixture.view->clock.pauseAt(ModelFixtures::travelFrames, fixture.time);
    fixture.view->grabFramebuffer();
    QCOMPARE(fixture.view->lastFrameShown(), ModelFixtures::travelFrames);
    QVERIFY(fixture.view->frameModel());
    const QImage framed = fixture.view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fixture.view->lastFrameShown(), ModelFixtures::travelFrames);
    const KeptPicture kept = keepImage(framed, QStringLiteral("traveller-framed.png"));

    const QRect bounds = drawnBounds(framed);
    const QString where = QStringLiteral("the cube covers %1 x %2 at %3, %4 of %5 x %6; see %7")
                              .arg(bounds.width())
                              .arg(bounds.height())
                              .arg(bounds.x())
                              .arg(bounds.y())
                              .arg(framed.width())
                              .arg(framed.height())
                              .arg(kept.path());
    const QPointF offCentre = QRectF(bounds).center() - QRectF(framed.rect()).center();
    const int smaller = std::min(framed.width(), framed.height());
    QVERIFY2(!bounds.isEmpty(), qPrintable(where));
    QVERIFY2(std::abs(offCentre.x()) < smaller / 8.0 && std::abs(offCentre.y()) < smaller / 8.0,
             qPrintable(where));
    const int larger = std::max(bounds.width(), bounds.height());
    QVERIFY2(larger > smaller / 2 && larger < std::max(framed.width(), framed.height()),
             qPrintable(where));
}

// Hidden, the ring sets no depth range: the model's does. A cube that
// grows well past its first frame's box is drawn whole, as it is between
// near and far planes far out of its way.
void TestModelView::motionKeptInsideTheDepthRange()
{
    ViewInFolderWithModel fixture(fixtures->path("growing"));
    QVERIFY(fixture.shown);
    fixture.startClock();
    fixture.view->setRingShown(false);
    const int last = ModelFixtures::growthFrames;
    const ModelBounds first = sceneBounds(modelScene(), 0);
    const ModelBounds grown = sceneBounds(modelScene(), last);
    QVERIFY(grown.max[0] > first.max[0] * 1.5f && grown.min[2] < first.min[2] * 1.5f);

    fixture.view->clock.pauseAt(last, fixture.time);
    const QImage shown = fixture.view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fixture.view->lastFrameShown(), last);
    const QImage unclipped = drawnWithDepthRange(*fixture.view, last, 1000.0f);
    QVERIFY(!unclipped.isNull());
    const PictureComparison comparison(shown, unclipped, QStringLiteral("growing-cube-unclipped"), 8);
    QVERIFY2(comparison.differing() <= shown.width() * shown.height() / 200, comparison.message());
    // Something to compare: the cube covers much of the view.
    QVERIFY(drawnPixels(unclipped) > shown.width() * shown.height() / 4);
}

// A part whose only track is one hide key makes a model that plays: the
// part shows up to its frame and is gone from it on.
void TestModelView::hideKeyAlonePlays()
{
    ViewInFolderWithModel fixture(fixtures->path("hidekeyonly"));
    QVERIFY(fixture.shown);
    fixture.startClock();
    fixture.view->setModelFitted(true);
    fixture.view->setRingShown(false);
    QVERIFY(fixture.view->modelMoves());
    const auto drawnAt = [&](int frame) {
        fixture.view->clock.pauseAt(frame, fixture.time);
        const QImage picture = fixture.view->grabFramebuffer();
        return std::pair(fixture.view->lastFrameShown(), drawnPixels(picture));
    };
    const auto [before, both] = drawnAt(ModelFixtures::hideKeyFrame - 1);
    const auto [at, one] = drawnAt(ModelFixtures::hideKeyFrame);
    const auto [after, stillOne] = drawnAt(ModelFixtures::hideKeyFrame + 2);
    QCOMPARE(before, ModelFixtures::hideKeyFrame - 1);
    QCOMPARE(at, ModelFixtures::hideKeyFrame);
    QCOMPARE(after, ModelFixtures::hideKeyFrame + 2);
    const QString counts = QStringLiteral("%1, then %2 and %3 pixels drawn").arg(both).arg(one).arg(stillOne);
    QVERIFY2(both > 200, qPrintable(counts));
    QVERIFY2(one > both / 4 && one < both * 3 / 4, qPrintable(counts));
    QVERIFY2(std::abs(stillOne - one) <= one / 50, qPrintable(counts));
}

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    TestModelView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modelview.moc"
