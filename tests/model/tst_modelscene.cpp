// Buffer objects are GL 1.5, declared by glext.h.
#define GL_GLEXT_PROTOTYPES
#include "chunkcheck.h"
#include "feedbackcapture.h"
#include "fixturefolder.h"
#include "fuzzycompare.h"
#include "glcontext.h"
#include "modelfixtures.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>
#include <lib3ds/vector.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <set>

namespace
{

using Rgba = std::array<float, 4>;
// Pixels along each side of the view. resetView, modelX and modelY share it, so a window
// coordinate turns back into the one drawn: 150 gives 150 * 2 / 200 - 1 = 0.5. One unit of the
// model is therefore 100 pixels.
constexpr int viewportSize = 200;

// What stands at a model's path.
enum class OnDisk { missing, folder, fifo, device, bytes, sparse };

} // namespace

// The macro specialises a Qt template, which cannot be done inside the unnamed namespace, so that
// namespace is closed here and opened again below. Without the declarations these types could not
// be data columns fetched with QFETCH.
Q_DECLARE_METATYPE(Rgba)
Q_DECLARE_METATYPE(OnDisk)

namespace
{

// Identity projection and modelview: a point drawn at (x, y) in [-1, 1]
// comes back from feedback at window ((x + 1) 100, (y + 1) 100).
void resetView()
{
    glViewport(0, 0, viewportSize, viewportSize);
    // GL_MODELVIEW comes last on purpose: the mode stays selected after the loop, and the tests
    // that call glTranslatef or glScalef, or that check GL_MATRIX_MODE, count on it.
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    // With lighting on, the colours fed back are worked out from the normals, so a bad normal
    // becomes visible as a bad colour.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

float modelX(const FedVertex& v)
{
    return v.window[0] * 2 / viewportSize - 1;
}
float modelY(const FedVertex& v)
{
    return v.window[1] * 2 / viewportSize - 1;
}

// Runs one frame in feedback mode, so the result is the triangles after transform and lighting, in
// the order drawn. The overflow flag is read after end(). A caller that expects an empty list
// should check clean too, so that the emptiness is known not to come from a full feedback buffer.
std::vector<FedTriangle> drawCaptured(ModelScene& scene, int frame, bool* clean)
{
    FeedbackCapture capture;
    capture.begin();
    scene.drawFrame(frame);
    std::vector<FedTriangle> triangles = capture.end();
    *clean = !capture.overflowed;
    return triangles;
}

// Pixels the scene's frame covers, drawn for real.
int coveredPixels(ModelScene& scene, int frame)
{
    // White is the background and also the mark of an untouched pixel, so a pixel the scene paints
    // pure white counts as not covered.
    OffscreenTarget target(qRgb(255, 255, 255));
    scene.drawFrame(frame);
    return countPixels(target.picture(), [](QRgb pixel) { return pixel != qRgb(255, 255, 255); });
}

// The mesh whose first point a triangle starts at (meshes are placed apart).
QString meshOf(const ModelScene& scene, const FedTriangle& triangle)
{
    // Matches by place, not by any identity in the feedback: the triangle's first corner is taken
    // back to model coordinates and compared with each mesh's point 0. It needs the view of
    // resetView, faces that start at point 0 and nodes that leave the points where they are
    // stored. A mesh without points has no positions[0] and is passed over.
    for (const Scene::Mesh& mesh : scene.data().meshes)
        if (mesh.vertexCount() > 0 && std::abs(mesh.positions[0] - modelX(triangle[0])) < 1e-3f &&
            std::abs(mesh.positions[1] - modelY(triangle[0])) < 1e-3f)
            return QString::fromStdString(mesh.name);
    return QStringLiteral("?");
}

// The first of the scene's meshes of that name; past the last when none is.
std::size_t meshNamed(const ModelScene& scene, const QString& name)
{
    const std::vector<Scene::Mesh>& meshes = scene.data().meshes;
    // A name that is not found gives meshes.size(). Some callers hand that index straight on:
    // buffersMadeOnceAndReused gives it to buffersOf and expects null, and animationFollowsFrame
    // uses at(), which throws for it.
    std::size_t m = 0;
    while (m < meshes.size() && QString::fromStdString(meshes[m].name) != name)
        ++m;
    return m;
}

// A 3DS file as lib3ds reads it whole, for what the player does not keep.
using FileAsRead = std::unique_ptr<Lib3dsFile, decltype(&lib3ds_file_free)>;
FileAsRead fileAsRead(const QString& path)
{
    // A failed load gives a null pointer, for which unique_ptr does not call the deleter, so
    // callers test the result before use. Meshes and nodes looked up in the file belong to it and
    // last only as long as the returned pointer.
    return {lib3ds_file_load(QFile::encodeName(path).constData()), &lib3ds_file_free};
}

Lib3dsNode* nodeNamed(Lib3dsNode* node, const char* name)
{
    // Goes depth first: a node, then all beneath it, then its next sibling. With equal names the
    // one met first in that order wins. Null is a valid start and simply finds nothing.
    for (; node; node = node->next) {
        if (std::strcmp(node->name, name) == 0)
            return node;
        if (Lib3dsNode* found = nodeNamed(node->childs, name))
            return found;
    }
    return nullptr;
}

Rgba frontMaterial(GLenum which)
{
    // Room for four floats, which is what GL writes for the ambient, diffuse and specular colours.
    // The shininess is a single float and is read by a separate lambda in materialOfLastFace.
    Rgba value{};
    glGetMaterialfv(GL_FRONT, which, value.data());
    return value;
}

// How far a colour read back from GL or from a 3DS file may lie from the
// one set.
constexpr double colourTolerance = 2e-3;

std::array<GLfloat, 16> modelview()
{
    std::array<GLfloat, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

GLint integer(GLenum which)
{
    // One value only: a query that returns several, such as GL_VIEWPORT, would write past this
    // variable.
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// A buffer name taken now: names come in order, so two probes tell how
// many buffers were made between them.
GLuint probeBufferName()
{
    // The probe uses up a name itself and does not give it back, hence the "- 1" where two probes
    // are compared. With 5 before and 28 after, 28 - 5 - 1 = 22 buffers were made in between.
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}

// The opaque faces of mesh from the buffers the scene made for it, as a
// frame draws them but where the points are stored.
void drawOpaqueBuffers(const ModelScene& scene, std::size_t mesh)
{
    // The client state is saved first, so the arrays enabled here do not stay on for the next
    // draw. buffersOf is dereferenced without a test, so the mesh must have been drawn once
    // already and the caller must have checked that its buffers exist.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    drawMesh(*scene.buffersOf(mesh), false);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glPopClientAttrib();
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name ending in _data. All tests share one GL context and one set of fixtures, made in
// initTestCase, while scenes are local to a test and so are destroyed while the context still
// exists.
class TestModelScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void noSceneDrawsNothing();
    void failedLoadHoldsNoScene_data();
    void failedLoadHoldsNoScene();
    void onlyTheMainChunkIsRead();
    void frameCountPassedThrough_data();
    void frameCountPassedThrough();

    void childrenFirstObjectNodesOnly();
    void buffersMadeOnceAndReused();
    void stateLeftBehind_data();
    void stateLeftBehind();
    void materialOfLastFace_data();
    void materialOfLastFace();
    void textureCoordinates_data();
    void textureCoordinates();
    void meshFramePlacement_data();
    void meshFramePlacement();
    void animationFollowsFrame();
    void crowdedPointDrawsEveryFace();
    void facesPastThePointsSkipped();
    void facesAtAbsurdPointsSkipped_data();
    void facesAtAbsurdPointsSkipped();
    void nodeAtAbsurdPlaceSkipped();

    void shippedKnot();
    void shippedKnotMatchesItsGenerator();

private:
    // Declared before the fixtures, so it is destroyed after them.
    std::unique_ptr<TestGLContext> gl;
    std::unique_ptr<FixtureFolder> fixtures;
};

// Runs once, before any test and before the _data slots, which is why those may already use
// fixtures->path(). When a check fails here, Qt Test runs none of the tests.
void TestModelScene::initTestCase()
{
    gl = std::make_unique<TestGLContext>();
    QVERIFY(gl->isValid());
    fixtures = std::make_unique<FixtureFolder>();
    QVERIFY(fixtures->isValid());
}

// Runs before every test and every data row, so the matrices changed by stateLeftBehind and
// shippedKnot do not carry over to what runs next.
void TestModelScene::init()
{
    resetView();
}

void TestModelScene::noSceneDrawsNothing()
{
    ModelScene scene;
    QCOMPARE(scene.frameCount(), 0);
    // Switched on beforehand so that a draw which turned it off and returned early, without
    // restoring it, would be noticed below. The attribute stack depth likewise shows a push left
    // without its pop.
    glEnable(GL_COLOR_MATERIAL);
    const GLint attribDepth = integer(GL_ATTRIB_STACK_DEPTH);
    bool clean = false;
    QVERIFY(drawCaptured(scene, 3, &clean).empty());
    QVERIFY(clean);
    QCOMPARE(integer(GL_ATTRIB_STACK_DEPTH), attribDepth);
    QVERIFY(glIsEnabled(GL_COLOR_MATERIAL));
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestModelScene::failedLoadHoldsNoScene_data()
{
    QTest::addColumn<OnDisk>("kind");
    QTest::addColumn<QByteArray>("content"); // the first bytes of a sparse file
    QTest::addColumn<qint64>("size");        // a sparse file's length
    QTest::addColumn<QString>("reason");     // a part of the reason given
    QByteArray knot;
    for (std::uint8_t b : FixtureFolder::bytesOf(FixtureFolder::shippedKnot()))
        knot.append(static_cast<char>(b));
    const qint64 twoGigabytes = qint64{2} << 30;
    // A main chunk id, then its length.
    const auto header = [](quint32 length) {
        // The id 0x4D4D and then the length, lowest byte first: 0x7FFFFFF0 becomes F0 FF FF 7F.
        // That makes six bytes, so whatever is appended begins at byte 6, the offset named in the
        // last row's reason.
        QByteArray bytes("\x4d\x4d", 2);
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>(length >> (8 * i)));
        return bytes;
    };

    QTest::newRow("missing file") << OnDisk::missing << QByteArray() << qint64(0)
                                  << "it cannot be opened (No such file or directory)";
    QTest::newRow("a folder") << OnDisk::folder << QByteArray() << qint64(0)
                              << "it is not a regular file";
    QTest::newRow("a pipe no one writes")
        << OnDisk::fifo << QByteArray() << qint64(0) << "it is not a regular file";
    QTest::newRow("a device") << OnDisk::device << QByteArray() << qint64(0)
                              << "it is not a regular file";
    QTest::newRow("empty file") << OnDisk::bytes << QByteArray("", 0) << qint64(0)
                                << "it is too short to be a 3DS file";
    QTest::newRow("text") << OnDisk::bytes << QByteArray("not a model at all\n") << qint64(0)
                          << "it does not begin with a 3DS main chunk";
    // Its first mesh runs from byte 874 to 6,019: nothing of it is whole.
    QTest::newRow("knot cut inside its first mesh")
        << OnDisk::bytes << knot.left(2000) << qint64(0)
        << QString::fromStdString("its main chunk declares " +
                                  ChunkCheck::withThousands(knot.size()) +
                                  " bytes, but it holds 2,000");
    // Zeros are not the main chunk's id, so the first two bytes already settle this row, whatever
    // the length of the file.
    QTest::newRow("2 GB of zeros") << OnDisk::sparse << QByteArray() << twoGigabytes
                                   << "it does not begin with a 3DS main chunk";
    // 0x7FFFFFF0 is 2,147,483,632, which is 16 less than the file's length. The file does hold
    // what it declares, so the limit of 268,435,456 bytes, and not a cut file, has to be the
    // reason given.
    QTest::newRow("main chunk of 2 GB") << OnDisk::sparse << header(0x7FFFFFF0) << twoGigabytes
                                        << "it is too large: its main chunk declares "
                                           "2,147,483,632 bytes, and at most 268,435,456 are read";
    // The declared length equals the file's, so neither size nor truncation can be the reason. A
    // chunk's header alone takes six bytes; a length of 0 would leave a reader that steps by it
    // standing at the same chunk for ever. The byte count 6 is passed because the literal contains
    // zeros.
    QTest::newRow("main chunk of 1 MB, a chunk of length 0 in it")
        << OnDisk::sparse << header(1 << 20) + QByteArray("\x34\x12\0\0\0\0", 6) << qint64(1 << 20)
        << "a chunk at byte 6 is shorter than its own header";
}

void TestModelScene::failedLoadHoldsNoScene()
{
    QFETCH(OnDisk, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("knot3.3DS"));
    switch (kind) {
    case OnDisk::missing:
        break;
    case OnDisk::folder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("knot3.3DS")));
        break;
    case OnDisk::fifo:
        // Opening a pipe for reading waits until someone writes to it, so a load that opened the
        // path before looking at its kind would hang here instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case OnDisk::device:
        // The device is reached through a symbolic link, so the load has to judge what the link
        // leads to. Reading /dev/zero never comes to an end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case OnDisk::bytes:
    case OnDisk::sparse: {
        // The braces matter beyond the declaration: the file is flushed and closed when the block
        // ends, before the load below opens the same path. A sparse file gets its first bytes and
        // is then stretched with zeros, so that 2 GB need not be written out.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        if (kind == OnDisk::sparse)
            QVERIFY(file.resize(size));
        break;
    }
    }

    ModelScene scene;
    // A good scene goes in first, so the checks below show that a failed load drops the scene held
    // before and does not leave the old one playing.
    QVERIFY(scene.load(fixtures->path("frames3").toLocal8Bit().constData()));
    std::string why;
    QVERIFY(!scene.load(path.toLocal8Bit().constData(), &why));
    // The whole reason is compared, so a change of wording in the loader has to be made in the
    // data rows as well.
    QCOMPARE(QString::fromStdString(why), reason);
    QCOMPARE(scene.sceneData(), nullptr);
    QCOMPARE(scene.frameCount(), 0);
    bool clean = false;
    QVERIFY(drawCaptured(scene, 1, &clean).empty());
}

// What follows the main chunk is never read: the knot with 2 GB of zeros
// after it loads as the knot does.
void TestModelScene::onlyTheMainChunkIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padded.3ds"));
    const std::vector<std::uint8_t> knot = FixtureFolder::bytesOf(FixtureFolder::shippedKnot());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(knot.data()), qint64(knot.size())),
             qint64(knot.size()));
    // The length declared in the main chunk stays that of the knot; only the file grows. This is
    // the opposite case to the cut knot in failedLoadHoldsNoScene, where the file is shorter than
    // declared and is refused.
    QVERIFY(file.resize(qint64{2} << 30));
    file.close();
    ModelScene scene;
    std::string why;
    QVERIFY2(scene.load(QFile::encodeName(path).constData(), &why), why.c_str());
    QCOMPARE(scene.frameCount(), ModelFixtures::knotFrames);
}

