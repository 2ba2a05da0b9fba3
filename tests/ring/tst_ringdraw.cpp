#include "feedbackcapture.h"
#include "glcontext.h"
#include "ringbuild.h"
#include "ringmesh.h"

#include <QGuiApplication>
#include <QTest>

#include <GL/gl.h>

#include <vector>

namespace
{

// Draws the mesh in GL feedback mode with identity matrices and a scale that
// keeps the whole ring inside the clip volume, so nothing is clipped away and
// every triangle the draw sends comes back; incomplete is set when anything
// else came back.
std::vector<FedTriangle> drawInFeedback(const RingMesh& mesh, bool* incomplete)
{
    FeedbackCapture capture;
    capture.begin();
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(0.2f, 0.2f, 0.2f);
    mesh.draw();
    std::vector<FedTriangle> triangles = capture.end();
    *incomplete = capture.overflowed;
    return triangles;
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
    bool incomplete = true;
    const std::vector<FedTriangle> triangles = drawInFeedback(mesh, &incomplete);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QVERIFY(!incomplete);
    QCOMPARE(triangles.size(), std::size_t(288));

    // Corners come back in stored order, each with its own texture coordinate:
    // the coordinate must have been issued before the position.
    std::size_t f = 0;
    for (const RingFace& face : mesh.faceArray) {
        for (int k = 0; k < 3; ++k) {
            const RingVertex* c = face.corner[k];
            const FedVertex& v = triangles[f][k];
            const float wx = (c->position.x * 0.2f + 1.0f) * 50.0f;
            const float wy = (c->position.y * 0.2f + 1.0f) * 50.0f;
            QVERIFY(std::abs(v.window[0] - wx) < 1e-3f && std::abs(v.window[1] - wy) < 1e-3f);
            QVERIFY(std::abs(v.texture[0] - c->texCoord.x) < 1e-6f &&
                    std::abs(v.texture[1] - c->texCoord.y) < 1e-6f);
        }
        ++f;
    }
}

void TestRingDraw::emptyMeshSendsNothing()
{
    const RingMesh empty;
    bool incomplete = true;
    const std::vector<FedTriangle> triangles = drawInFeedback(empty, &incomplete);
    // An unmatched glBegin or glEnd would leave GL_INVALID_OPERATION behind.
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QVERIFY(triangles.empty());
    QVERIFY(!incomplete);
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
