// Buffer objects and queries are GL 1.5, declared by glext.h.
#define GL_GLEXT_PROTOTYPES
#include "ciglwidget.h"
#include "facebyfacedraw.h"
#include "fixturefolder.h"
#include "glcontext.h"
#include "keptpictures.h"
#include "mesharrays.h"
#include "modelimagereader.h"
#include "modelbounds.h"
#include "modelfixtures.h"
#include "modelfixtures_builder.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewinfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

// One corner as GL receives it: position, normal, texture coordinate (0, 0
// when the mesh has none), bit for bit.
using Corner = std::array<float, 8>;

struct Triangle {
    std::string material; // its name; none for the default look
    std::array<Corner, 3> corners;
    auto operator<=>(const Triangle&) const = default;
};

struct MeshTriangles {
    std::vector<Triangle> opaque;  // sorted: their order within a look is free
    std::vector<Triangle> blended; // in drawing order
};

// What the face-by-face path sent: each drawable face with lib3ds's normals.
MeshTriangles facesAsSent(Lib3dsFile* scene, const Lib3dsMesh& mesh)
{
    MeshTriangles sent;
    std::vector<Lib3dsFace> faces = FaceByFaceDraw::drawableFaces(mesh);
    const std::vector<Lib3dsVector> normals = FaceByFaceDraw::libraryNormals(mesh, faces);
    const bool textured = mesh.texels == mesh.points && mesh.texelL != nullptr;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Lib3dsFace& face = faces[f];
        Triangle triangle{{}, {}};
        const Lib3dsMaterial* material =
            face.material[0] != '\0' ? lib3ds_file_material_by_name(scene, face.material) : nullptr;
        if (material)
            triangle.material = material->name;
        for (int i = 0; i < 3; ++i) {
            Corner& corner = triangle.corners[i];
            std::copy_n(mesh.pointL[face.points[i]].pos, 3, corner.begin());
            std::copy_n(normals[3 * f + i], 3, corner.begin() + 3);
            if (textured)
                std::copy_n(mesh.texelL[face.points[i]], 2, corner.begin() + 6);
        }
        const bool blended = material && material->transparency > 0.0f;
        (blended ? sent.blended : sent.opaque).push_back(triangle);
    }
    std::sort(sent.opaque.begin(), sent.opaque.end());
    return sent;
}

// The same read out of the player's mesh, checking on the way that its
// primitive sets tile the indices, triangles all, opaque ones first, one
// per look.
MeshTriangles trianglesOf(const Scene::Data& scene, const Scene::Mesh& mesh, QString& fault)
{
    MeshTriangles found;
    std::uint32_t next = 0;
    bool blendedSeen = false;
    std::vector<std::uint32_t> opaqueLooks;
    const bool textured = mesh.textured();
    if (mesh.normals.size() != mesh.positions.size() ||
        (textured && mesh.texels.size() != 2 * mesh.vertexCount()))
        fault = "attributes of unlike lengths";
    for (const Scene::PrimitiveSet& set : mesh.primitives) {
        if (set.firstIndex != next || set.indexCount % 3 != 0 || set.indexCount == 0 ||
            set.kind != Scene::Primitive::triangles)
            fault = QString("set at index %1 does not follow on").arg(set.firstIndex);
        next = set.firstIndex + set.indexCount;
        const Scene::Material* material =
            set.material < scene.materials.size() ? &scene.materials[set.material] : nullptr;
        const bool blended = material && material->blended();
        if (blended) {
            blendedSeen = true;
        } else {
            if (blendedSeen)
                fault = "an opaque set after a see-through one";
            if (std::find(opaqueLooks.begin(), opaqueLooks.end(), set.material) != opaqueLooks.end())
                fault = "two opaque sets of one look";
            opaqueLooks.push_back(set.material);
        }
        for (std::uint32_t i = set.firstIndex; i < next && i + 2 < mesh.indices.size(); i += 3) {
            Triangle triangle{material ? material->name : std::string(), {}};
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t vertex = mesh.indices[i + c];
                if (vertex >= mesh.vertexCount()) {
                    fault = QString("index %1 past the vertices").arg(vertex);
                    return found;
                }
                Corner& corner = triangle.corners[c];
                std::copy_n(&mesh.positions[3 * vertex], 3, corner.begin());
                std::copy_n(&mesh.normals[3 * vertex], 3, corner.begin() + 3);
                if (textured)
                    std::copy_n(&mesh.texels[2 * vertex], 2, corner.begin() + 6);
            }
            (blended ? found.blended : found.opaque).push_back(triangle);
        }
    }
    if (next != mesh.indices.size())
        fault = "the sets do not cover every index";
    std::sort(found.opaque.begin(), found.opaque.end());
    return found;
}