void TestModelScene::frameCountPassedThrough_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frames");
    QTest::newRow("header says 0: one still frame") << fixtures->path("frames0") << 1;
    QTest::newRow("header says 1") << fixtures->path("frames1") << 1;
    QTest::newRow("header says 3") << fixtures->path("frames3") << 3;
    QTest::newRow("no keyframer: lib3ds's 100") << fixtures->path("nokeyframer") << 100;
    QTest::newRow("shipped knot") << FixtureFolder::shippedKnot() << ModelFixtures::knotFrames;
}

void TestModelScene::frameCountPassedThrough()
{
    QFETCH(QString, file);
    QFETCH(int, frames);
    ModelScene scene;
    QVERIFY(scene.load(file.toLocal8Bit().constData()));
    QCOMPARE(scene.frameCount(), frames);
}

void TestModelScene::childrenFirstObjectNodesOnly()
{
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path("hierarchy").toLocal8Bit().constData()));
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QVERIFY(clean);
    // Every mesh drawn here is a single triangle, so the names of the triangles in order are the
    // order of the nodes. Children precede their parent: A1 and A2 come before A, and B11 before
    // B1 before B. A triangle that matches no mesh would appear as "?".
    QStringList order;
    for (const FedTriangle& t : drawn)
        order << meshOf(scene, t);
    // Top level and siblings in lib3ds's name order; the dummy, camera,
    // light and target draw nothing of their own, M has no mesh, and H's
    // hide track hides it.
    const QStringList expected{"E", "A1", "A2", "A", "B11", "B1", "B", "C1", "D1", "M1", "T1"};
    QCOMPARE(order, expected);
}

