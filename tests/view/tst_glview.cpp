#include "ciglwidget.h"
#include "geometrytext.h"
#include "keptpictures.h"
#include "largetexture.h"
#include "ringbuild.h"
#include "ringmesh.h"
#include "testfiles.h"
#include "viewinfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

// Makes the protected GL hooks reachable and counts the paints.
class ProbeView : public CIGLWidget
{
public:
    using CIGLWidget::resizeGL;
    int paints = 0;

protected:
    void paintGL() override
    {
        CIGLWidget::paintGL();
        ++paints;
    }
};

// A view in a fresh working folder that holds Texture.png only when asked
// to; painted once before the test looks at it.
class ViewFixture : public ViewInFolder<ProbeView>
{
public:
    explicit ViewFixture(bool withTexture, QSize size = QSize(400, 300))
        : ViewInFolder<ProbeView>({withTexture, {}, {}}, size)
    {
        QTest::qWait(50);
    }
};

using GLMatrix = std::array<GLfloat, 16>; // column-major, as GL keeps it

GLMatrix currentMatrix(GLenum which)
{
    GLMatrix m;
    glGetFloatv(which, m.data());
    return m;
}

// The matrix GL builds for a sequence of calls, read back from GL itself.
template <typename Calls> GLMatrix glBuilt(Calls calls)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    calls();
    const GLMatrix m = currentMatrix(GL_MODELVIEW_MATRIX);
    glPopMatrix();
    return m;
}

using GLVector = std::array<GLfloat, 4>;

GLVector lightVector(GLenum parameter)
{
    GLVector v;
    v.fill(-1.0f);
    glGetLightfv(GL_LIGHT0, parameter, v.data());
    return v;
}

GLVector materialVector(GLenum face, GLenum parameter)
{
    GLVector v;
    v.fill(-1.0f);
    glGetMaterialfv(face, parameter, v.data());
    return v;
}

// The level-0 image of the bound 2D texture, as GL holds it: R, G, B bytes,
// bottom row first, rows packed without padding.
QByteArray boundTextureRgb(int width, int height)
{
    QByteArray pixels(width * height * 3, '\0');
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return pixels;
}

// The same for the image of a file, as a person sees it in a viewer.
QByteArray fileRgbBottomRowFirst(const QImage& image)
{
    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            pixels += char(qRed(c));
            pixels += char(qGreen(c));
            pixels += char(qBlue(c));
        }
    return pixels;
}

// An 8 x 4 picture in which each texel has a colour of its own and red never
// equals blue, so that a flip, a mirror or swapped channels all show.
bool writeDistinctTexels(const QString& path)
{
    QImage image(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(20 + 25 * x, 30 + 60 * y, 240 - 10 * x - 5 * y));
    return image.save(path, "PNG");
}

bool isCyan(QRgb c)
{
    return qRed(c) < 8 && qGreen(c) > 247 && qBlue(c) > 247;
}

struct RingPixels {
    int ring = 0;
    int greyBalanced = 0; // green and blue within 2 of each other
    int coloured = 0;     // green and blue clearly apart, as only the texture makes them
    int redDominant = 0;
};

RingPixels classify(const QImage& image)
{
    RingPixels p;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (isCyan(c))
                continue;
            ++p.ring;
            const int gb = std::abs(qGreen(c) - qBlue(c));
            p.greyBalanced += gb <= 2;
            p.coloured += gb > 15;
            p.redDominant += qRed(c) >= qGreen(c);
        }
    return p;
}

} // namespace

namespace QTest
{
template <> char* toString(const GLVector& v)
{
    return qstrdup(describe(v).constData());
}
} // namespace QTest

class TestGLView : public QObject
{
    Q_OBJECT

private slots:
    void stateAfterInitialize();
    void projectionFollowsSize_data();
    void projectionFollowsSize();
    void zeroHeightIsTreatedAsOne();
    void modelviewIsLookAtTimesRotation_data();
    void modelviewIsLookAtTimesRotation();
    void paintLeavesRotationUntouched();
    void noRingDrawsBackgroundOnly();
    void picture_data();
    void picture();
    void largeTextureDrawsReduced();
    void uploadedTextureIsTheFile_data();
    void uploadedTextureIsTheFile();

private:
    void checkRing(const QImage& frame, bool withTexture);
};

