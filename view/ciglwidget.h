#pragma once

#include "matrix4x4.h"
#include "modelclock.h"
#include "scenerenderer.h"
#include "trackball.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>
#include <QPointF>
#include <QSurfaceFormat>
#include <QTimer>

#include <functional>
#include <optional>

class RingMesh;
class ModelScene;

extern int modelFrame;

// The OpenGL view of the window: it hands its GL set-up, sizes and paints to
// its SceneRenderer, turns the mouse, wheel and keys into camera moves, and
// chooses by its clock which model frame a paint shows.
class CIGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    CIGLWidget(QWidget* parent = nullptr, const char* name = nullptr);
    ~CIGLWidget() override;

    // Plays scene from its first frame in place of the current model, at
    // the start-up model's placement, or fitted into the ring's hole.
    void replaceModel(ModelScene&& scene, bool fit = false);
    // Fits the current model into the ring's hole, upright, or puts it back
    // at the start-up placement.
    void setModelFitted(bool fit);
    // Turns the model so that up, one of its file's axes, stands up; none:
    // as its file or format says.
    void setModelUp(std::optional<Scene::UpAxis> up);
    bool modelFitted() const noexcept { return renderer.modelFitted(); }
    const Matrix4x4& modelPlacement() const noexcept { return renderer.modelPlacement(); }
    // Whether the model's frames differ at all; a still one is not played.
    bool modelMoves() const noexcept { return moving; }

    // The camera as it started; the model, ring and playing stay.
    void resetView();
    // notches of the wheel about the view's centre; below 0 moves away.
    void zoomBy(float notches);
    // The model as it shows now, filling the view; false when there is no
    // model to frame.
    bool frameModel();
    // Frames the model as the next paint shows it (before the view has a
    // size or a model to frame).
    void frameModelAtNextPaint();
    void setRingShown(bool shown);
    // How the scene is drawn, and whether in parallel projection.
    void setViewStyle(const ViewStyle& style);
    void setOrthographic(bool orthographic);
    // Looks along view at the scene's centre, now or as the next paint
    // draws (before the view has a size or a model), before any framing.
    void lookFrom(StandardView view);
    void lookFromAtNextPaint(StandardView view);
    // Pauses the clock at that moment, as the next paint draws (the model
    // then has its frames).
    void pauseAtSeconds(double seconds);
    bool ringShown() const noexcept { return renderer.ringShown; }

    // The model frame the latest paint drew, 0 before the first.
    int lastFrameShown() const noexcept { return shownFrame < 0 ? 0 : shownFrame; }
    // Asks for a paint of the frame the clock chooses now, and tells it
    // first (frameShown) when it is another: a label naming the frame then
    // changes in the same composition of the window as the picture. Told
    // from the paint itself, it would take one more composition of its own,
    // which on a software renderer costs about as much as the paint.
    void updateToNextFrame();
    // The scene at frame drawn afresh at size pixels in a framebuffer of
    // its own in the view's context (for printing sharper than the screen);
    // null, with the reason, when GL cannot make one that large.
    QImage renderFrame(int frame, QSize size, QString* problem);

    // Whether paints while the view moves are drawn without multisampling:
    // on a software renderer, known once the view has its context.
    bool plainWhileMoving() const noexcept { return movesPlain; }
    // Whether the view turned, panned, zoomed or played another frame less
    // than restDelayMs ago, where plainWhileMoving: its paints are plain
    // until then, and one multisampled paint follows.
    bool inMotion() const { return restTimer.isActive(); }
    // The samples per pixel the latest paint drew with, 0 for none.
    int lastPaintSamples() const noexcept { return drawnSamples; }

    // Seconds from a fixed origin, as the model's clock reads them.
    double now() const;
    // Reads the time from source instead of the real clock (tests).
    void setTimeSource(std::function<double()> source) { timeSource = std::move(source); }

    SceneRenderer renderer;
    RingMesh*& ring = renderer.ring; // not owned; nothing is drawn while null
    Matrix4x4& viewRotation = renderer.camera.rotation;
    Trackball& trackball = renderer.camera.trackball;
    // Which model frame a paint draws.
    ModelClock clock;
    // Paints so far (frameSwapped also comes when the rest of the window is
    // composed again).
    long long paintCount = 0;

    // One step of the arrow keys, in degrees, and of Shift and the arrow
    // keys, in pixels.
    static constexpr float turnStep = 5.0f;
    static constexpr float panStep = 20.0f;
    // A touchpad's pixel steps that make one wheel notch.
    static constexpr float pixelsPerNotch = 120.0f;
    // How long after its last move the view counts as resting: longer than
    // the gap between a drag's mouse events or a playing model's frames, so
    // that a moving view never pays for a multisampled frame, and short
    // enough that the smooth picture seems to come as the hand stops.
    static constexpr int restDelayMs = 200;

signals:
    // When the frame shown changes to another, or to a model of another
    // count: before the paint that draws it where updateToNextFrame asked
    // for that paint, else after the paint; a paint that draws another frame
    // than the one told tells again.
    void frameShown(int frame, int frameCount);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    // The picture is about to change by a move: paints are plain until the
    // view rests, where plainWhileMoving.
    void noteMotion();

private:
    // The view's size in device pixels.
    QSize pixelSize() const;
    // The frame count the clock plays: 1 for a still model.
    int playedFrames() const;
    // Tells frameShown when frame or frameCount are not the ones told last.
    void tellFrame(int frame, int frameCount);

    QElapsedTimer sinceStart;
    std::function<double()> timeSource;
    int shownFrame = -1;
    int toldFrame = -1;
    int toldCount = -1;
    bool moving = false;
    // A drag with Shift held pans from here instead of turning.
    bool panning = false;
    bool framePending = false;
    std::optional<StandardView> viewPending;
    std::optional<double> secondsPending;
    QPointF panFrom;
    QMetaObject::Connection contextGoing;
    // Runs from the latest move until the view rests; then asks for the one
    // multisampled paint.
    QTimer restTimer;
    bool movesPlain = false;
    int drawnSamples = 0;
};

// The GL the view needs: compatibility profile for fixed-function calls, a
// depth buffer. No samples: the view draws its multisampled pictures in a
// framebuffer of its own and resolves them into its widget's.
QSurfaceFormat viewFormat();
// Asks for the GL the view needs (compatibility profile for fixed-function
// calls, a depth buffer) for every window and context; the view draws its
// samples in a framebuffer of its own. Call before any widget exists.
void setDefaultViewFormat();