void TestModelScene::buffersMadeOnceAndReused()
{
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path("hierarchy").toLocal8Bit().constData()));
    const QStringList drawnNodes{"E", "A1", "A2", "A", "B11", "B1", "B", "C1", "D1", "M1", "T1"};

    // Taken after the load, so only buffers made by the drawing are counted: two for each of the
    // 11 names make 22. Buffers made already during the load would fall outside the two probes and
    // fail the count.
    const GLuint before = probeBufferName();
    bool clean = false;
    QCOMPARE(drawCaptured(scene, 0, &clean).size(), std::size_t(drawnNodes.size()));
    const GLuint between = probeBufferName();
    // A vertex and an index buffer for each mesh drawn.
    QCOMPARE(between - before - 1, GLuint(2 * drawnNodes.size()));

    std::map<QString, GLuint> vertexBuffers;
    std::set<GLuint> distinct;
    for (const QString& name : drawnNodes) {
        const MeshBuffers* buffers = scene.buffersOf(meshNamed(scene, name));
        // The null test comes first because the other two read through the pointer. glIsBuffer is
        // true only for a name that has been bound, so a name merely reserved does not pass.
        QVERIFY2(buffers && glIsBuffer(buffers->vertexBuffer) && glIsBuffer(buffers->indexBuffer),
                 qPrintable(name));
        QCOMPARE(buffers->faceCount, std::size_t(1)); // each a triangle
        vertexBuffers[name] = buffers->vertexBuffer;
        distinct.insert(buffers->vertexBuffer);
    }
    QCOMPARE(distinct.size(), std::size_t(drawnNodes.size()));
    QCOMPARE(scene.facesInBuffers(), std::size_t(drawnNodes.size()));
    // The nodes that draw nothing leave their meshes (where they name one)
    // without buffers.
    for (const char* notDrawn : {"$$$DUMMY", "C", "D", "T", "H"}) {
        QVERIFY2(!scene.buffersOf(meshNamed(scene, QString::fromLatin1(notDrawn))), notDrawn);
    }

    // Later frames draw the same buffers: none made, none replaced.
    const std::vector<FedTriangle> again = drawCaptured(scene, 1, &clean);
    // The earlier probe is the last name handed out, so if the frame makes none the next probe is
    // exactly one higher and the difference less 1 is 0.
    QCOMPARE(probeBufferName() - between - 1, GLuint(0));
    QCOMPARE(again.size(), std::size_t(drawnNodes.size()));
    // Index 3 is the fourth in drawing order, after E, A1 and A2, so the reused buffers still come
    // in the same sequence.
    QCOMPARE(meshOf(scene, again[3]), QStringLiteral("A"));
    for (const auto& [name, buffer] : vertexBuffers)
        QCOMPARE(scene.buffersOf(meshNamed(scene, name))->vertexBuffer, buffer);
}