void TestGLView::stateAfterInitialize()
{
    ViewFixture f(true);
    QVERIFY(f.shown);
    f.view->grabFramebuffer();
    f.view->makeCurrent();

    for (GLenum flag :
         {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_NORMALIZE, GL_DEPTH_TEST, GL_TEXTURE_2D})
        QVERIFY2(glIsEnabled(flag), QByteArray::number(flag, 16));
    for (GLenum flag : {GL_CULL_FACE, GL_LIGHT1, GL_BLEND})
        QVERIFY2(!glIsEnabled(flag), QByteArray::number(flag, 16));

    GLint value = 0;
    glGetIntegerv(GL_SHADE_MODEL, &value);
    QCOMPARE(value, GL_SMOOTH);
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &value);
    QCOMPARE(value, GL_FRONT_AND_BACK);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &value);
    QCOMPARE(value, GL_AMBIENT_AND_DIFFUSE);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    QCOMPARE(value, GL_FALSE);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    QCOMPARE(value, GL_MODULATE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    QCOMPARE(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    QCOMPARE(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    QCOMPARE(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    QCOMPARE(value, GL_REPEAT);
    GLint textureWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    QCOMPARE(textureWidth, 256);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    QVERIFY(depthBits >= 16);

    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    QCOMPARE(clear[0], 0.0f);
    QCOMPARE(clear[1], 1.0f);
    QCOMPARE(clear[2], 1.0f);
    QCOMPARE(clear[3], 0.0f);

    // No model is loaded here, so the start-up material is still in place,
    // on both sides.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        QCOMPARE(materialVector(face, GL_SPECULAR), GLVector({0.4f, 0.4f, 0.4f, 1.0f}));
        GLfloat shininess = -1.0f;
        glGetMaterialfv(face, GL_SHININESS, &shininess);
        QCOMPARE(shininess, 1.0f);
    }

    // Light 0 keeps GL's defaults: white, from straight behind the eye.
    QCOMPARE(lightVector(GL_POSITION), GLVector({0.0f, 0.0f, 1.0f, 0.0f}));
    QCOMPARE(lightVector(GL_AMBIENT), GLVector({0.0f, 0.0f, 0.0f, 1.0f}));
    QCOMPARE(lightVector(GL_DIFFUSE), GLVector({1.0f, 1.0f, 1.0f, 1.0f}));
    QCOMPARE(lightVector(GL_SPECULAR), GLVector({1.0f, 1.0f, 1.0f, 1.0f}));

    QVERIFY(f.view->viewRotation == Matrix4x4());
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLView::projectionFollowsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x300") << QSize(400, 300);
    QTest::newRow("tall 200x500") << QSize(200, 500);
    QTest::newRow("wide 640x120") << QSize(640, 120);
}

void TestGLView::projectionFollowsSize()
{
    QFETCH(QSize, size);
    ViewFixture f(false, size);
    QVERIFY(f.shown);
    QTRY_COMPARE(f.view->size(), size);
    f.view->grabFramebuffer();
    f.view->makeCurrent();

    const double aspect = double(size.width()) / size.height();
    const GLMatrix projection = currentMatrix(GL_PROJECTION_MATRIX);
    // Near and far hold the scene about the camera's distance.
    const Camera::Depths depths = f.view->renderer.depths();
    QVERIFY(depths.nearPlane > 0.0f && depths.nearPlane <= Camera::startDistance() - 3.99f);
    QVERIFY(depths.farPlane >= Camera::startDistance() + 3.99f);
    const GLMatrix expected = glBuilt(
        [&] { gluPerspective(45.0, aspect, depths.nearPlane, depths.farPlane); });
    QVERIFY(near(projection, expected, 1e-5f));
    // The aspect shows in the ratio of the two focal terms.
    QVERIFY(std::abs(projection[5] / projection[0] - aspect) < 1e-4);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    QCOMPARE(viewport[0], 0);
    QCOMPARE(viewport[1], 0);
    QCOMPARE(viewport[2], size.width() * f.view->devicePixelRatio());
    QCOMPARE(viewport[3], size.height() * f.view->devicePixelRatio());
    QCOMPARE(f.view->trackball.width, size.width());
    QCOMPARE(f.view->trackball.height, size.height());

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    QCOMPARE(mode, GL_MODELVIEW);
}

void TestGLView::zeroHeightIsTreatedAsOne()
{
    ViewFixture f(false);
    QVERIFY(f.shown);
    f.view->makeCurrent();
    f.view->renderer.draw(0, QSize(200, 0));
    const GLMatrix projection = currentMatrix(GL_PROJECTION_MATRIX);
    for (GLfloat v : projection)
        QVERIFY(std::isfinite(v));
    QVERIFY(std::abs(projection[5] / projection[0] - 200.0f) < 1e-2f);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLView::modelviewIsLookAtTimesRotation_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<Point3>("axis");
    QTest::newRow("identity") << 0.0f << Point3(0, 1, 0);
    QTest::newRow("40 about x") << 40.0f << Point3(1, 0, 0);
    QTest::newRow("75 about a skew axis") << 75.0f << Point3(0.3f, -0.5f, 0.8f);
}

void TestGLView::modelviewIsLookAtTimesRotation()
{
    QFETCH(float, degrees);
    QFETCH(Point3, axis);
    ViewFixture f(false);
    QVERIFY(f.shown);
    f.view->viewRotation.setRotation(degrees, axis);
    f.view->grabFramebuffer();
    f.view->makeCurrent();

    // After a paint the modelview holds the ring's transform followed by the
    // model's uniform scale; the view's matrix stands with m[i][j] in row i,
    // column j, so GL's column-major element (col, row) is m[row][col].
    const Matrix4x4& r = f.view->viewRotation;
    const GLMatrix expected = glBuilt([&] {
        gluLookAt(2.0, 5.0, 12.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        GLfloat rotation[16];
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                rotation[4 * col + row] = r.at(row, col);
        glMultMatrixf(rotation);
        glScalef(0.07f, 0.07f, 0.07f);
    });
    QVERIFY(near(currentMatrix(GL_MODELVIEW_MATRIX), expected, 1e-5f));

    if (degrees == 0.0f) {
        const GLMatrix lookAt =
            glBuilt([] { gluLookAt(2.0, 5.0, 12.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0); });
        GLMatrix unscaled = currentMatrix(GL_MODELVIEW_MATRIX);
        for (int i = 0; i < 12; ++i)
            unscaled[i] /= 0.07f;
        QVERIFY(near(unscaled, lookAt, 1e-4f));
    }

    const GLMatrix texture = currentMatrix(GL_TEXTURE_MATRIX);
    const GLMatrix scale = {5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    QVERIFY(texture == scale);

    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    QCOMPARE(colour[0], 1.0f);
    QCOMPARE(colour[1], 0.4f);
    QCOMPARE(colour[2], 0.4f);
}

void TestGLView::paintLeavesRotationUntouched()
{
    ViewFixture f(false);
    QVERIFY(f.shown);
    f.view->viewRotation.setRotation(123.0f, Point3(0.1f, 0.9f, -0.4f));
    f.view->viewRotation.at(0, 3) = -0.0f; // a bit pattern that == alone would not tell apart
    const Matrix4x4 before = f.view->viewRotation;
    const int paintsBefore = f.view->paints;
    f.view->grabFramebuffer();
    f.view->update();
    QTRY_VERIFY(f.view->paints >= paintsBefore + 2);
    QVERIFY(std::memcmp(before.m, f.view->viewRotation.m, sizeof before.m) == 0);
}

void TestGLView::noRingDrawsBackgroundOnly()
{
    ViewFixture f(true);
    QVERIFY(f.shown);
    f.view->ring = nullptr;
    const QImage frame = f.view->grabFramebuffer();
    const KeptPicture kept = keepImage(frame, "view-no-ring.png");
    QCOMPARE(classify(frame).ring, 0);
}

void TestGLView::picture_data()
{
    QTest::addColumn<bool>("withTexture");
    QTest::newRow("textured") << true;
    QTest::newRow("plain without Texture.png") << false;
}

void TestGLView::picture()
{
    QFETCH(bool, withTexture);
    ViewFixture f(withTexture);
    QVERIFY(f.shown);
    const QImage frame = f.view->grabFramebuffer();
    const KeptPicture kept = keepImage(frame, withTexture ? "view-textured.png" : "view-plain.png");
    QCOMPARE(frame.size(), f.view->size() * f.view->devicePixelRatio());

    for (QPoint corner : {QPoint(0, 0), QPoint(frame.width() - 1, 0), QPoint(0, frame.height() - 1),
                          QPoint(frame.width() - 1, frame.height() - 1)})
        QVERIFY2(isCyan(frame.pixel(corner)), qPrintable(QString::number(frame.pixel(corner), 16)));

    checkRing(frame, withTexture);

    // A resize makes the toolkit build a new framebuffer in the view's
    // context; the ring must look the same afterwards.
    f.window->resize(520, 390);
    QTRY_COMPARE(f.view->size(), QSize(520, 390));
    const QImage resized = f.view->grabFramebuffer();
    const KeptPicture keptResized =
        keepImage(resized, withTexture ? "view-textured-resized.png" : "view-plain-resized.png");
    QCOMPARE(resized.size(), QSize(520, 390) * f.view->devicePixelRatio());
    checkRing(resized, withTexture);
}

// A texture larger than Qt decodes by default is read reduced, not dropped:
// GL holds it at the 4096 x 4096 the reader's budget allows (or GL's largest
// side, where that is less), and the ring looks as with the shipped texture,
// of which it is a blown-up copy.
void TestGLView::largeTextureDrawsReduced()
{
    QTemporaryDir source;
    const QString path = source.filePath(QStringLiteral("large.png"));
    QVERIFY(writeLargeTexture(path, 8192));
    QVERIFY(QImage(path).isNull()); // as Qt reads it by default

    QImage shippedFrame;
    {
        ViewFixture shipped(true);
        QVERIFY(shipped.shown);
        shippedFrame = shipped.view->grabFramebuffer();
    }
    ViewInFolder<ProbeView> large({false, {}, path});
    QVERIFY(large.shown);
    QTest::qWait(50);
    const QImage frame = large.view->grabFramebuffer();
    const KeptPicture kept = keepImage(frame, "view-large-texture.png");
    large.view->makeCurrent();

    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const GLint expected = std::min<GLint>(4096, maxSide);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    QCOMPARE(width, expected);
    QCOMPARE(height, expected);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));

    checkRing(frame, true);
    QCOMPARE(frame.size(), shippedFrame.size());
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb a = frame.pixel(x, y), b = shippedFrame.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b)) >
                         24;
        }
    QVERIFY2(differing < frame.width() * frame.height() / 100,
             qPrintable(QString::number(differing)));
}