// Every 3DS file the tests have: those made elsewhere, the shipped knot and
// the player's fixtures.
QStringList modelFiles(const FixtureFolder& fixtures)
{
    QStringList files;
    for (const QFileInfo& file :
         QDir(outsideModelsDir()).entryInfoList({"*.3ds", "*.3DS"}, QDir::Files, QDir::Name))
        files << file.absoluteFilePath();
    files << FixtureFolder::shippedKnot();
    for (const std::string& name : ModelFixtures::fixtureNames())
        files << fixtures.path(name);
    return files;
}

std::size_t facesInFile(const Lib3dsFile* scene)
{
    std::size_t faces = 0;
    for (const Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
        faces += mesh->faces;
    return faces;
}

// The model fitted into the target's view, tilted so that its top and a
// side show, lit from the viewer's side (the target's nearest depth is at
// z = -1) and, more dimly, from behind, so that faces turned away show
// their colours too.
void fitIntoView(const ModelScene& model, int frame)
{
    const ModelBounds bounds = sceneBounds(model, frame);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat towardsViewer[4] = {0.3f, 0.4f, -1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    const GLfloat fromBehind[4] = {-0.3f, -0.4f, 1.0f, 0.0f};
    const GLfloat dim[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glEnable(GL_LIGHT1);
    glLightfv(GL_LIGHT1, GL_POSITION, fromBehind);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, dim);
    glRotatef(-55.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    if (bounds.empty)
        return;
    float longest = 1e-6f;
    for (int i = 0; i < 3; ++i)
        longest = std::max(longest, bounds.max[i] - bounds.min[i]);
    const float scale = 1.0f / longest;
    glScalef(scale, scale, scale);
    const std::array<float, 3> centre = bounds.centre();
    glTranslatef(-centre[0], -centre[1], -centre[2]);
}

template <typename Draw> QImage pictureOf(const ModelScene& model, int frame, Draw draw)
{
    OffscreenTarget target(qRgb(30, 30, 30));
    fitIntoView(model, frame);
    draw();
    return target.picture();
}

FileAsRead readAsItStands(const QString& file)
{
    return fileAsRead(QFile::encodeName(file).toStdString());
}

// Three meshes of two materials: two named alike, whose faces the player
// leaves to lib3ds, and one of its own name, whose faces it reads itself.
Lib3dsFile* sharedNamesModel()
{
    SceneBuilder scene;
    scene.addMaterial("Warm", {0.9f, 0.3f, 0.2f}, {1.0f, 1.0f, 1.0f}, 0.3f);
    scene.addMaterial("Cool", {0.2f, 0.4f, 0.9f}, {1.0f, 1.0f, 1.0f}, 0.6f);
    const std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0.7f}};
    const std::vector<BuilderFace> faces{{{0, 1, 4}, "Warm", 1}, {{1, 2, 4}, "Cool", 1},
                                         {{2, 3, 4}, "Warm", 2}, {{3, 0, 4}, "", 0}};
    std::vector<Vec3> shifted = square;
    for (Vec3& point : shifted)
        point[0] += 2.0f;
    std::vector<Vec3> raised = square;
    for (Vec3& point : raised)
        point[2] += 3.0f;
    scene.addMesh("Twin", square, faces);
    scene.addMesh("Twin", shifted, {faces[1], faces[2], faces[3]});
    scene.addMesh("Single", raised, faces);
    return scene.finish();
}

// Four colours, one a quarter: a texture coordinate of its own shows as
// one of them, one sliding across a face as all four.
QImage quadrantsImage()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, y < 32 ? (x < 32 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                        : (x < 32 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return image;
}

// The pixels of a picture that are plainly green: the large model's green
// tori, which nothing else in the view is.
int greenPixels(const QImage& picture)
{
    return countPixels(picture, [](QRgb pixel) {
        return qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40;
    });
}

} // namespace

class TestModelArrays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arraysHoldWhatWasSentFaceByFace_data();
    void arraysHoldWhatWasSentFaceByFace();
    void cornersShareVerticesWithinASmoothingGroup();
    void arraysDrawThePictureFaceByFaceDid_data();
    void arraysDrawThePictureFaceByFaceDid();
    void millionFacesOpenAndDrawInAWindow();

private:
    std::unique_ptr<FixtureFolder> fixtures;
    std::unique_ptr<TestFolder> largeFolder;
    QString largeModel; // 2 x 64,082 faces
    QString sharedNames;
    QString mappedThenPlain; // with its map beside it
};

