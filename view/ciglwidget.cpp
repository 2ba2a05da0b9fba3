#include "ciglwidget.h"

#include "glrequirements.h"
#include "modelscene.h"

#include <QKeyEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

int modelFrame = 0;

QSurfaceFormat viewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Qt's default version, 2.0, gets the newest compatibility context. Were
    // 3.0 or later asked for, Qt would make it forward-compatible, without
    // the fixed-function calls, unless told to keep them.
    format.setOption(QSurfaceFormat::DeprecatedFunctions);
    format.setDepthBufferSize(24);
    return format;
}

void setDefaultViewFormat()
{
    // Windows take the default format too, and the window holding the view
    // composes the view's smoothed picture into its own: multisampled
    // itself, it would only add a second resolve, of the whole window, to
    // every frame (on Mesa's software renderer it took as long as drawing
    // the scene), for no edge that needs it.
    QSurfaceFormat format = viewFormat();
    format.setSamples(0);
    QSurfaceFormat::setDefaultFormat(format);
}

CIGLWidget::CIGLWidget(QWidget* parent, const char* name) : QOpenGLWidget(parent)
{
    composeOpaque(*this);
    // Whatever the program's default, every view draws the same picture.
    setFormat(viewFormat());
    sinceStart.start();
    // Arrow keys turn and pan once a click (or Tab) has given the view the
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    restTimer.setSingleShot(true);
    restTimer.setInterval(restDelayMs);
    // A minimised window would still be drawn; it gets its picture, at
    // rest, as it shows again.
    connect(&restTimer, &QTimer::timeout, this, [this] {
        if (isVisible() && !window()->isMinimized())
            update();
    });
    if (name)
        setObjectName(QString::fromUtf8(name));
}

CIGLWidget::~CIGLWidget()
{
    // The model is let go with the view: nothing to keep of it.
    disconnect(contextGoing);
}

double CIGLWidget::now() const
{
    return timeSource ? timeSource() : sinceStart.nsecsElapsed() / 1e9;
}

int CIGLWidget::playedFrames() const
{
    return moving ? modelScene().frameCount() : qMin(modelScene().frameCount(), 1);
}

void CIGLWidget::replaceModel(ModelScene&& scene, bool fit)
{
    // The lists of the model replaced were compiled in this view's context,
    // which would otherwise keep them, unused, for as long as it lives.
    if (context()) {
        makeCurrent();
        renderer.forgetModelLists();
        doneCurrent();
    }
    renderer.replaceModel(std::move(scene), fit);
    moving = modelScene().moves();
    modelFrame = 0;
    clock.start(playedFrames(), now());
    update();
}

void CIGLWidget::setModelFitted(bool fit)
{
    renderer.setModelFitted(fit);
    update();
}

void CIGLWidget::setModelUp(std::optional<Scene::UpAxis> up)
{
    renderer.setModelUp(up);
    update();
}

void CIGLWidget::resetView()
{
    renderer.resetView();
    update();
}

void CIGLWidget::zoomBy(float notches)
{
    renderer.camera.zoomNotches(notches, 0.5f * width(), 0.5f * height(), width(), height());
    noteMotion();
    update();
}

bool CIGLWidget::frameModel()
{
    if (!renderer.frameModel(clock.frameAt(now())))
        return false;
    update();
    return true;
}

void CIGLWidget::frameModelAtNextPaint()
{
    framePending = true;
    update();
}

void CIGLWidget::setRingShown(bool shown)
{
    renderer.ringShown = shown;
    update();
}

void CIGLWidget::setViewStyle(const ViewStyle& style)
{
    renderer.style = style;
    update();
}

void CIGLWidget::setOrthographic(bool orthographic)
{
    renderer.camera.orthographic = orthographic;
    update();
}

void CIGLWidget::lookFrom(StandardView view)
{
    renderer.lookFrom(view);
    update();
}

void CIGLWidget::lookFromAtNextPaint(StandardView view)
{
    viewPending = view;
    update();
}

void CIGLWidget::pauseAtSeconds(double seconds)
{
    secondsPending = seconds;
    update();
}

void CIGLWidget::initializeGL()
{
    // The model outlives a context of the view (a view moved into another
    // window gets a new one), and GL may hold the only copy of its faces:
    // they are read back while the context can still be made current.
    disconnect(contextGoing);
    contextGoing = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        modelScene().deleteGlObjects();
        doneCurrent();
    });
    const bool given = renderer.modelWasGiven();
    const auto* name =
        reinterpret_cast<const char*>(context()->functions()->glGetString(GL_RENDERER));
    // Multisampling every paint, as on hardware, is kept for comparison.
    static const bool smoothAlways = qEnvironmentVariableIsSet("SARVELL_MULTISAMPLE_ALWAYS");
    movesPlain = !smoothAlways && name && isSoftwareRenderer(QString::fromLatin1(name));
    renderer.initialize(width(), height());
    // The start-up model comes with the first context; one given earlier
    // has its clock already.
    if (!given) {
        moving = modelScene().moves();
        clock.start(playedFrames(), now());
    }
}

