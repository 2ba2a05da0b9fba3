// The reader's own parts, in the test's process: its file access (which
// paths it opens, and how it reads a file whose head it replaced), the
// sharing of a glTF's images between textures, the sizes image headers
// say, and its work on the library's meshes (vertices shared and given to
// corners, bones' weights following; empty meshes and triangles of no area
// left out; points given to a cloud).
#include "folderiosystem.h"
#include "gltfimages.h"
#include "imageheader.h"
#include "meshrepair.h"
#include "vertexsharing.h"

#include "testfolder.h"

#include <assimp/IOStream.hpp>
#include <assimp/scene.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace
{

std::string resolved(const QString& path)
{
    char buffer[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), buffer) ? std::string(buffer)
                                                                   : std::string();
}

QByteArray readAll(Assimp::IOStream& stream)
{
    QByteArray bytes(qsizetype(stream.FileSize()), '\0');
    bytes.resize(qsizetype(stream.Read(bytes.data(), 1, std::size_t(bytes.size()))));
    return bytes;
}

struct StreamCloser {
    FolderIOSystem* files;
    void operator()(Assimp::IOStream* stream) const { files->Close(stream); }
};
using Stream = std::unique_ptr<Assimp::IOStream, StreamCloser>;

std::vector<std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A mesh of triangles as the library holds one: positions, and normals
// where given, one a vertex; corners three a face.
std::unique_ptr<aiMesh> meshOf(const std::vector<aiVector3D>& positions,
                               const std::vector<unsigned>& corners,
                               const std::vector<aiVector3D>& normals = {})
{
    auto mesh = std::make_unique<aiMesh>();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = unsigned(positions.size());
    mesh->mVertices = new aiVector3D[positions.size()];
    std::copy(positions.begin(), positions.end(), mesh->mVertices);
    if (!normals.empty()) {
        mesh->mNormals = new aiVector3D[normals.size()];
        std::copy(normals.begin(), normals.end(), mesh->mNormals);
    }
    mesh->mNumFaces = unsigned(corners.size() / 3);
    mesh->mFaces = corners.empty() ? nullptr : new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        mesh->mFaces[f].mIndices = new unsigned[3];
        std::copy_n(corners.begin() + 3 * f, 3, mesh->mFaces[f].mIndices);
    }
    return mesh;
}

// One bone weighing weights[v] on each vertex v that has one (>= 0).
void addBone(aiMesh& mesh, const std::vector<float>& weights)
{
    auto* bone = new aiBone;
    bone->mName.Set("joint");
    std::vector<aiVertexWeight> on;
    for (unsigned v = 0; v < weights.size(); ++v)
        if (weights[v] >= 0)
            on.emplace_back(v, weights[v]);
    bone->mNumWeights = unsigned(on.size());
    bone->mWeights = new aiVertexWeight[on.size()];
    std::copy(on.begin(), on.end(), bone->mWeights);
    mesh.mNumBones = 1;
    mesh.mBones = new aiBone*[1]{bone};
}

// The weight of mesh's one bone on vertex v, or -1.
float weightOn(const aiMesh& mesh, unsigned v)
{
    float found = -1;
    for (unsigned w = 0; w < mesh.mBones[0]->mNumWeights; ++w)
        if (mesh.mBones[0]->mWeights[w].mVertexId == v) {
            if (found >= 0)
                return -2; // twice
            found = mesh.mBones[0]->mWeights[w].mWeight;
        }
    return found;
}

unsigned corner(const aiMesh& mesh, unsigned face, unsigned i)
{
    return mesh.mFaces[face].mIndices[i];
}

} // namespace

class TestReaderParts : public QObject
{
    Q_OBJECT

private slots:
    void folderAccess_data();
    void folderAccess();
    void replacedHeadRead();
    void sharedImageSources_data();
    void sharedImageSources();
    void glbHeadKeepsItsChunks();
    void decodedImageBytes_data();
    void decodedImageBytes();
    void verticesSharedWithTheirWeights();
    void cornersGivenVerticesWithTheirWeights();
    void emptyMeshesLeftOut();
    void trianglesOfNoAreaLeftOut();
    void cloudGivenPoints();
};