void TestModelArrays::initTestCase()
{
    fixtures = std::make_unique<FixtureFolder>();
    QVERIFY(fixtures->isValid());
    largeFolder = std::make_unique<TestFolder>();
    largeModel = largeFolder->path() + "/large.3ds";
    Lib3dsFile* made = ModelFixtures::largeModel(2);
    QVERIFY(ModelFixtures::save(made, QFile::encodeName(largeModel).toStdString()));
    lib3ds_file_free(made);
    sharedNames = largeFolder->path() + "/sharednames.3ds";
    made = sharedNamesModel();
    QVERIFY(ModelFixtures::save(made, QFile::encodeName(sharedNames).toStdString()));
    lib3ds_file_free(made);
    mappedThenPlain = largeFolder->path() + "/mappedthenplain.3ds";
    made = ModelFixtures::mappedThenPlain();
    QVERIFY(ModelFixtures::save(made, QFile::encodeName(mappedThenPlain).toStdString()));
    lib3ds_file_free(made);
    QVERIFY(quadrantsImage().save(largeFolder->filePath(ModelFixtures::quadrantMapFile), "PNG"));
}

void TestModelArrays::arraysHoldWhatWasSentFaceByFace_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : modelFiles(*fixtures))
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    QTest::newRow("two tori of 64,082 faces") << largeModel;
    QTest::newRow("two meshes of one name") << sharedNames;
}

// Every face the face-by-face path drew is a triangle of the arrays, in
// the same look, with the same positions, texture coordinates and normals
// bit for bit; the see-through ones in the same order.
void TestModelArrays::arraysHoldWhatWasSentFaceByFace()
{
    QFETCH(QString, file);
    ModelScene model;
    QVERIFY(model.load(QFile::encodeName(file).constData()));
    const FileAsRead asRead = readAsItStands(file);
    QVERIFY(asRead);
    const Scene::Data& scene = model.data();
    std::size_t meshes = 0;
    for (const Lib3dsMesh* read = asRead->meshes; read; read = read->next, ++meshes) {
        QVERIFY(meshes < scene.meshes.size());
        const Scene::Mesh& mesh = scene.meshes[meshes];
        QCOMPARE(QString::fromStdString(mesh.name), QString::fromLatin1(read->name));
        const char* name = read->name;
        QString fault;
        const MeshTriangles found = trianglesOf(scene, mesh, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(QString(name) + ": " + fault));
        // Materials are compared by their names: a face names the first
        // material of its name.
        const MeshTriangles sent = facesAsSent(asRead.get(), *read);
        QCOMPARE(found.opaque.size(), sent.opaque.size());
        QCOMPARE(found.blended.size(), sent.blended.size());
        const auto opaqueMismatch =
            std::mismatch(found.opaque.begin(), found.opaque.end(), sent.opaque.begin());
        QVERIFY2(opaqueMismatch.first == found.opaque.end(),
                 qPrintable(QString("%1: opaque face %2 differs")
                                .arg(name)
                                .arg(opaqueMismatch.first - found.opaque.begin())));
        QVERIFY2(found.blended == sent.blended, name);
    }
    QCOMPARE(meshes, scene.meshes.size());
    QVERIFY(meshes > 0);
}

// The vertices are shared where lib3ds's smoothing gives one normal: a
// closed torus of one smoothing group has one vertex per point.
void TestModelArrays::cornersShareVerticesWithinASmoothingGroup()
{
    ModelScene model;
    QVERIFY(model.load(QFile::encodeName(largeModel).constData()));
    const FileAsRead asRead = readAsItStands(largeModel);
    QVERIFY(asRead && asRead->meshes && !model.data().meshes.empty());
    const Scene::Mesh& mesh = model.data().meshes.front();
    QCOMPARE(mesh.faceCount(), std::size_t(ModelFixtures::largeMeshFaces));
    QCOMPARE(mesh.vertexCount(), std::size_t(asRead->meshes->points));
    QVERIFY(mesh.textured());
    // Two looks, striped along the torus: two sets.
    QCOMPARE(mesh.primitives.size(), std::size_t(2));
}

