// The face list reader on its own, on face list chunks made byte by byte:
// what it takes in, and the bounds it keeps to where the structure check
// before it would let a file through.
#include "facelists.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <lib3ds/chunk.h>
#include <lib3ds/mesh.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

namespace
{

QByteArray word(std::uint16_t value)
{
    return QByteArray(1, char(value & 0xff)) + QByteArray(1, char(value >> 8));
}

QByteArray dword(std::uint32_t value)
{
    return word(std::uint16_t(value & 0xffff)) + word(std::uint16_t(value >> 16));
}

// A chunk whose header declares its size as its body's plus extra.
QByteArray chunk(std::uint16_t id, const QByteArray& body, int extra = 0)
{
    return word(id) + dword(std::uint32_t(6 + body.size() + extra)) + body;
}

// A face list of faces triangles over points 0, 1, 2, followed inside it by
// the chunks given.
QByteArray faceList(std::uint16_t faces, const QByteArray& inside = {},
                    std::uint16_t lastCorner = 2)
{
    QByteArray body = word(faces);
    for (std::uint16_t f = 0; f < faces; ++f)
        body += word(0) + word(1) + word(lastCorner) + word(0);
    return chunk(LIB3DS_FACE_ARRAY, body + inside);
}

QByteArray smoothing(std::uint16_t faces, int extra = 0)
{
    QByteArray body;
    for (std::uint16_t f = 0; f < faces; ++f)
        body += dword(1u << f);
    return chunk(LIB3DS_SMOOTH_GROUP, body, extra);
}

QByteArray materialGroup(const QByteArray& name, std::initializer_list<std::uint16_t> faces)
{
    QByteArray body = name + QByteArray(1, '\0') + word(std::uint16_t(faces.size()));
    for (std::uint16_t face : faces)
        body += word(face);
    return chunk(LIB3DS_MSH_MAT_GROUP, body);
}

// Bytes after the face list that a chunk reaching past it would take in.
const QByteArray nextChunk = chunk(LIB3DS_MESH_MATRIX, QByteArray(48, '\0'));

struct MeshFree {
    void operator()(Lib3dsMesh* mesh) const { lib3ds_mesh_free(mesh); }
};

} // namespace

class TestFaceLists : public QObject
{
    Q_OBJECT

private slots:
    void faceListsRead_data();
    void faceListsRead();
};

void TestFaceLists::faceListsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("read");
    // A face's material by face, for a list read.
    QTest::addColumn<QStringList>("materials");

    QTest::newRow("two faces, their smoothing and a material group")
        << faceList(2, smoothing(2) + materialGroup("Glass", {1})) + nextChunk << true
        << QStringList{"", "Glass"};
    QTest::newRow("material groups naming the first and the last face")
        << faceList(3, materialGroup("A", {0}) + materialGroup("B", {2})) << true
        << QStringList{"A", "", "B"};
    // Zeros where a chunk would follow, as where a group was made longer
    // than it is.
    QTest::newRow("a null chunk after the groups: nothing after it is read")
        << faceList(2, materialGroup("Glass", {1}) + QByteArray(12, '\0') +
                           materialGroup("Other", {0}))
        << true << QStringList{"", "Glass"};
    QTest::newRow("a material group naming the face one past the last")
        << faceList(2, materialGroup("Glass", {2})) + nextChunk << false << QStringList{};
    QTest::newRow("a material group naming face 65535")
        << faceList(2, materialGroup("Glass", {0xffff})) << false << QStringList{};
    QTest::newRow("a smoothing group reaching past its face list into the next chunk")
        << faceList(2, smoothing(2, 4)) + nextChunk << false << QStringList{};
    QTest::newRow("a material group reaching past its face list into the next chunk")
        << faceList(2, materialGroup("Glass", {0}).replace(2, 4, dword(6 + 6 + 4 + 6))) +
               nextChunk
        << false << QStringList{};
    QTest::newRow("a smoothing group of fewer words than faces")
        << faceList(3, smoothing(2)) << false << QStringList{};
    QTest::newRow("a corner past the points") << faceList(1, {}, 3) << false << QStringList{};
    QTest::newRow("no faces") << faceList(0) << false << QStringList{};
    QTest::newRow("a face list longer than the file") << faceList(4).chopped(8) << false
                                                      << QStringList{};
}

// The mesh has three points; a list refused leaves it no faces.
void TestFaceLists::faceListsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, read);
    QFETCH(QStringList, materials);
    std::unique_ptr<Lib3dsMesh, MeshFree> mesh(lib3ds_mesh_new("Mesh"));
    QVERIFY(mesh && lib3ds_mesh_new_point_list(mesh.get(), 3));
    for (int p = 0; p < 3; ++p)
        mesh->pointL[p].pos[p] = 1.0f;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                              std::size_t(file.size()));
    QCOMPARE(readFaceList(*mesh, bytes, 0), read);
    if (!read) {
        QCOMPARE(mesh->faces, Lib3dsDword(0));
        QCOMPARE(mesh->faceL, nullptr);
        return;
    }
    QCOMPARE(int(mesh->faces), materials.size());
    for (int f = 0; f < materials.size(); ++f) {
        QCOMPARE(QString::fromLatin1(mesh->faceL[f].material), materials[f]);
        QCOMPARE(mesh->faceL[f].points[2], Lib3dsWord(2));
        // The normal of the face over points on the three axes.
        QVERIFY(std::fabs(mesh->faceL[f].normal[0]) > 0.5f);
    }
    if (QTest::currentDataTag() == QLatin1String("two faces, their smoothing and a material group"))
        QCOMPARE(mesh->faceL[1].smoothing, Lib3dsDword(2));
}

QTEST_GUILESS_MAIN(TestFaceLists)
#include "tst_facelists.moc"