void TestReaderParts::folderAccess_data()
{
    QTest::addColumn<QString>("path"); // ROOT/ is the folder above the model's
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a file beside the model") << "in.bin"
                                             << "rb" << true;
    QTest::newRow("in a folder below") << "sub/deep.bin"
                                       << "rb" << true;
    QTest::newRow("by its absolute path") << "ROOT/model/in.bin"
                                          << "rb" << true;
    QTest::newRow("down and up again") << "sub/../in.bin"
                                       << "rb" << true;
    QTest::newRow("a link to a file inside") << "link-in.bin"
                                             << "rb" << true;
    QTest::newRow("up out of the folder") << "../out.bin"
                                          << "rb" << false;
    QTest::newRow("down and further up") << "sub/../../out.bin"
                                         << "rb" << false;
    QTest::newRow("an absolute path outside") << "ROOT/out.bin"
                                              << "rb" << false;
    QTest::newRow("a folder beside with the same start") << "ROOT/model2/near.bin"
                                                         << "rb" << false;
    QTest::newRow("a link leading out") << "link-out.bin"
                                        << "rb" << false;
    QTest::newRow("a link to a folder outside") << "link-dir/out.bin"
                                                << "rb" << false;
    QTest::newRow("a FIFO") << "fifo.bin"
                            << "rb" << false;
    QTest::newRow("a folder") << "sub"
                              << "rb" << false;
    QTest::newRow("a device") << "/dev/zero"
                              << "rb" << false;
    QTest::newRow("missing") << "none.bin"
                             << "rb" << false;
    QTest::newRow("empty") << ""
                           << "rb" << false;
    QTest::newRow("for writing") << "in.bin"
                                 << "wb" << false;
    QTest::newRow("for appending") << "in.bin"
                                   << "ab" << false;
    QTest::newRow("for reading and writing") << "in.bin"
                                             << "r+b" << false;
}

// Only regular files at or below the folder are opened, and only for
// reading; Exists agrees with Open.
void TestReaderParts::folderAccess()
{
    QFETCH(QString, path);
    QFETCH(QString, mode);
    QFETCH(bool, opened);
    TestFolder root;
    QVERIFY(root.isReady());
    QVERIFY(QDir(root.path()).mkpath("model/sub") && QDir(root.path()).mkpath("model2"));
    QVERIFY(root.write("model/in.bin", "inside"));
    QVERIFY(root.write("model/sub/deep.bin", "deeper"));
    QVERIFY(root.write("out.bin", "outside"));
    QVERIFY(root.write("model2/near.bin", "near"));
    QVERIFY(QFile::link("in.bin", root.filePath("model/link-in.bin")));
    QVERIFY(QFile::link(root.filePath("out.bin"), root.filePath("model/link-out.bin")));
    QVERIFY(QFile::link(root.path(), root.filePath("model/link-dir")));
    QCOMPARE(::mkfifo(QFile::encodeName(root.filePath("model/fifo.bin")).constData(), 0600), 0);

    const std::string folder = resolved(root.filePath("model"));
    path.replace("ROOT", QString::fromStdString(resolved(root.path())));
    const QByteArray asked = QFile::encodeName(path);
    FolderIOSystem files(folder);
    const Stream stream(files.Open(asked.constData(), mode.toLatin1().constData()),
                        StreamCloser{&files});
    QCOMPARE(bool(stream), opened);
    if (mode == "rb")
        QCOMPARE(files.Exists(asked.constData()), opened);
    if (stream) {
        const QByteArray bytes = readAll(*stream);
        QVERIFY2(bytes == "inside" || bytes == "deeper", bytes.constData());
        QCOMPARE(stream->Write("x", 1, 1), std::size_t(0));
    }
    QCOMPARE(QFile(root.filePath("model/in.bin")).size(), qint64(6));
}

