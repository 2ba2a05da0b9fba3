// One full paint of the scene in a real view, against a frame that only
// clears and against the same picture with the ring replayed from a display
// list; and the model's own share of a frame. Needs a display.
#include "ciglwidget.h"
#include "scenerenderer.h"
#include "matrix4x4.h"
#include "modelscene.h"
#include "pixelcompare.h"
#include "ringbuild.h"
#include "ringmesh.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

#include <GL/gl.h>
#include <GL/glu.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int viewWidth = 600;
constexpr int viewHeight = 498;
constexpr int sideNum = 99;
constexpr int twist = 99;
// Any frame of the animation serves to compare two pictures, as long as both
// show the same one.
constexpr int comparedModelFrame = 7;

constexpr QSize viewSize(viewWidth, viewHeight);

// The view's own paint: the renderer at the frame its clock shows.
void paintFrame(CIGLWidget& view)
{
    view.renderer.draw(view.clock.frameAt(view.now()), viewSize);
}

// The same picture with the ring sent by one list call instead of immediate
// mode: the fastest fixed-function way to show it.
void paintWithRingList(CIGLWidget& view, GLuint ringList)
{
    view.renderer.beginFrame(viewSize);
    glCallList(ringList);
    view.renderer.drawModel(view.clock.frameAt(view.now()));
}

QImage readFrame()
{
    QImage image(viewWidth, viewHeight, QImage::Format_RGBA8888);
    glReadPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

// The window measured, its ring, and how the two ways of drawing it compared.
struct Viewed {
    RingMesh mesh;
    std::unique_ptr<CIGLWidget> view;
    GLuint ringList = 0;
    bool shippedModel = false;
    int pictureDifference = 0; // pixels where the two ways of drawing disagree
};

Viewed* scene = nullptr;

struct ModelCase {
    std::string name;
    std::string label;
    std::unique_ptr<ModelScene> model;
};

std::vector<ModelCase> modelCases;

void setFrameLabel(benchmark::State& state)
{
    state.SetLabel(scene->shippedModel ? "SideNum 99, Twist 99, knot3.3DS"
                                       : "SideNum 99, Twist 99, without the shipped model");
}

void fullFrame(benchmark::State& state)
{
    scene->view->makeCurrent();
    for (auto _ : state) {
        paintFrame(*scene->view);
        glFinish();
    }
    setFrameLabel(state);
    state.counters["shippedModel"] = scene->shippedModel ? 1 : 0;
}

void clearOnlyFrame(benchmark::State& state)
{
    scene->view->makeCurrent();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}

void displayListFrame(benchmark::State& state)
{
    scene->view->makeCurrent();
    for (auto _ : state) {
        paintWithRingList(*scene->view, scene->ringList);
        glFinish();
    }
    setFrameLabel(state);
    state.counters["pixelsDiffering"] = scene->pictureDifference;
}

void modelFrameOnly(benchmark::State& state, ModelCase* model)
{
    scene->view->makeCurrent();
    // The view's paint leaves the modelview as the model is drawn under.
    paintFrame(*scene->view);
    const int frames = model->model->frameCount();
    int frame = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model->model->drawFrame(frame);
        frame = frames > 0 ? (frame + 1) % frames : 0; // every frame in turn
        glFinish();
    }
    state.SetLabel(model->label);
}