void TestModelScene::stateLeftBehind_data()
{
    QTest::addColumn<bool>("colourMaterial");
    QTest::newRow("colour material on") << true;
    QTest::newRow("colour material off") << false;
}

void TestModelScene::stateLeftBehind()
{
    QFETCH(bool, colourMaterial);
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path("animated").toLocal8Bit().constData()));
    // Both settings are tried because a draw that always left colour material on, or always left
    // it off, would pass with one of them.
    if (colourMaterial)
        glEnable(GL_COLOR_MATERIAL);
    else
        glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_NORMALIZE);
    // Any matrix but the identity will do: a draw that ended by loading the identity, and not by
    // restoring what it found, would go unnoticed otherwise. The shift and scale are small enough
    // to keep the triangle in view.
    glTranslatef(0.1f, -0.2f, 0.0f);
    glScalef(0.5f, 0.5f, 0.5f);
    const auto matrix = modelview();
    const GLint attribDepth = integer(GL_ATTRIB_STACK_DEPTH);
    const GLint matrixDepth = integer(GL_MODELVIEW_STACK_DEPTH);

    // The first draw makes the buffers and the later ones reuse them, so both ways through the
    // draw are checked. A push without a pop shows in the stack depths after the first frame.
    for (int frame : {0, 4, 9}) {
        bool clean = false;
        QCOMPARE(drawCaptured(scene, frame, &clean).size(), std::size_t(1));
        QCOMPARE(bool(glIsEnabled(GL_COLOR_MATERIAL)), colourMaterial);
        QVERIFY(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_LIGHT0));
        QVERIFY(glIsEnabled(GL_TEXTURE_2D) && glIsEnabled(GL_NORMALIZE));
        QCOMPARE(modelview(), matrix);
        QCOMPARE(integer(GL_ATTRIB_STACK_DEPTH), attribDepth);
        QCOMPARE(integer(GL_MODELVIEW_STACK_DEPTH), matrixDepth);
        QCOMPARE(integer(GL_MATRIX_MODE), GLint(GL_MODELVIEW));
    }
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestModelScene::materialOfLastFace_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Rgba>("ambient");
    QTest::addColumn<Rgba>("diffuse");
    QTest::addColumn<Rgba>("specular");
    QTest::addColumn<float>("shininess");

    // The fixtures' "Shiny" colours survive the file's byte colours exactly.
    const Rgba black{0, 0, 0, 1};
    // These components are whole byte values: 0.2, 0.4, 0.6 and 0.8 times 255 are 51, 102, 153 and
    // 204.
    const Rgba diffuse{0.2f, 0.4f, 0.6f, 1};
    const Rgba specular{0.8f, 0.6f, 0.4f, 1};
    // The default colours are the ones GL itself starts with: ambient 0.2, diffuse 0.8 and a black
    // specular colour.
    const Rgba defaultAmbient{0.2f, 0.2f, 0.2f, 1};
    const Rgba defaultDiffuse{0.8f, 0.8f, 0.8f, 1};
    // Set before each call: a face of the default material leaves it.
    const float untouched = 7.0f;
    // The exponent runs over GL's range with the shininess, at least 1;
    // the specular colour is scaled by the shininess strength.
    QTest::newRow("shininess 0: exponent 1")
        << "shininess0" << black << diffuse << specular << 1.0f;
    // The exponent is the shininess times 128: 0.5 gives 64, 0.75 gives 96 and 1 gives 128, the
    // highest GL accepts. For 0 the product is 0, which is raised to 1.
    QTest::newRow("shininess 0.5: 64") << "shininess50" << black << diffuse << specular << 64.0f;
    QTest::newRow("shininess 0.75: 96") << "shininess75" << black << diffuse << specular << 96.0f;
    QTest::newRow("shininess 1: 128") << "shininess100" << black << diffuse << specular << 128.0f;
    QTest::newRow("strength 0: no specular colour")
        << "strength0" << black << diffuse << black << 64.0f;
    // Half of (0.8, 0.6, 0.4) is (0.4, 0.3, 0.2). Alpha stays 1, and the exponent is unaffected by
    // the strength.
    QTest::newRow("strength 0.5: half the specular colour")
        << "strength50" << black << diffuse << Rgba{0.4f, 0.3f, 0.2f, 1} << 64.0f;
    QTest::newRow("no material: default")
        << "nomaterial" << defaultAmbient << defaultDiffuse << black << untouched;
    QTest::newRow("unknown material: default")
        << "unknownmaterial" << defaultAmbient << defaultDiffuse << black << untouched;
    // The exponent of 64 comes from the earlier face with a material. The default face after it
    // sets the three colours but not the shininess, so the value stands.
    QTest::newRow("default after a material face keeps its shininess")
        << "defaultafter" << defaultAmbient << defaultDiffuse << black << 64.0f;
}