// A file whose head is replaced reads as the head, then the file's bytes
// from where the head ends, at every place a seek puts it; whole elements
// only.
void TestReaderParts::replacedHeadRead()
{
    TestFolder dir;
    QVERIFY(dir.write("m.glb", "0123456789"));
    const std::string folder = resolved(dir.path());
    FolderIOSystem files(folder);
    files.replaceHead(folder + "/m.glb", ModelHead{"ABC", 5});
    const Stream stream(files.Open((folder + "/m.glb").c_str()), StreamCloser{&files});
    QVERIFY(stream);
    QCOMPARE(stream->FileSize(), std::size_t(8));
    QCOMPARE(readAll(*stream), QByteArray("ABC56789"));
    QCOMPARE(stream->Tell(), std::size_t(8));

    char four[4] = {};
    QCOMPARE(stream->Seek(2, aiOrigin_SET), aiReturn_SUCCESS);
    QCOMPARE(stream->Read(four, 2, 2), std::size_t(2));
    QCOMPARE(QByteArray(four, 4), QByteArray("C567"));
    // Three bytes left: one whole element of two.
    QCOMPARE(stream->Seek(std::size_t(-3), aiOrigin_END), aiReturn_SUCCESS);
    QCOMPARE(stream->Read(four, 2, 2), std::size_t(1));
    QCOMPARE(stream->Tell(), std::size_t(7));
    QCOMPARE(stream->Seek(9, aiOrigin_SET), aiReturn_FAILURE);

    // Another file of the folder is read as it stands.
    QVERIFY(dir.write("other.bin", "plain"));
    const Stream other(files.Open((folder + "/other.bin").c_str()), StreamCloser{&files});
    QVERIFY(other);
    QCOMPARE(readAll(*other), QByteArray("plain"));
}

void TestReaderParts::sharedImageSources_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("shared"); // empty: left as it is
    const QByteArray views =
        R"("bufferViews":[{"buffer":0,"byteLength":10},{"buffer":0,"byteOffset":0,"byteLength":10},)"
        R"({"buffer":0,"byteOffset":10,"byteLength":10}])";
    QTest::newRow("one buffer view, three images")
        << QByteArray(R"({"images":[{"bufferView":0},{"bufferView":0},{"bufferView":0}],)" + views +
                      R"(,"textures":[{"source":0},{"source":1},{"source":2}]})")
        << QByteArray(R"({"images":[{"bufferView":0},{"bufferView":0},{"bufferView":0}],)" + views +
                      R"(,"textures":[{"source":0},{"source":0},{"source":0}]})");
    QTest::newRow("two views of the same bytes, one of others")
        << QByteArray(
               R"({"textures":[{"sampler":0,"source":2},{"source":1}],"images":[{"bufferView":2},{"bufferView":0},{"bufferView":1}],)" +
               views + "}")
        << QByteArray(
               R"({"textures":[{"sampler":0,"source":1},{"source":1}],"images":[{"bufferView":2},{"bufferView":0},{"bufferView":1}],)" +
               views + "}");
    QTest::newRow("alike, the named one chosen")
        << QByteArray(
               R"({"images":[{"bufferView":0,"name":""},{"bufferView":0,"name":"b.png"},{"bufferView":0,"name":"c.png"}],)" +
               views + R"(,"textures":[{"source":0},{"source":2}]})")
        << QByteArray(
               R"({"images":[{"bufferView":0,"name":""},{"bufferView":0,"name":"b.png"},{"bufferView":0,"name":"c.png"}],)" +
               views + R"(,"textures":[{"source":1},{"source":1}]})");
    QTest::newRow("the same URI")
        << QByteArray(
               R"({"images":[{"uri":"a.png"},{"uri":"b.png"},{"uri":"a.png"}],"textures":[{"source":2} , {"source": 1}]})")
        << QByteArray(
               R"({"images":[{"uri":"a.png"},{"uri":"b.png"},{"uri":"a.png"}],"textures":[{"source":0} , {"source": 1}]})");
    QTest::newRow("strings holding brackets and escaped quotes")
        << QByteArray(
               R"({"asset":{"x":"}]\"{["},"images":[{"name":"[\"}","bufferView":0},{"bufferView":0}],)" +
               views + R"(,"textures":[{"extensions":{"a":{"source":5}},"source":1}]})")
        << QByteArray(
               R"({"asset":{"x":"}]\"{["},"images":[{"name":"[\"}","bufferView":0},{"bufferView":0}],)" +
               views + R"(,"textures":[{"extensions":{"a":{"source":5}},"source":0}]})");
    QTest::newRow("every image its own")
        << QByteArray(R"({"images":[{"bufferView":0},{"bufferView":2}],)" + views +
                      R"(,"textures":[{"source":0},{"source":1}]})")
        << QByteArray();
    QTest::newRow("a source past the images")
        << QByteArray(R"({"images":[{"bufferView":0}],)" + views + R"(,"textures":[{"source":7}]})")
        << QByteArray();
    QTest::newRow("an image naming no view that exists")
        << QByteArray(R"({"images":[{"bufferView":9},{"bufferView":9}],)" + views +
                      R"(,"textures":[{"source":1}]})")
        << QByteArray();
    QTest::newRow("not JSON")
        << QByteArray(R"({"images":[{"bufferView":0},{"bufferView":0}],"textures":[{"source":1})")
        << QByteArray();
    QTest::newRow("an unterminated string")
        << QByteArray(R"({"images":[{"uri":"a)") << QByteArray();
    QTest::newRow("deeply nested")
        << QByteArray(R"({"extras":)" + QByteArray(100000, '[') + "}") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestReaderParts::sharedImageSources()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, shared);
    const std::optional<std::string> rewritten = withSharedImageSources(json.toStdString());
    QCOMPARE(rewritten.has_value(), !shared.isEmpty());
    if (rewritten)
        QCOMPARE(QByteArray::fromStdString(*rewritten), shared);
}