bool waitForFirstFrame(CIGLWidget& view)
{
    bool swapped = false;
    QObject::connect(&view, &QOpenGLWidget::frameSwapped, [&swapped] { swapped = true; });
    QElapsedTimer clock;
    clock.start();
    while (!swapped && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return swapped;
}

// Compares the view's own paint with the list replay, and keeps both pictures
// beside the program so that they can be looked at.
void comparePictures(Viewed& s)
{
    s.view->clock.pauseAt(comparedModelFrame, s.view->now());
    paintFrame(*s.view);
    const QImage immediate = readFrame();
    paintWithRingList(*s.view, s.ringList);
    const QImage listed = readFrame();
    s.pictureDifference = differingPixels(immediate, listed);
    const QDir here(QCoreApplication::applicationDirPath());
    // Without alpha, as the window shows it.
    immediate.convertToFormat(QImage::Format_RGB32).save(here.filePath("frame-paintgl.png"));
    listed.convertToFormat(QImage::Format_RGB32).save(here.filePath("frame-displaylist.png"));
}

bool setUpScene(Viewed& s)
{
    // The view reads Texture.png and knot3.3DS from the working folder.
    if (!QDir::setCurrent(QStringLiteral(SARVELL_RUN_DIR)))
        return false;
    s.shippedModel = QFileInfo::exists(QStringLiteral("knot3.3DS"));
    buildRing(s.mesh, sideNum, twist);
    s.view = std::make_unique<CIGLWidget>();
    s.view->ring = &s.mesh;
    s.view->resize(viewWidth, viewHeight);
    s.view->show();
    if (!waitForFirstFrame(*s.view))
        return false;

    s.view->makeCurrent();
    s.shippedModel = s.shippedModel && modelScene().frameCount() > 0;
    s.ringList = glGenLists(1);
    glNewList(s.ringList, GL_COMPILE);
    s.mesh.draw();
    glEndList();
    // Every display list of the model is compiled by the first paint; what
    // is measured is the steady state.
    paintFrame(*s.view);
    comparePictures(s);
    return true;
}

// The nodes that show a mesh.
int objectNodes(const ModelScene& model)
{
    const std::vector<Scene::Node>& nodes = model.data().nodes;
    return int(std::count_if(nodes.begin(), nodes.end(),
                             [](const Scene::Node& node) { return !node.meshes.empty(); }));
}

// Files made elsewhere: the largest one, and the one with the most object
// nodes when that is another.
QFileInfoList shared3dsFiles()
{
    QDir dir(QStringLiteral(SARVELL_OUTSIDE_3DS_DIR));
    return dir.entryInfoList({"*.3ds", "*.3DS"}, QDir::Files, QDir::Size);
}

void addModelCase(const std::string& name, const QString& path)
{
    auto model = std::make_unique<ModelScene>();
    if (!model->load(QFile::encodeName(path).constData()))
        return;
    const QString label = QStringLiteral("%1: %2 object nodes, %3 frames")
                              .arg(QFileInfo(path).fileName())
                              .arg(objectNodes(*model))
                              .arg(model->frameCount());
    // Compiles the node lists, so that the runs measure the steady state.
    model->drawFrame(0);
    modelCases.push_back({name, label.toStdString(), std::move(model)});
}

void setUpModelCases(const Viewed& s)
{
    s.view->makeCurrent();
    if (s.shippedModel)
        addModelCase("model/shipped", QStringLiteral("knot3.3DS"));
    const QFileInfoList files = shared3dsFiles();
    if (files.isEmpty())
        return;
    addModelCase("model/largest", files.first().absoluteFilePath());

    QString mostNodes;
    int most = 0;
    for (const QFileInfo& file : files) {
        ModelScene probe;
        if (probe.load(QFile::encodeName(file.absoluteFilePath()).constData()) &&
            objectNodes(probe) > most) {
            most = objectNodes(probe);
            mostNodes = file.absoluteFilePath();
        }
    }
    if (!mostNodes.isEmpty() && mostNodes != files.first().absoluteFilePath())
        addModelCase("model/mostNodes", mostNodes);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setDefaultViewFormat();
    QApplication app(argc, argv);

    Viewed s;
    if (!setUpScene(s)) {
        std::fprintf(stderr, "bench_frame: the view showed no frame\n");
        return 1;
    }
    scene = &s;
    setUpModelCases(s);

    benchmark::RegisterBenchmark("frame/paintGL", fullFrame);
    benchmark::RegisterBenchmark("frame/clear", clearOnlyFrame);
    benchmark::RegisterBenchmark("frame/displayList", displayListFrame);
    for (ModelCase& model : modelCases)
        benchmark::RegisterBenchmark(model.name.c_str(), modelFrameOnly, &model);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
