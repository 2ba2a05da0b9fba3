#pragma once

#include "matrix4x4.h"
#include "modelclock.h"
#include "modelplacement.h"
#include "trackball.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>

#include <functional>
#include <string>

class RingMesh;
class ModelScene;

// The program's one model and the frame its latest paint drew.
ModelScene& modelScene();
// Loads path into scene the way the viewer loads every model, its texture
// maps read with the same bounds as the ring's texture.
bool loadModel(ModelScene& scene, const char* path, std::string* reason = nullptr);
extern int modelFrame;

// The OpenGL view: the ring under the trackball's rotation, and the animated
// model inside it.
class CIGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    CIGLWidget(QWidget* parent = nullptr, const char* name = nullptr);
    ~CIGLWidget() override;

    // Turns the scene back to no rotation.
    void resetRotation();
    // Plays scene from its first frame in place of the current model, at
    // the start-up model's placement, or fitted into the ring's hole.
    void replaceModel(ModelScene&& scene, bool fit = false);
    // Fits the current model into the ring's hole, upright, or puts it back
    // at the start-up placement.
    void setModelFitted(bool fit);
    bool modelFitted() const noexcept { return placement != startupPlacement(); }
    const ModelPlacement& modelPlacement() const noexcept { return placement; }

    // The model frame the latest paint drew, 0 before the first.
    int lastFrameShown() const noexcept { return shownFrame < 0 ? 0 : shownFrame; }
    // The scene at frame drawn afresh at size pixels in a framebuffer of
    // its own in the view's context (for printing sharper than the screen);
    // null, with the reason, when GL cannot make one that large.
    QImage renderFrame(int frame, QSize size, QString* problem);
    // Without a window: sets up the caller's current GL context as the view
    // sets up its own when it first shows.
    void initializeInCurrentContext() { initializeGL(); }
    // The scene at frame into a framebuffer of its own, of size pixels, in
    // the current context, which must be the view's; the view's projection
    // is put back after.
    QImage drawFrameOffscreen(int frame, QSize size, QString* problem);

    // Seconds from a fixed origin, as the model's clock reads them.
    double now() const;
    // Reads the time from source instead of the real clock (tests).
    void setTimeSource(std::function<double()> source) { timeSource = std::move(source); }

    RingMesh* ring = nullptr; // not owned; nothing is drawn while null
    Matrix4x4 viewRotation;
    Trackball trackball;
    // Which model frame a paint draws.
    ModelClock clock;
    // Paints so far (frameSwapped also comes when the rest of the window is
    // composed again).
    long long paintCount = 0;

signals:
    // After a paint that drew another frame, or a model of another count.
    void frameShown(int frame, int frameCount);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    // paintGL is these two around the ring's draw.
    // Texture matrix, clear, camera, colour and the view's rotation.
    void beginScene();
    // The model's placement, the frame its clock has reached, and the
    // frame's drawing.
    void drawModelStep();
    // The model at its placement, at frame.
    void drawModel(int frame);

private:
    void loadTexture();
    // Perspective and viewport for a picture of w × h pixels.
    void setProjection(int w, int h, qreal pixelRatio);

    ModelPlacement placement;
    // The current model's fit, worked out when it came.
    ModelPlacement fitted;
    QElapsedTimer sinceStart;
    std::function<double()> timeSource;
    int shownFrame = -1;
    // Whether replaceModel has given the view its model, which the start-up
    // model must then not replace.
    bool modelGiven = false;
    int shownCount = -1;

    // Qt binds textures of its own in this context when it (re)creates the
    // widget's framebuffer, so the ring's texture is bound again per paint.
    unsigned int texture = 0;
};

// Asks for the GL the view needs (compatibility profile for fixed-function
// calls, a depth buffer); call before any widget exists.
void setDefaultViewFormat();