// A GLB's new head: its header and JSON chunk's lengths follow the JSON,
// padded to four bytes, and it stands for the bytes up to the binary chunk.
void TestReaderParts::glbHeadKeepsItsChunks()
{
    const QByteArray json =
        R"({"images":[{"bufferView":0},{"bufferView":0}],"bufferViews":[{"buffer":0,"byteLength":4}],"textures":[{"source":1}]})";
    const auto le = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (8 * i));
        return bytes;
    };
    const QByteArray binary = le(4) + QByteArray("BIN\0", 4) + "PIXL";
    const QByteArray file = "glTF" + le(2) + le(quint32(20 + json.size() + binary.size())) +
                            le(quint32(json.size())) + "JSON" + json + binary;
    const auto bytesAt = [&file](std::size_t offset, std::size_t size) {
        return file.mid(qsizetype(offset), qsizetype(size)).toStdString();
    };
    const std::optional<GltfJson> gltf = gltfJsonOf(std::size_t(file.size()), true, bytesAt);
    QVERIFY(gltf);
    QCOMPARE(QByteArray::fromStdString(gltf->text), json);
    const std::optional<ModelHead> head = sharedImagesHead(*gltf);
    QVERIFY(head);
    QCOMPARE(head->from, std::size_t(20 + json.size()));
    const QByteArray newJson = QByteArray(json).replace(R"({"source":1})", R"({"source":0})") +
                               QByteArray((4 - json.size() % 4) % 4, ' ');
    const QByteArray expected = "glTF" + le(2) + le(quint32(20 + newJson.size() + binary.size())) +
                                le(quint32(newJson.size())) + "JSON" + newJson;
    QCOMPARE(QByteArray::fromStdString(head->head), expected);
    // A JSON chunk said to be longer than the file: left to the library.
    QVERIFY(!gltfJsonOf(40, true, bytesAt));
}

