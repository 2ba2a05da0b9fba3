#include "glcontext.h"
#include "ringbuild.h"
#include "ringmesh.h"

#include <QGuiApplication>
#include <QTest>

#include <GL/gl.h>

#include <vector>

namespace
{

struct FeedbackVertex {
    float x, y, z;
    float s, t;
};

struct Feedback {
    int polygons = 0;
    int otherTokens = 0;
    std::vector<FeedbackVertex> corners;
};

// Draws the mesh in GL feedback mode with identity matrices and a scale that
// keeps the whole ring inside the clip volume, so nothing is clipped away and
// every triangle the draw sends comes back.
Feedback drawInFeedback(const RingMesh& mesh)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(0.2f, 0.2f, 0.2f);
    mesh.draw();
    const GLint values = glRenderMode(GL_RENDER);

    Feedback result;
    const int perVertex = 3 + 4 + 4; // window xyz, RGBA, STRQ
    for (GLint i = 0; i < values;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) {
            ++result.otherTokens;
            break;
        }
        const int count = static_cast<int>(buffer[i++]);
        ++result.polygons;
        for (int v = 0; v < count; ++v, i += perVertex)
            result.corners.push_back(
                {buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 7], buffer[i + 8]});
    }
    return result;
}

} // namespace

class TestRingDraw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendsEveryFaceInOrder();
    void emptyMeshSendsNothing();
    void drawChangesNoMatrixOrFlag();

private:
    TestGLContext* gl = nullptr;
};

void TestRingDraw::initTestCase()
{
    gl = new TestGLContext;
    QVERIFY(gl->isValid());
}

void TestRingDraw::sendsEveryFaceInOrder()
{
    RingMesh mesh;
    buildRing(mesh, 4, 0);
    QCOMPARE(mesh.faceArray.size(), std::size_t(288));
    glViewport(0, 0, 100, 100);
    const Feedback fb = drawInFeedback(mesh);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QCOMPARE(fb.otherTokens, 0);
    QCOMPARE(fb.polygons, 288);
    QCOMPARE(fb.corners.size(), std::size_t(864));

    // Corners come back in stored order, each with its own texture coordinate:
    // the coordinate must have been issued before the position.
    std::size_t i = 0;
    for (const RingFace& face : mesh.faceArray)
        for (const RingVertex* c : face.corner) {
            const FeedbackVertex& v = fb.corners[i++];
            const float wx = (c->position.x * 0.2f + 1.0f) * 50.0f;
            const float wy = (c->position.y * 0.2f + 1.0f) * 50.0f;
            QVERIFY(std::abs(v.x - wx) < 1e-3f && std::abs(v.y - wy) < 1e-3f);
            QVERIFY(std::abs(v.s - c->texCoord.x) < 1e-6f && std::abs(v.t - c->texCoord.y) < 1e-6f);
        }
}

void TestRingDraw::emptyMeshSendsNothing()
{
    const RingMesh empty;
    const Feedback fb = drawInFeedback(empty);
    // An unmatched glBegin or glEnd would leave GL_INVALID_OPERATION behind.
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QCOMPARE(fb.polygons, 0);
    QCOMPARE(fb.otherTokens, 0);
}

void TestRingDraw::drawChangesNoMatrixOrFlag()
{
    RingMesh mesh;
    buildRing(mesh, 5, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 1.0f, 2.0f, 3.0f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const GLboolean lightingBefore = glIsEnabled(GL_LIGHTING);
    const GLboolean textureBefore = glIsEnabled(GL_TEXTURE_2D);
    mesh.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QVERIFY(std::equal(before, before + 16, after));
    QCOMPARE(glIsEnabled(GL_LIGHTING), lightingBefore);
    QCOMPARE(glIsEnabled(GL_TEXTURE_2D), textureBefore);

    // The current normal and texture coordinate are the last corner's.
    const RingVertex* last = mesh.faceArray.back().corner[2];
    GLfloat normal[3], tex[4];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, tex);
    QCOMPARE(normal[0], last->normal.x);
    QCOMPARE(normal[2], last->normal.z);
    QCOMPARE(tex[0], last->texCoord.x);
    QCOMPARE(tex[1], last->texCoord.y);
}

QTEST_MAIN(TestRingDraw)
#include "tst_ringdraw.moc"