void TestGLView::uploadedTextureIsTheFile_data()
{
    QTest::addColumn<QString>("file"); // empty: make the 8 x 4 picture
    QTest::addColumn<QString>("keptAs");
    QTest::newRow("shipped Texture.png")
        << QDir(sourceDir()).filePath("data/Texture.png") << "view-texture-shipped.png";
    QTest::newRow("8 x 4, every texel its own colour")
        << QString() << "view-texture-distinct-texels.png";
}

void TestGLView::uploadedTextureIsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, keptAs);
    QTemporaryDir source;
    if (file.isEmpty()) {
        file = source.filePath(QStringLiteral("distinct.png"));
        QVERIFY(writeDistinctTexels(file));
    }
    const QImage image(file);
    QVERIFY(!image.isNull());

    ViewInFolder<ProbeView> f({false, {}, file});
    QVERIFY(f.shown);
    const KeptPicture kept = keepImage(f.view->grabFramebuffer(), keptAs);
    f.view->makeCurrent();

    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    QCOMPARE(QSize(width, height), image.size());
    const QByteArray held = boundTextureRgb(width, height);
    const QByteArray expected = fileRgbBottomRowFirst(image);
    if (held != expected) {
        int first = 0;
        while (held[first] == expected[first])
            ++first;
        const int texel = first / 3;
        QFAIL(qPrintable(QStringLiteral("texel %1 of row %2 from the bottom differs")
                             .arg(texel % width)
                             .arg(texel / width)));
    }
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestGLView::checkRing(const QImage& frame, bool withTexture)
{
    const RingPixels p = classify(frame);
    const int all = frame.width() * frame.height();
    QVERIFY2(p.ring > all / 10, qPrintable(QString::number(p.ring)));
    QVERIFY(p.ring < all / 2);
    if (withTexture) {
        QVERIFY2(p.coloured > p.ring / 5, qPrintable(QString::number(p.coloured)));
    } else {
        // Lit (1.0, 0.4, 0.4) with a white highlight: green always equals
        // blue, but where the smoothed edges blend with the cyan behind.
        QVERIFY2(p.ring - p.greyBalanced <= p.ring / 20,
                 qPrintable(QStringLiteral("%1 of %2").arg(p.greyBalanced).arg(p.ring)));
        QVERIFY(p.ring - p.redDominant <= p.ring / 20);
    }
}

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    TestGLView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_glview.moc"