void TestReaderParts::decodedImageBytes_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("bytes"); // -1: not told
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    QTest::newRow("PNG 300x200") << png + QByteArray("\0\0\x01\x2c\0\0\0\xc8", 8)
                                 << qint64(300 * 200 * 4);
    QTest::newRow("PNG 65536x65536")
        << png + QByteArray("\0\x01\0\0\0\x01\0\0", 8) << qint64(65536) * 65536 * 4;
    QTest::newRow("PNG cut short") << png + QByteArray("\0\0\x01", 3) << qint64(-1);
    // A JPEG's first segment (APP0, 16 bytes) is stepped over to its frame.
    const QByteArray app0 =
        QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    QTest::newRow("baseline JPEG 640x480")
        << app0 + QByteArray("\xff\xc0\0\x11\x08\x01\xe0\x02\x80", 9) << qint64(640 * 480 * 4);
    QTest::newRow("progressive JPEG 16x8")
        << app0 + QByteArray("\xff\xc2\0\x11\x08\0\x08\0\x10", 9) << qint64(16 * 8 * 4);
    QTest::newRow("JPEG with its Huffman table first")
        << app0 + QByteArray("\xff\xc4\0\x04\0\0", 6) +
               QByteArray("\xff\xc0\0\x11\x08\0\x02\0\x03", 9)
        << qint64(3 * 2 * 4);
    QTest::newRow("JPEG without a frame") << app0 << qint64(-1);
    QTest::newRow("GIF 10x20") << QByteArray("GIF89a\x0a\0\x14\0", 10) << qint64(10 * 20 * 4);
    QTest::newRow("BMP drawn top down")
        << QByteArray("BM", 2) + QByteArray(16, '\0') + QByteArray("\x04\0\0\0\xfe\xff\xff\xff", 8)
        << qint64(4 * 2 * 4);
    QTest::newRow("TGA: not told") << QByteArray(18, '\0') << qint64(-1);
    QTest::newRow("nothing") << QByteArray() << qint64(-1);
}

void TestReaderParts::decodedImageBytes()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, bytes);
    const std::vector<std::uint8_t> data = bytesOf(header);
    const std::optional<std::size_t> told = ::decodedImageBytes(data.data(), data.size());
    QCOMPARE(told ? qint64(*told) : qint64(-1), bytes);
}

// A square of two triangles, a vertex a corner: the corners at one point
// become one vertex where all they hold agrees (normals to within 1e-5),
// and stay apart where a normal or the weight of a bone differs.
void TestReaderParts::verticesSharedWithTheirWeights()
{
    const aiVector3D up(0, 0, 1);
    const aiVector3D nearlyUp(0, 1e-6f, 1);
    const aiVector3D leaning(0, 0.1f, 0.995f);
    // Corners 0 and 3 agree; 2 and 4 differ by a hair of their normals;
    // 1 and 5 lie at one point, leaning apart.
    auto mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
                       {0, 1, 2, 3, 4, 5}, {up, up, up, up, nearlyUp, leaning});
    addBone(*mesh, {0.5f, 0.25f, 1.0f, 0.5f, 1.0f, 0.25f});
    shareIdenticalVertices(*mesh);
    QCOMPARE(mesh->mNumVertices, 4u);
    const unsigned expected[6] = {0, 1, 2, 0, 2, 3};
    for (unsigned c = 0; c < 6; ++c)
        QCOMPARE(corner(*mesh, c / 3, c % 3), expected[c]);
    QCOMPARE(mesh->mVertices[3], aiVector3D(1, 0, 0));
    QCOMPARE(mesh->mNormals[3], leaning);
    QCOMPARE(mesh->mBones[0]->mNumWeights, 4u);
    const float weights[4] = {0.5f, 0.25f, 1.0f, 0.25f};
    for (unsigned v = 0; v < 4; ++v)
        QCOMPARE(weightOn(*mesh, v), weights[v]);

    // The same point weighed differently by a bone is two vertices.
    auto weighed = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                          {0, 1, 2, 3, 4, 5});
    addBone(*weighed, {0.5f, -1, -1, 0.75f, -1, -1});
    shareIdenticalVertices(*weighed);
    QCOMPARE(weighed->mNumVertices, 5u);
    QCOMPARE(weightOn(*weighed, corner(*weighed, 0, 0)), 0.5f);
    QCOMPARE(weightOn(*weighed, corner(*weighed, 1, 0)), 0.75f);
    QCOMPARE(weighed->mBones[0]->mNumWeights, 2u);
}