void CIGLWidget::resizeGL(int w, int h)
{
    renderer.resize(w, h);
}

QSize CIGLWidget::pixelSize() const
{
    // The viewport is in device pixels, and must cover the whole widget on
    // a scaled screen too.
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void CIGLWidget::paintGL()
{
    ++paintCount;
    const int frameCount = playedFrames();
    if (secondsPending) {
        clock.pauseAt(ModelClock::frameAtSeconds(*secondsPending, frameCount), now());
        secondsPending.reset();
    }
    modelFrame = clock.frameAt(now());
    if (viewPending) {
        renderer.lookFrom(*viewPending);
        viewPending.reset();
    }
    if (framePending) {
        framePending = false;
        renderer.frameModel(modelFrame);
    }
    // On a software renderer four samples make a frame take two to three
    // times as long (a million faces at 600x498: 183 ms against 81 ms plain;
    // the knot playing: 1.08 s of processor time a second against 0.46 s), so a
    // moving view draws plain frames and the smooth one comes when it rests.
    // On hardware GL no measurement here says the samples cost enough to be
    // worth that (these machines have only the software renderer), so every
    // paint there is multisampled.
    if (movesPlain && restTimer.isActive()) {
        renderer.draw(modelFrame, pixelSize());
        drawnSamples = 0;
    } else {
        drawnSamples = renderer.drawMultisampled(modelFrame, pixelSize(),
                                                 defaultFramebufferObject(), textureFormat());
    }
    shownFrame = modelFrame;
    tellFrame(modelFrame, frameCount);
}

void CIGLWidget::updateToNextFrame()
{
    const int frame = clock.frameAt(now());
    if (shownFrame >= 0 && frame != shownFrame)
        noteMotion();
    tellFrame(frame, playedFrames());
    update();
}

void CIGLWidget::noteMotion()
{
    if (movesPlain)
        restTimer.start();
}

void CIGLWidget::tellFrame(int frame, int frameCount)
{
    if (frame == toldFrame && frameCount == toldCount)
        return;
    toldFrame = frame;
    toldCount = frameCount;
    emit frameShown(frame, frameCount);
}

QImage CIGLWidget::renderFrame(int frame, QSize size, QString* problem)
{
    if (!context()) {
        *problem = tr("The view has no OpenGL context yet.");
        return QImage();
    }
    makeCurrent();
    const QImage image = renderer.drawOffscreen(frame, size, problem);
    doneCurrent();
    return image;
}

void CIGLWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    panning = event->modifiers() & Qt::ShiftModifier;
    panFrom = event->position();
    if (!panning)
        trackball.press(p.x(), p.y());
    update();
}

void CIGLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!panning)
        trackball.release(p.x(), p.y());
    panning = false;
    update();
}

void CIGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (panning) {
        const QPointF by = event->position() - panFrom;
        panFrom = event->position();
        renderer.camera.pan(float(by.x()), float(by.y()), width(), height());
    } else {
        const QPoint p = event->position().toPoint();
        trackball.drag(viewRotation, p.x(), p.y());
    }
    noteMotion();
    update();
}

void CIGLWidget::wheelEvent(QWheelEvent* event)
{
    // A touchpad gives pixels where it can, a wheel eighths of a degree,
    // 120 to the notch.
    const float notches = !event->pixelDelta().isNull()
                              ? float(event->pixelDelta().y()) / pixelsPerNotch
                              : float(event->angleDelta().y()) / 120.0f;
    if (notches == 0.0f) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    renderer.camera.zoomNotches(notches, float(at.x()), float(at.y()), width(), height());
    event->accept();
    noteMotion();
    update();
}

void CIGLWidget::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() == Qt::ShiftModifier;
    if (event->modifiers() != Qt::NoModifier && !shift) {
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    float right = 0.0f;
    float up = 0.0f;
    switch (event->key()) {
    case Qt::Key_Left: right = -1.0f; break;
    case Qt::Key_Right: right = 1.0f; break;
    case Qt::Key_Up: up = 1.0f; break;
    case Qt::Key_Down: up = -1.0f; break;
    default: QOpenGLWidget::keyPressEvent(event); return;
    }
    if (shift)
        renderer.camera.pan(right * panStep, -up * panStep, width(), height());
    else
        renderer.camera.turn(right * turnStep, up * turnStep);
    noteMotion();
    update();
}
