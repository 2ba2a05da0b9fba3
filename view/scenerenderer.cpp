#include "scenerenderer.h"

#include "datafiles.h"
#include "modelbounds.h"
#include "modelformats.h"
#include "modelimagereader.h"
#include "modelplacement.h"
#include "modelscene.h"
#include "offscreenframe.h"
#include "ringbuild.h"
#include "ringmesh.h"
#include "textureimage.h"

#include <QImage>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

namespace
{

// Matrix4x4 is row-major; GL reads its 16 floats column by column.
void multiplyGl(Matrix4x4 m)
{
    m.transpose();
    glMultMatrixf(m.data());
}

void loadGl(Matrix4x4 m)
{
    m.transpose();
    glLoadMatrixf(m.data());
}

// Animated models move about their first frame's box; this much room for
// them keeps their far parts clear of the depth range's ends.
constexpr float movingRoom = 2.0f;

} // namespace

ModelScene& modelScene()
{
    static ModelScene scene;
    return scene;
}

bool loadModel(ModelScene& scene, const char* path, std::string* reason,
               const ReaderWait& waiting)
{
    scene.setImageReader(readModelImage);
    scene.setImageDecoder(decodeModelImage);
    if (path && readsThroughReader(path))
        return loadThroughReader(scene, path, readerCommand(), reason, {}, waiting);
    return scene.load(path, reason);
}

void SceneRenderer::initialize(int width, int height)
{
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

    resize(width, height);
    camera.reset(width, height);

    // A model given before this context was made (a file named on the
    // command line opens as soon as the window shows, which may be before
    // its first paint) stays; the lists and textures it had belong to no
    // context now, and are made again in this one as it draws. Forgetting
    // them before this context makes names of its own keeps their old names
    // from meeting new ones.
    if (modelGiven)
        modelScene().deleteGlObjects();

    loadTexture();

    if (modelGiven)
        return;
    loadModel(modelScene(), startupModelPath().c_str());
    measureModel();
    placement = startupPlacement();
}

void SceneRenderer::loadTexture()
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

void SceneRenderer::resize(int width, int height) noexcept
{
    viewWidth = std::max(width, 1);
    viewHeight = std::max(height, 1);
    camera.trackball.resize(width, height);
}

void SceneRenderer::draw(int frame, QSize pixels)
{
    beginFrame(pixels);
    drawRing();
    drawGrid();
    drawModel(frame);
    drawAxes(pixels);
}

QImage SceneRenderer::drawOffscreen(int frame, QSize size, QString* problem)
{
    OffscreenFrame target;
    if (!target.create(size, problem, viewSamples))
        return QImage();
    return drawOffscreen(frame, target);
}

QImage SceneRenderer::drawOffscreen(int frame, const OffscreenFrame& target)
{
    draw(frame, target.pictureSize());
    return target.read();
}

int SceneRenderer::drawMultisampled(int frame, QSize pixels, unsigned int framebuffer,
                                    unsigned int colourFormat)
{
    {
        // Made for each such picture: on a software renderer they are
        // rare, and the samples of a large view take four times its bytes,
        // not worth keeping while it moves. On hardware GL, where every
        // paint is one, the driver's allocator is left to reuse the memory
        // (not measured: these machines have no hardware GL).
        OffscreenFrame target;
        QString problem;
        if (target.create(pixels, &problem, viewSamples, colourFormat) &&
            target.samples() > 0) {
            draw(frame, pixels);
            target.copyInto(framebuffer);
            return target.samples();
        }
    }
    // The target has given framebuffer its binding back.
    draw(frame, pixels);
    return 0;
}

void SceneRenderer::beginFrame(QSize pixels)
{
    glViewport(0, 0, pixels.width(), pixels.height());
    glMatrixMode(GL_PROJECTION);
    const float aspect = float(pixels.width()) / float(std::max(pixels.height(), 1));
    loadGl(camera.projection(aspect, Point3(), reach()));

    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(5.0f, 3.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);

    glClearColor(style.background.red, style.background.green, style.background.blue, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Light positions are taken in the eye's axes as they are given: with
    // no camera loaded yet, both lights stay where the eye is.
    glLoadIdentity();
    static const GLfloat alongSight[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    static const GLfloat atEye[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, style.headlight ? atEye : alongSight);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, style.headlight ? GL_TRUE : GL_FALSE);
    loadGl(camera.modelview());
    glColor3f(1.0f, 0.4f, 0.4f);
}

void SceneRenderer::drawRing()
{
    if (ring && ringShown)
        ring->draw();
}

void SceneRenderer::drawGrid()
{
    if (!style.grid)
        return;
    const std::vector<Point3> corners = placedCorners(firstBounds, placement);
    if (corners.empty())
        return;
    Point3 low = corners.front();
    Point3 high = low;
    for (const Point3& corner : corners)
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], corner[i]);
            high[i] = std::max(high[i], corner[i]);
        }
    // Half as wide again as the model's footprint, ten squares a side.
    constexpr int squares = 10;
    const float side = 1.5f * std::max({high.x - low.x, high.z - low.z, 1e-3f});
    const float step = side / squares;
    const float x0 = (low.x + high.x - side) / 2.0f;
    const float z0 = (low.z + high.z - side) / 2.0f;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    // Colour material off: a colour given would stay in the ring's
    // material, which the attributes pushed do not hold.
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.35f, 0.35f, 0.35f);
    glBegin(GL_LINES);
    for (int i = 0; i <= squares; ++i) {
        const float along = float(i) * step;
        glVertex3f(x0 + along, low.y, z0);
        glVertex3f(x0 + along, low.y, z0 + side);
        glVertex3f(x0, low.y, z0 + along);
        glVertex3f(x0 + side, low.y, z0 + along);
    }
    glEnd();
    glPopAttrib();
}