void TestModelScene::materialOfLastFace()
{
    QFETCH(QString, fixture);
    QFETCH(Rgba, ambient);
    QFETCH(Rgba, diffuse);
    QFETCH(Rgba, specular);
    QFETCH(float, shininess);

    ModelScene scene;
    QVERIFY(scene.load(fixtures->path(fixture.toStdString()).toLocal8Bit().constData()));
    const Rgba grey{0.5f, 0.5f, 0.5f, 1.0f};
    // Grey 0.5 is not a colour that any row expects, so a value found after the draw was either
    // restored or set by a face. The exponent of 7 is the rows' "untouched".
    const auto presetMaterial = [&] {
        for (GLenum which : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR})
            glMaterialfv(GL_FRONT_AND_BACK, which, grey.data());
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7.0f);
    };
    const auto exponent = [] {
        GLfloat value = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &value);
        return value;
    };

    // The draw compiles the list and leaves the material as it found it,
    // so what the view draws next keeps its own.
    presetMaterial();
    // This draw is also what creates the mesh's buffers, so it must come before drawOpaqueBuffers.
    bool clean = false;
    QVERIFY(!drawCaptured(scene, 0, &clean).empty() && clean);
    for (GLenum which : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR})
        QVERIFY2(near(frontMaterial(which), grey, colourTolerance), "not restored");
    QCOMPARE(exponent(), 7.0f);

    // The mesh's draw itself sets its faces' material; after it, the last
    // face's.
    const std::size_t mesh = meshNamed(scene, QStringLiteral("Tri"));
    QVERIFY(scene.buffersOf(mesh));
    presetMaterial();
    drawOpaqueBuffers(scene, mesh);
    QVERIFY2(near(frontMaterial(GL_AMBIENT), ambient, colourTolerance), "ambient");
    QVERIFY2(near(frontMaterial(GL_DIFFUSE), diffuse, colourTolerance), "diffuse");
    QVERIFY2(near(frontMaterial(GL_SPECULAR), specular, colourTolerance), "specular");
    QCOMPARE(exponent(), shininess);
    presetMaterial();
}

void TestModelScene::textureCoordinates_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("own");
    QTest::newRow("as many texels as points") << "texels" << true;
    QTest::newRow("fewer texels than points: none sent") << "texelmismatch" << false;
}

void TestModelScene::textureCoordinates()
{
    QFETCH(QString, fixture);
    QFETCH(bool, own);
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path(fixture.toStdString()).toLocal8Bit().constData()));
    // Sets the current texture coordinates. Vertices drawn without coordinates of their own take
    // these, so 0.9 and 0.1 coming back at each corner means that the mesh sent none.
    glTexCoord2f(0.9f, 0.1f);
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QCOMPARE(drawn.size(), std::size_t(1));
    // The coordinates as the file holds them: the scene loaded keeps them
    // only in its arrays.
    const FileAsRead asRead = fileAsRead(fixtures->path(fixture.toStdString()));
    QVERIFY(asRead);
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(asRead.get(), "Tri");
    // Corner and point share an index, so the fixture's face must name points 0, 1 and 2 in that
    // order. texelL is read only when own is true, since the other fixture has fewer texels than
    // points. The texture matrix is the identity, so coordinates come back as they were sent.
    for (int corner = 0; corner < 3; ++corner) {
        const FedVertex& v = drawn[0][corner];
        const float s = own ? mesh->texelL[corner][0] : 0.9f;
        const float t = own ? mesh->texelL[corner][1] : 0.1f;
        QCOMPARE(v.texture[0], s);
        QCOMPARE(v.texture[1], t);
    }
}

void TestModelScene::meshFramePlacement_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<float>("shiftX");
    // Stored in a frame shifted by meshShift, placed by the node's position
    // less its pivot.
    QTest::newRow("shifted mesh frame, pivot, position")
        << "meshmatrix"
        << -ModelFixtures::meshShift - ModelFixtures::pivotX + ModelFixtures::positionX;
    // A flat frame cannot be undone: the points are drawn as stored.
    QTest::newRow("flat mesh frame") << "singularmatrix" << 0.0f;
}

