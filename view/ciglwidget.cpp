#include "ciglwidget.h"

#include "datafiles.h"
#include "glrequirements.h"
#include "modelbounds.h"
#include "modelimagereader.h"
#include "modelscene.h"
#include "offscreenframe.h"
#include "ringmesh.h"
#include "textureimage.h"

#include <QImage>
#include <QMouseEvent>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>


ModelScene& modelScene()
{
    static ModelScene scene;
    return scene;
}

int modelFrame = 0;

bool loadModel(ModelScene& scene, const char* path, std::string* reason)
{
    scene.setImageReader(readModelImage);
    return scene.load(path, reason);
}

void setDefaultViewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Qt's default version, 2.0, gets the newest compatibility context. Were
    // 3.0 or later asked for, Qt would make it forward-compatible, without
    // the fixed-function calls, unless told to keep them.
    format.setOption(QSurfaceFormat::DeprecatedFunctions);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

CIGLWidget::CIGLWidget(QWidget* parent, const char* name) : QOpenGLWidget(parent)
{
    composeOpaque(*this);
    sinceStart.start();
    if (name)
        setObjectName(QString::fromUtf8(name));
}

CIGLWidget::~CIGLWidget() = default;

double CIGLWidget::now() const
{
    return timeSource ? timeSource() : sinceStart.nsecsElapsed() / 1e9;
}

void CIGLWidget::resetRotation()
{
    trackball.reset(width(), height());
    viewRotation.setIdentity();
    update();
}

void CIGLWidget::replaceModel(ModelScene&& scene, bool fit)
{
    // The lists of the model replaced were compiled in this view's context,
    // which would otherwise keep them, unused, for as long as it lives.
    if (context()) {
        makeCurrent();
        modelScene().deleteDisplayLists();
        doneCurrent();
    }
    modelScene() = std::move(scene);
    modelGiven = true;
    modelFrame = 0;
    clock.start(modelScene().frameCount(), now());
    fitted = fittedPlacement(sceneBounds(modelScene().scene, 0));
    placement = fit ? fitted : startupPlacement();
    update();
}

void CIGLWidget::setModelFitted(bool fit)
{
    placement = fit ? fitted : startupPlacement();
    update();
}

void CIGLWidget::initializeGL()
{
    glClearColor(0.0f, 1.0f, 1.0f, 0.0f);
    static const GLfloat specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    trackball.reset(width(), height());
    viewRotation.setIdentity();

    // A model given before this context was made (a file named on the
    // command line opens as soon as the window shows, which may be before
    // its first paint) stays; the lists and textures it had belong to no
    // context now, and are made again in this one as it draws. Forgetting
    // them before this context makes names of its own keeps their old names
    // from meeting new ones.
    if (modelGiven)
        modelScene().deleteDisplayLists();

    loadTexture();

    if (modelGiven)
        return;
    loadModel(modelScene(), startupModelPath().c_str());
    clock.start(modelScene().frameCount(), now());
    fitted = fittedPlacement(sceneBounds(modelScene().scene, 0));
    placement = startupPlacement();
}

void CIGLWidget::loadTexture()
{
    TextureLimits limits;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (maxSide > 0)
        limits.maxSide = maxSide;
    const QImage image = readTextureImage(dataFilePath(QStringLiteral("Texture.png")), limits);
    // GL's layout: R, G, B, A bytes, bottom row first.
    const QImage pixels =
        image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    const GLsizei w = pixels.width();
    const GLsizei h = pixels.height();
    const void* data = pixels.isNull() ? nullptr : pixels.constBits();

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void CIGLWidget::resizeGL(int w, int h)
{
    // w and h are in device-independent pixels; the viewport is in device
    // pixels, and must cover the whole widget on a scaled screen too.
    setProjection(w, h, devicePixelRatioF());
    trackball.resize(w, h);
}

void CIGLWidget::setProjection(int w, int h, qreal pixelRatio)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const int safeHeight = h > 0 ? h : 1;
    gluPerspective(45.0, w * (1.0 / safeHeight), 3.0, 20.0);
    glViewport(0, 0, qRound(w * pixelRatio), qRound(h * pixelRatio));
    glMatrixMode(GL_MODELVIEW);
}

void CIGLWidget::paintGL()
{
    ++paintCount;
    beginScene();
    if (ring)
        ring->draw();
    drawModelStep();
}

void CIGLWidget::beginScene()
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(5.0f, 3.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(2.0, 5.0, 12.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glColor3f(1.0f, 0.4f, 0.4f);

    // glMultMatrixf reads column by column; the transpose puts m[i][j] in
    // row i, column j of the GL matrix.
    viewRotation.transpose();
    glMultMatrixf(viewRotation.data());
    viewRotation.transpose();
}

void CIGLWidget::drawModelStep()
{
    const int frameCount = modelScene().frameCount();
    modelFrame = clock.frameAt(now());
    drawModel(modelFrame);
    if (modelFrame != shownFrame || frameCount != shownCount) {
        shownFrame = modelFrame;
        shownCount = frameCount;
        emit frameShown(modelFrame, frameCount);
    }
}

void CIGLWidget::drawModel(int frame)
{
    glScalef(placement.scale, placement.scale, placement.scale);
    if (placement.upright)
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(-placement.centre[0], -placement.centre[1], -placement.centre[2]);
    modelScene().drawFrame(frame);
}

QImage CIGLWidget::drawFrameOffscreen(int frame, QSize size, QString* problem)
{
    OffscreenFrame target;
    if (!target.create(size, problem))
        return QImage();
    setProjection(size.width(), size.height(), 1.0);
    beginScene();
    if (ring)
        ring->draw();
    drawModel(frame);
    const QImage image = target.read();
    setProjection(width(), height(), devicePixelRatioF());
    return image;
}

QImage CIGLWidget::renderFrame(int frame, QSize size, QString* problem)
{
    if (!context()) {
        *problem = tr("The view has no OpenGL context yet.");
        return QImage();
    }
    makeCurrent();
    const QImage image = drawFrameOffscreen(frame, size, problem);
    doneCurrent();
    return image;
}

void CIGLWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    trackball.press(p.x(), p.y());
    update();
}

void CIGLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    trackball.release(p.x(), p.y());
    update();
}

void CIGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    trackball.drag(viewRotation, p.x(), p.y());
    update();
}