void SceneRenderer::drawModel(int frame)
{
    multiplyGl(placement);
    drawModelFaces(frame);
}

void SceneRenderer::drawModelFaces(int frame)
{
    glPushAttrib(GL_POLYGON_BIT | GL_POINT_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    switch (style.draw) {
    case DrawMode::shaded:
        modelScene().drawFrame(frame);
        break;
    case DrawMode::wireframe:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        modelScene().drawFrame(frame);
        break;
    case DrawMode::points:
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        glPointSize(3.0f);
        modelScene().drawFrame(frame);
        break;
    case DrawMode::shadedEdges:
        // The faces pushed back a little, so that their edges, unlit and
        // black (a map modulates black to black), show over them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 1.0f);
        modelScene().drawFrame(frame);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_LIGHTING);
        glColor3f(0.0f, 0.0f, 0.0f);
        modelScene().drawFrame(frame);
        break;
    }
    glPopAttrib();
}

void SceneRenderer::drawAxes(QSize pixels)
{
    if (!style.axes)
        return;
    // A square in the lower left corner, a sixth of the smaller side.
    const int side = std::max(48, std::min(pixels.width(), pixels.height()) / 6);
    glViewport(0, 0, side, side);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    loadGl(startLookRotation() * camera.rotation);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    constexpr float length = 0.8f;
    glColor3f(0.9f, 0.1f, 0.1f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(length, 0.0f, 0.0f);
    glColor3f(0.1f, 0.7f, 0.1f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, length, 0.0f);
    glColor3f(0.1f, 0.1f, 0.9f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, length);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, pixels.width(), pixels.height());
}

void SceneRenderer::forgetModelLists()
{
    modelScene().deleteGlObjectsForGood();
}

void SceneRenderer::replaceModel(ModelScene&& scene, bool fit)
{
    modelScene() = std::move(scene);
    modelGiven = true;
    measureModel();
    placement = fit ? fitted : startupPlacement();
}

void SceneRenderer::measureModel()
{
    const ModelBounds bounds = sceneBounds(modelScene(), 0);
    firstBounds = bounds;
    fitted = fittedPlacement(bounds);
    modelReach = 0.0f;
    for (const Matrix4x4& where : {fitted, startupPlacement()})
        for (const Point3& corner : placedCorners(bounds, where))
            modelReach = std::max(modelReach, movingRoom * corner.length());
}

void SceneRenderer::setModelFitted(bool fit) noexcept
{
    placement = fit ? fitted : startupPlacement();
}

void SceneRenderer::setModelUp(std::optional<Scene::UpAxis> up)
{
    const bool fit = modelFitted();
    modelScene().setUpAxis(up);
    measureModel();
    placement = fit ? fitted : startupPlacement();
}

void SceneRenderer::resetView() noexcept
{
    camera.reset(viewWidth, viewHeight);
}

Point3 SceneRenderer::modelCentre() const
{
    const std::vector<Point3> corners = placedCorners(firstBounds, placement);
    Point3 sum;
    for (const Point3& corner : corners)
        sum = sum + corner;
    return corners.empty() ? Point3() : sum * (1.0f / float(corners.size()));
}

void SceneRenderer::lookFrom(StandardView view)
{
    camera.lookFrom(view, ringShown && ring ? Point3() : modelCentre());
}

bool SceneRenderer::frameModel(int frame)
{
    const std::vector<Point3> corners =
        placedCorners(sceneBounds(modelScene(), frame), placement);
    if (corners.empty())
        return false;
    for (const Point3& corner : corners)
        modelReach = std::max(modelReach, corner.length());
    camera.frame(corners, viewWidth, viewHeight);
    return true;
}

float SceneRenderer::reach() const noexcept
{
    const float ringReach =
        RingParameters::sweepRadius + static_cast<float>(RingParameters::profileRadius);
    // Never nothing, so that the depth range stays a range.
    return std::max({ringShown && ring ? ringReach : 0.0f, modelReach, 0.01f});
}