void TestModelScene::meshFramePlacement()
{
    QFETCH(QString, fixture);
    QFETCH(float, shiftX);
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path(fixture.toStdString()).toLocal8Bit().constData()));
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QCOMPARE(drawn.size(), std::size_t(1));
    const FileAsRead asRead = fileAsRead(fixtures->path(fixture.toStdString()));
    QVERIFY(asRead);
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(asRead.get(), "Tri");
    for (int corner = 0; corner < 3; ++corner) {
        QVERIFY(std::abs(modelX(drawn[0][corner]) - (mesh->pointL[corner].pos[0] + shiftX)) <
                1e-4f);
        QVERIFY(std::abs(modelY(drawn[0][corner]) - mesh->pointL[corner].pos[1]) < 1e-4f);
        // The depth is not compared with a value, but a matrix gone wrong could spoil z alone,
        // which the two checks above would not notice.
        QVERIFY(std::isfinite(drawn[0][corner].window[2]));
    }
}

void TestModelScene::animationFollowsFrame()
{
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path("animated").toLocal8Bit().constData()));
    // Point 0 is taken to lie on the x axis, and the case of frame 0 checks this, since y must
    // come back as 0 there.
    const float x = scene.data().meshes.at(meshNamed(scene, QStringLiteral("Tri"))).positions.at(0);
    struct Case {
        int frame;
        double degrees;
    };
    // A quarter turn about z over the frames, clockwise seen from +z as 3DS
    // angles go; the list is compiled once.
    for (const Case c : {Case{0, 0.0}, Case{ModelFixtures::animatedFrames / 2, 45.0},
                         Case{ModelFixtures::animatedFrames, 90.0}, Case{0, 0.0}}) {
        bool clean = false;
        const std::vector<FedTriangle> drawn = drawCaptured(scene, c.frame, &clean);
        QCOMPARE(drawn.size(), std::size_t(1));
        const double radians = c.degrees * std::numbers::pi / 180.0;
        // Turned clockwise by d, the point (x, 0) goes to (x cos d, -x sin d). For x = 0.5 and 45
        // degrees that is about (0.354, -0.354), hence the minus in the check of x and the plus in
        // that of y.
        QVERIFY2(std::abs(modelX(drawn[0][0]) - x * std::cos(radians)) < 1e-3,
                 qPrintable(QString::number(c.frame)));
        QVERIFY2(std::abs(modelY(drawn[0][0]) + x * std::sin(radians)) < 1e-3,
                 qPrintable(QString::number(c.frame)));
    }
}

void TestModelScene::crowdedPointDrawsEveryFace()
{
    // More smoothed faces meet at the apex than lib3ds can average there.
    ModelScene scene;
    QVERIFY(scene.load(fixtures->path("crowdedpoint").toLocal8Bit().constData()));
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QCOMPARE(drawn.size(), std::size_t(ModelFixtures::crowdedFaces));
    // Lighting computes each colour from the vertex normal, so a normal that is not a number
    // reaches the colours, where it can be seen.
    for (const FedTriangle& t : drawn)
        for (const FedVertex& v : t)
            for (float c : v.colour)
                QVERIFY(std::isfinite(c));
}

void TestModelScene::facesPastThePointsSkipped()
{
    // A scene made in memory: files with such faces never get this far.
    ModelScene scene;
    // The file is not freed here after play(). Files handed to ModelFixtures::save, by contrast,
    // are freed by the test that made them.
    Lib3dsFile* made = ModelFixtures::fixture("defaultafter");
    Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(made, "Tri");
    // Valid indices run from 0 to points - 1, so this is the first one past the end, the value
    // that a check with <= in place of < would let through. The second face stays intact and has
    // to be drawn alone.
    mesh->faceL[0].points[1] = static_cast<Lib3dsWord>(mesh->points);
    // Read before play() is given the file. Point 3 is where the second face starts, so its x
    // tells which of the two faces was drawn.
    const float secondFaceX = mesh->pointL[3].pos[0];
    QVERIFY(scene.play(made));
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QCOMPARE(drawn.size(), std::size_t(1));
    QCOMPARE(modelX(drawn[0][0]), secondFaceX);

    ModelScene none;
    Lib3dsFile* pastTheEnd = ModelFixtures::fixture("nomaterial");
    // The largest index a 16-bit word holds, far past the end where the case above was only one
    // past it. With its face gone, the mesh must draw nothing at all.
    lib3ds_file_mesh_by_name(pastTheEnd, "Tri")->faceL[0].points[2] = 0xFFFF;
    QVERIFY(none.play(pastTheEnd));
    QVERIFY(drawCaptured(none, 0, &clean).empty());
    QVERIFY(clean);
}

void TestModelScene::facesAtAbsurdPointsSkipped_data()
{
    QTest::addColumn<float>("coordinate");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
    QTest::newRow("minus infinite") << -std::numeric_limits<float>::infinity();
    // This and the next value are finite, so a test for finiteness alone does not catch them.
    // Their squares, 1e76 and 1e40, exceed the largest float, about 3.4e38, so lengths and cross
    // products computed from them overflow.
    QTest::newRow("1e38") << 1e38f;
    QTest::newRow("-1e20") << -1e20f;
}

