// The 1,025,312-face model in a real view: opening it (from the file to
// the first frame on screen that shows it), a frame while the scene turns
// (plain, as the view draws it moving on a software renderer), against a
// floor that draws the same buffers as bare as GL allows into the same
// framebuffer: every mesh's whole index array in one call, no look, no
// state change; and the one multisampled frame it draws once it rests.
// Needs a display.
#define GL_GLEXT_PROTOTYPES // buffer objects are GL 1.5, declared by glext.h
#include "ciglwidget.h"
#include "meshlists.h"
#include "modelscene.h"
#include "point3.h"
#include "ringbuild.h"
#include "ringmesh.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

constexpr int viewWidth = 600;
constexpr int viewHeight = 498;
// A few degrees a frame, as a drag turns the scene.
constexpr float degreesPerFrame = 3.0f;

class LargeModelView : public CIGLWidget
{
public:
    using CIGLWidget::paintGL;
    using CIGLWidget::noteMotion;

    // The frame with the model's buffers drawn bare.
    void paintFloor()
    {
        renderer.beginFrame(size() * devicePixelRatio());
        renderer.drawRing();
        // Row-major: GL reads the transpose.
        Matrix4x4 placement = modelPlacement();
        placement.transpose();
        glMultMatrixf(placement.data());
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        for (std::size_t mesh = 0; mesh < modelScene().data().meshes.size(); ++mesh) {
            const MeshBuffers* buffers = modelScene().buffersOf(mesh);
            if (!buffers || buffers->vertexBuffer == 0)
                continue;
            const GLsizei stride = GLsizei(buffers->layout.stride * sizeof(float));
            glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indexBuffer);
            glVertexPointer(3, GL_FLOAT, stride, nullptr);
            glNormalPointer(GL_FLOAT, stride,
                            reinterpret_cast<const void*>(buffers->layout.normal * sizeof(float)));
            if (buffers->layout.textured) {
                glTexCoordPointer(2, GL_FLOAT, stride,
                                  reinterpret_cast<const void*>(buffers->layout.texel * sizeof(float)));
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            } else {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            glDrawRangeElements(GL_TRIANGLES, 0, buffers->vertexCount - 1,
                                GLsizei(3 * buffers->faceCount), GL_UNSIGNED_INT, nullptr);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glPopAttrib();
    }

    void turn()
    {
        angle += degreesPerFrame;
        viewRotation.setRotation(angle, Point3{0.3f, 1.0f, 0.1f});
        noteMotion();
    }

private:
    float angle = 0.0f;
};

LargeModelView* view = nullptr;

bool waitForFrame(QOpenGLWidget& widget)
{
    bool swapped = false;
    const QMetaObject::Connection connection = QObject::connect(
        &widget, &QOpenGLWidget::frameSwapped, [&swapped] { swapped = true; });
    widget.update();
    QElapsedTimer clock;
    clock.start();
    while (!swapped && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(connection);
    return swapped;
}

void openModel(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ModelScene model;
        if (!loadModel(model, SARVELL_LARGE_MODEL)) {
            state.SkipWithError("the large model did not load");
            break;
        }
        view->replaceModel(std::move(model), true);
        if (!waitForFrame(*view) || modelScene().facesInBuffers() == 0) {
            state.SkipWithError("the view showed no frame of the model");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
    state.SetLabel("1,025,312 faces, Open to first frame shown");
}

void turningFrame(benchmark::State& state, bool floor)
{
    view->makeCurrent();
    view->turn();
    if (!view->inMotion())
        state.SkipWithError("the turning view does not count as moving");
    for (auto _ : state) {
        view->turn();
        if (floor)
            view->paintFloor();
        else
            view->paintGL();
        glFinish();
    }
    state.counters["faces"] = double(modelScene().facesInBuffers());
    state.SetLabel("1,025,312 faces at 600x498");
}

// The frame the view draws once it rests: the scene as it stands, with
// viewSamples, resolved into the view's framebuffer.
void restingFrame(benchmark::State& state)
{
    QElapsedTimer waited;
    waited.start();
    while (view->inMotion() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    view->makeCurrent();
    for (auto _ : state) {
        view->paintGL();
        glFinish();
    }
    if (view->lastPaintSamples() == 0)
        state.SkipWithError("the resting frame was not multisampled");
    state.counters["samples"] = view->lastPaintSamples();
    state.SetLabel("1,025,312 faces at 600x498");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setDefaultViewFormat();
    QApplication app(argc, argv);
    // The view reads Texture.png from the working folder.
    if (!QDir::setCurrent(QStringLiteral(SARVELL_RUN_DIR)))
        return 1;
    RingMesh ring;
    buildRing(ring, 3, 1);
    LargeModelView large;
    large.ring = &ring;
    large.resize(viewWidth, viewHeight);
    large.show();
    view = &large;
    if (!waitForFrame(large)) {
        std::fprintf(stderr, "bench_largemodel: the view showed no frame\n");
        return 1;
    }
    // Opened once untimed, so the runs find the file in the page cache and
    // the frames have the model to draw.
    ModelScene first;
    if (!loadModel(first, SARVELL_LARGE_MODEL)) {
        std::fprintf(stderr, "bench_largemodel: cannot read %s\n", SARVELL_LARGE_MODEL);
        return 1;
    }
    large.replaceModel(std::move(first), true);
    waitForFrame(large);

    benchmark::RegisterBenchmark("large/open", openModel)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("large/frame", turningFrame, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("large/floor", turningFrame, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("large/resting", restingFrame)
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