// A shared square given a vertex a corner, numbered face after face: each
// corner keeps its point and the weight its vertex had.
void TestReaderParts::cornersGivenVerticesWithTheirWeights()
{
    const std::vector<aiVector3D> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    auto mesh = meshOf(square, {0, 1, 2, 0, 2, 3});
    addBone(*mesh, {0.125f, 0.25f, -1, 1.0f});
    giveEachCornerItsVertex(*mesh);
    QCOMPARE(mesh->mNumVertices, 6u);
    const unsigned was[6] = {0, 1, 2, 0, 2, 3};
    const float weights[4] = {0.125f, 0.25f, -1, 1.0f};
    for (unsigned c = 0; c < 6; ++c) {
        QCOMPARE(corner(*mesh, c / 3, c % 3), c);
        QCOMPARE(mesh->mVertices[c], square[was[c]]);
        QCOMPARE(weightOn(*mesh, c), weights[was[c]]);
    }
    QCOMPARE(mesh->mBones[0]->mNumWeights, 4u);
    // Shared again, it is the square it was.
    shareIdenticalVertices(*mesh);
    QCOMPARE(mesh->mNumVertices, 4u);
    QCOMPARE(mesh->mBones[0]->mNumWeights, 3u);
}

// A mesh of no faces (an STL's empty solid, or a mesh whose triangles all
// covered nothing) among full ones: the nodes that showed the meshes after
// it show them under their new numbers, and a node that showed it alone
// shows nothing.
void TestReaderParts::emptyMeshesLeftOut()
{
    aiScene scene;
    scene.mNumMeshes = 3;
    scene.mMeshes = new aiMesh*[3];
    scene.mMeshes[0] = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}).release();
    scene.mMeshes[1] = meshOf({{0, 0, 0}}, {}).release(); // a vertex, no face
    scene.mMeshes[2] = meshOf({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {0, 1, 2}).release();
    scene.mRootNode = new aiNode("root");
    scene.mRootNode->mNumMeshes = 3;
    scene.mRootNode->mMeshes = new unsigned[3]{2, 1, 0};
    auto* child = new aiNode("child");
    child->mNumMeshes = 1;
    child->mMeshes = new unsigned[1]{1};
    scene.mRootNode->addChildren(1, &child);
    dropEmptyMeshes(scene);
    QCOMPARE(scene.mNumMeshes, 2u);
    QCOMPARE(scene.mMeshes[1]->mVertices[0], aiVector3D(0, 0, 1));
    QCOMPARE(scene.mRootNode->mNumMeshes, 2u);
    QCOMPARE(scene.mRootNode->mMeshes[0], 1u);
    QCOMPARE(scene.mRootNode->mMeshes[1], 0u);
    QCOMPARE(child->mNumMeshes, 0u);
}

void TestReaderParts::trianglesOfNoAreaLeftOut()
{
    // The second has two corners at one point, though not one vertex.
    auto mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                       {0, 1, 2, 0, 1, 3, 2, 3, 0});
    dropDegenerateTriangles(*mesh);
    QCOMPARE(mesh->mNumFaces, 2u);
    QCOMPARE(corner(*mesh, 0, 2), 2u);
    QCOMPARE(corner(*mesh, 1, 0), 2u);
    QCOMPARE(corner(*mesh, 1, 1), 3u);
}

void TestReaderParts::cloudGivenPoints()
{
    auto cloud = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    givePointFaces(*cloud);
    QCOMPARE(cloud->mNumFaces, 3u);
    QCOMPARE(cloud->mPrimitiveTypes, unsigned(aiPrimitiveType_POINT));
    for (unsigned v = 0; v < 3; ++v) {
        QCOMPARE(cloud->mFaces[v].mNumIndices, 1u);
        QCOMPARE(cloud->mFaces[v].mIndices[0], v);
    }
}

QTEST_MAIN(TestReaderParts)
#include "tst_readerparts.moc"