void TestModelScene::facesAtAbsurdPointsSkipped()
{
    QFETCH(float, coordinate);
    // A cone of smoothed faces round one apex; one rim point is moved out,
    // taking the two faces at it. The others share the apex with them and
    // must keep normals, and colours, that are numbers.
    Lib3dsFile* made = ModelFixtures::fixture("crowdedpoint");
    // Point 1 is on the rim, where just two faces meet, which is why crowdedFaces - 2 are
    // expected. Moving the apex instead would spoil every face.
    lib3ds_file_mesh_by_name(made, "Cone")->pointL[1].pos[1] = coordinate;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cone.3ds"));
    QVERIFY(ModelFixtures::save(made, path.toStdString()));
    lib3ds_file_free(made);
    ModelScene scene;
    QVERIFY(scene.load(QFile::encodeName(path).constData()));
    bool clean = false;
    const std::vector<FedTriangle> drawn = drawCaptured(scene, 0, &clean);
    QVERIFY(clean);
    QCOMPARE(drawn.size(), std::size_t(ModelFixtures::crowdedFaces - 2));
    for (const FedTriangle& t : drawn)
        for (const FedVertex& v : t)
            for (float c : v.colour)
                QVERIFY(std::isfinite(c));
    // What is left covers the cone's disc, not the view.
    const int covered = coveredPixels(scene, 0);
    // The cone's radius of 0.5 is 50 pixels, so the disc has about 7,853 and the bounds are 7,067
    // and 8,638. The margin has room for the two missing faces and the straight edges of the rim.
    // A stray face across the 200 by 200 view, 40,000 pixels, would break the upper bound.
    const int disc = static_cast<int>(std::numbers::pi * 50 * 50);
    QVERIFY2(covered > disc * 9 / 10 && covered < disc * 11 / 10,
             qPrintable(QString::number(covered)));
}

void TestModelScene::nodeAtAbsurdPlaceSkipped()
{
    // Shows first that the fixture draws all its faces when left alone, so the empty result
    // further down can only come from the scale key.
    ModelScene plain;
    QVERIFY(plain.play(ModelFixtures::fixture("crowdedpoint")));
    bool clean = false;
    QCOMPARE(drawCaptured(plain, 0, &clean).size(), std::size_t(ModelFixtures::crowdedFaces));
    // Widened by 1e30 the cone round the view's centre would cover it all.
    Lib3dsFile* widened = ModelFixtures::fixture("crowdedpoint");
    // Once inserted, the key belongs to the track and is freed with it. The setup call must follow
    // the insertion, as it prepares the keys for evaluation.
    Lib3dsLin3Key* key = lib3ds_lin3_key_new();
    key->value[0] = key->value[1] = 1e30f;
    key->value[2] = 1.0f;
    // Node data is a union, so reading data.object requires the fixture's first node to be an
    // object node, here the one that places the cone.
    Lib3dsLin3Track& scale = widened->nodes->data.object.scl_track;
    lib3ds_lin3_track_insert(&scale, key);
    lib3ds_lin3_track_setup(&scale);
    ModelScene scene;
    QVERIFY(scene.play(widened));
    QVERIFY(drawCaptured(scene, 0, &clean).empty());
    QVERIFY(clean);
    // Checked in real pixels as well as in feedback, since the widened cone would show as a view
    // covered all over.
    QCOMPARE(coveredPixels(scene, 0), 0);
}

void TestModelScene::shippedKnot()
{
    ModelScene scene;
    QVERIFY(scene.load(FixtureFolder::shippedKnot().toLocal8Bit().constData()));
    // The faces as the file holds them, which the scene loaded keeps only
    // in its arrays.
    const FileAsRead asRead = fileAsRead(FixtureFolder::shippedKnot());
    Lib3dsFile* file = asRead.get();
    QVERIFY(file);
    QCOMPARE(scene.frameCount(), ModelFixtures::knotFrames);

    // A dummy parent over the animated nodes, and the materials the faces use.
    Lib3dsNode* dummy = nodeNamed(file->nodes, "$$$DUMMY");
    QVERIFY(dummy && dummy == file->nodes && dummy->childs);
    std::set<std::string> usedMaterials;
    std::size_t faces = 0;
    for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
        faces += mesh->faces;
        // Every face must name a material present in the file. A name that is not found would be
        // drawn in the default material, as the "unknown material" row shows.
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            QVERIFY(lib3ds_file_material_by_name(file, mesh->faceL[f].material));
            usedMaterials.insert(mesh->faceL[f].material);
        }
    }
    QVERIFY(usedMaterials.size() >= 2);
    Lib3dsNode* knot = nodeNamed(file->nodes, "Knot");
    QVERIFY(knot && knot->parent == dummy);
    // A second key in each track means that the knot both turns and moves over the frames; one key
    // alone would hold it still.
    QVERIFY(knot->data.object.rot_track.keyL && knot->data.object.rot_track.keyL->next);
    QVERIFY(knot->data.object.pos_track.keyL && knot->data.object.pos_track.keyL->next);
    const Lib3dsMesh* knotMesh = lib3ds_file_mesh_by_name(file, "Knot");
    // One texel for each point is the condition under which texture coordinates are sent, as
    // textureCoordinates checks.
    QCOMPARE(knotMesh->texels, knotMesh->points);

    // Some 40 to 60 units across at every frame, however it is turned, and
    // at the view's scale of 0.07 clear of the ring's tube, which starts 2
    // from the spin axis.
    for (int frame = 0; frame < scene.frameCount(); frame += 7) {
        // Evaluating the file writes each node's matrix for this frame, so it must come before the
        // matrices are read below. Every seventh frame is sampled.
        lib3ds_file_eval(file, static_cast<Lib3dsFloat>(frame));
        float radius = 0; // from the spin centre
        float reach = 0;  // from the spin axis, y
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
            // Meshes and nodes are paired by name, so each mesh in the file needs a node of the
            // same name, whose matrix and pivot are read at once.
            Lib3dsNode* node = nodeNamed(file->nodes, mesh->name);
            Lib3dsMatrix toWorld;
            Lib3dsMatrix inverse;
            // The product is the node's matrix, then the shift by minus the pivot, then the
            // inverse of the mesh's matrix. Applied to a point it works from the right: out of the
            // mesh's frame, off the pivot, into place. The steps must keep this order, as matrix
            // products do not commute.
            lib3ds_matrix_copy(toWorld, node->matrix);
            lib3ds_matrix_translate_xyz(toWorld, -node->data.object.pivot[0],
                                        -node->data.object.pivot[1], -node->data.object.pivot[2]);
            lib3ds_matrix_copy(inverse, mesh->matrix);
            QVERIFY(lib3ds_matrix_inv(inverse));
            lib3ds_matrix_mult(toWorld, inverse);
            for (Lib3dsDword p = 0; p < mesh->points; ++p) {
                Lib3dsVector v;
                lib3ds_vector_transform(v, toWorld, mesh->pointL[p].pos);
                radius = std::max(radius, lib3ds_vector_length(v));
                // The spin axis is y, so the distance from it uses x and z alone. It must stay
                // below 2 / 0.07, about 28.5 units, to pass the check after the loops.
                reach = std::max(reach, std::hypot(v[0], v[2]));
            }
        }
        QVERIFY2(2 * radius > 40.0f && 2 * radius < 60.0f, qPrintable(QString::number(2 * radius)));
        QVERIFY2(reach * 0.07f < 2.0f, qPrintable(QString::number(reach)));
    }

    // The radius was just found to be under 30, and 30 * 0.03 = 0.9 lies within the unit view.
    // Clipping would drop or reshape triangles, and the count would no longer equal the file's
    // faces.
    glScalef(0.03f, 0.03f, 0.03f); // inside the unit view, so nothing is clipped
    bool clean = false;
    QCOMPARE(drawCaptured(scene, 1, &clean).size(), faces);
    QVERIFY(clean);
}