void TestModelArrays::arraysDrawThePictureFaceByFaceDid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frame");
    for (const QString& file : modelFiles(*fixtures)) {
        ModelScene probe;
        if (!probe.load(QFile::encodeName(file).constData()))
            continue;
        const QString name = QFileInfo(file).fileName();
        QTest::newRow(qPrintable(name + ", frame 0")) << file << 0;
        if (probe.frameCount() > 2)
            QTest::newRow(qPrintable(name + ", a middle frame"))
                << file << probe.frameCount() / 2;
    }
    QTest::newRow("two tori of 64,082 faces") << largeModel << 0;
    QTest::newRow("a mapped mesh, then a plain one whose material names its map")
        << mappedThenPlain << 0;
}

// The same picture, but where the two ways round off differently: at most
// 0.1 % of the pixels more than 2 apart in a channel.
void TestModelArrays::arraysDrawThePictureFaceByFaceDid()
{
    QFETCH(QString, file);
    QFETCH(int, frame);
    TestGLContext context;
    QVERIFY(context.isValid());
    ModelScene model;
    QVERIFY(loadModel(model, QFile::encodeName(file).constData()));
    const FileAsRead asRead = readAsItStands(file);
    QVERIFY(asRead);
    FaceByFaceDraw faceByFace(*asRead, QFileInfo(file).absolutePath().toStdString(),
                              readModelImage);

    // The box of what is drawn, from the points the arrays were made of,
    // is the box of the faces as read; both pictures are fitted by it.
    const ModelBounds loaded = sceneBounds(model, frame);
    const ModelBounds read = faceByFace.boundsAt(frame);
    QVERIFY(loaded.empty == read.empty && loaded.min == read.min && loaded.max == read.max);
    const QImage arrays = pictureOf(model, frame, [&] { model.drawFrame(frame); });
    const QImage expected = pictureOf(model, frame, [&] { faceByFace.drawFrame(frame); });
    // GL held the only copy of the arrays: they are read back as its
    // buffers go, and drawn again the same.
    model.deleteGlObjects();
    QCOMPARE(pictureOf(model, frame, [&] { model.drawFrame(frame); }), arrays);
    model.deleteGlObjects();
    const QString name = "arrays-" + QFileInfo(file).completeBaseName() + "-" +
                         QString::number(frame);
    const PictureComparison comparison(arrays, expected, name, 2);
    const int allowed = arrays.width() * arrays.height() / 1000;
    QVERIFY2(comparison.differing() <= allowed, comparison.message());
    // A model that shows: the comparison is of something.
    const int background = countPixels(expected, [](QRgb p) { return p == qRgb(30, 30, 30); });
    QVERIFY2(background < expected.width() * expected.height(), qPrintable(name));
}

// The viewer's window opens the 1,025,312-face model as its start-up model,
// shows it, and one frame of it hands GL every face of the file.
void TestModelArrays::millionFacesOpenAndDrawInAWindow()
{
    TestFolder folder;
    const QString path = folder.path() + "/million.3ds";
    Lib3dsFile* made = ModelFixtures::largeModel(ModelFixtures::largeMeshCount);
    QVERIFY(ModelFixtures::save(made, QFile::encodeName(path).toStdString()));
    const std::size_t fileFaces = facesInFile(made);
    lib3ds_file_free(made);
    QCOMPARE(fileFaces, std::size_t(1025312));

    ViewInFolder<CIGLWidget> fixture({true, path, {}}, QSize(640, 480));
    QVERIFY(fixture.shown);
    QTRY_VERIFY_WITH_TIMEOUT(modelScene().facesInBuffers() > 0, 60000);
    QCOMPARE(modelScene().facesInBuffers(), fileFaces);
    // The faces are held once, by GL: lib3ds's lists went as the arrays
    // were made, and the arrays as GL took them, but for the points.
    const std::vector<Scene::Mesh>& meshes = modelScene().data().meshes;
    QCOMPARE(meshes.size(), std::size_t(ModelFixtures::largeMeshCount));
    for (std::size_t m = 0; m < meshes.size(); ++m)
        QVERIFY2(meshes[m].indices.empty() && meshes[m].normals.empty() &&
                     meshes[m].texels.empty() && modelScene().buffersOf(m),
                 meshes[m].name.c_str());
    QTRY_VERIFY_WITH_TIMEOUT(greenPixels(fixture.view->grabFramebuffer()) > 50, 60000);
    const KeptPicture shown = keepImage(fixture.view->grabFramebuffer(), "million-faces-window.png");

    fixture.view->makeCurrent();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    modelScene().drawFrame(0);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint drawn = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &drawn);
    glDeleteQueries(1, &query);
    fixture.view->doneCurrent();
    QCOMPARE(std::size_t(drawn), fileFaces);
}

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    TestModelArrays test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modelarrays.moc"