namespace
{

bool sameNodes(const Lib3dsNode* a, const Lib3dsNode* b)
{
    // Walks both sibling lists in step and goes down into the children of each pair, so order
    // matters as well as content. The type is compared before the data is read, because only
    // object nodes have the tracks counted below. The tracks are compared by the number of their
    // keys, rotation and position together.
    for (; a && b; a = a->next, b = b->next) {
        if (std::strcmp(a->name, b->name) != 0 || a->type != b->type ||
            !sameNodes(a->childs, b->childs))
            return false;
        if (a->type != LIB3DS_OBJECT_NODE)
            continue;
        const auto keys = [](const Lib3dsNode* node) {
            int count = 0;
            for (const Lib3dsQuatKey* k = node->data.object.rot_track.keyL; k; k = k->next)
                ++count;
            for (const Lib3dsLin3Key* k = node->data.object.pos_track.keyL; k; k = k->next)
                ++count;
            return count;
        };
        if (keys(a) != keys(b))
            return false;
    }
    // The loop stops at the shorter list, so both must have ended here; otherwise one side has
    // nodes the other lacks.
    return !a && !b;
}

bool sameMesh(const Lib3dsMesh* a, const Lib3dsMesh* b)
{
    // The counts are compared first, because the loops below take their limits from a and index b
    // with them.
    if (std::strcmp(a->name, b->name) != 0 || a->points != b->points || a->faces != b->faces ||
        a->texels != b->texels)
        return false;
    // Positions may differ by 1e-3, which absorbs small differences in floating-point results,
    // while point indices, material names and smoothing groups must be identical.
    for (Lib3dsDword p = 0; p < a->points; ++p)
        for (int i = 0; i < 3; ++i)
            if (std::abs(a->pointL[p].pos[i] - b->pointL[p].pos[i]) > 1e-3f)
                return false;
    for (Lib3dsDword f = 0; f < a->faces; ++f)
        if (std::memcmp(a->faceL[f].points, b->faceL[f].points, sizeof a->faceL[f].points) != 0 ||
            std::strcmp(a->faceL[f].material, b->faceL[f].material) != 0 ||
            a->faceL[f].smoothing != b->faceL[f].smoothing)
            return false;
    return true;
}

} // namespace

void TestModelScene::shippedKnotMatchesItsGenerator()
{
    // data/knot3.3DS is committed: it must still be what the generator makes.
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("knot3.3DS"));
    Lib3dsFile* made = ModelFixtures::knot();
    // The fresh knot is saved and read back, not compared from memory, so both sides have passed
    // through the file format and its rounding.
    QVERIFY(ModelFixtures::save(made, fresh.toStdString()));
    lib3ds_file_free(made);

    const FileAsRead shipped = fileAsRead(FixtureFolder::shippedKnot());
    const FileAsRead generated = fileAsRead(fresh);
    QVERIFY(shipped && generated);
    QCOMPARE(shipped->frames, generated->frames);
    const Lib3dsMaterial* a = shipped->materials;
    const Lib3dsMaterial* b = generated->materials;
    for (; a && b; a = a->next, b = b->next) {
        QCOMPARE(QByteArray(a->name), QByteArray(b->name));
        QCOMPARE(a->shininess, b->shininess);
        QVERIFY(near(Rgba{a->diffuse[0], a->diffuse[1], a->diffuse[2], a->diffuse[3]},
                     Rgba{b->diffuse[0], b->diffuse[1], b->diffuse[2], b->diffuse[3]},
                     colourTolerance));
    }
    // Lists of unequal length leave one pointer set. The meshes are checked the same way below, so
    // an extra material or mesh on either side fails.
    QVERIFY(!a && !b);
    const Lib3dsMesh* m = shipped->meshes;
    const Lib3dsMesh* n = generated->meshes;
    for (; m && n; m = m->next, n = n->next)
        QVERIFY2(sameMesh(m, n), m->name);
    QVERIFY(!m && !n);
    QVERIFY(sameNodes(shipped->nodes, generated->nodes));
}

// The test class is declared in this source file, so its moc output has to be included after it.
// It holds the meta-object through which the generated main finds the test slots.
QTEST_MAIN(TestModelScene)
#include "tst_modelscene.moc"
