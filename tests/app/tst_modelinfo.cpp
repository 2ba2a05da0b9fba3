// What Model Information and --info say of a scene: counts as drawn, maps
// told by the names the file gives, and the box back in the file's axes
// whichever axis the file has up.
#include "modelinfo.h"
#include "scenemotion.h"

#include <QJsonArray>
#include <QTest>

namespace
{

// One primitive spans all the indices, so their number alone decides how many faces, lines or
// points the mesh adds. The vertices all lie at the origin, three floats each: only their number
// matters here.
Scene::Mesh meshOf(Scene::Primitive kind, std::vector<std::uint32_t> indices, std::size_t vertices)
{
    Scene::Mesh mesh;
    mesh.positions.assign(3 * vertices, 0.0f);
    mesh.normals.assign(3 * vertices, 0.0f);
    mesh.indices = std::move(indices);
    // The count is read from mesh.indices because the parameter has already been moved from.
    mesh.primitives.push_back({kind, 0, 0, std::uint32_t(mesh.indices.size())});
    return mesh;
}

// A box seen in the view after the up rotation of up.
Scene::Bounds viewBoxOf(Scene::UpAxis up, const Scene::Vector& min, const Scene::Vector& max)
{
    // The rotation can swap or negate axes, so a turned min need not be the smaller end any more.
    // That is why all eight corners are turned and the box is gathered afresh from them.
    const Scene::Matrix toView = Scene::upRotation(up);
    Scene::Bounds box;
    box.empty = false;
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Bit 0 of corner picks x, bit 1 y and bit 2 z: corner 5 takes max x, min y and max z.
        const Scene::Vector p{corner & 1 ? max[0] : min[0], corner & 2 ? max[1] : min[1],
                              corner & 4 ? max[2] : min[2]};
        const Scene::Vector v = Scene::transformPoint(toView, p);
        for (std::size_t i = 0; i < 3; ++i) {
            // The first corner sets both ends, so whatever the box held before cannot widen it.
            box.min[i] = first ? v[i] : std::min(box.min[i], v[i]);
            box.max[i] = first ? v[i] : std::max(box.max[i], v[i]);
        }
        first = false;
    }
    return box;
}

QJsonArray array(const Scene::Vector& v)
{
    return {double(v[0]), double(v[1]), double(v[2])};
}

} // namespace

class TestModelInfo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs this with the slot of the same name without _data and runs that once for each
    // row, so the two must be renamed together.
    void boxInTheFileAxes_data();
    void boxInTheFileAxes();
    void countsAsDrawn();
    void mapsByTheirToldNames();
};

void TestModelInfo::boxInTheFileAxes_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("negative");
    for (int axis = 0; axis < 3; ++axis)
        for (bool negative : {false, true})
            QTest::addRow("%s%c", negative ? "-" : "+", "xyz"[axis]) << axis << negative;
}

void TestModelInfo::boxInTheFileAxes()
{
    QFETCH(int, axis);
    QFETCH(bool, negative);
    const Scene::UpAxis up{std::uint8_t(axis), negative};
    // Every extent differs, so an axis taken for another shows.
    const Scene::Vector min{-1.0f, 2.0f, -30.0f}, max{4.0f, 7.0f, 5.0f};
    Scene::Data data;
    // The same up goes into the scene and into viewBoxOf; the box comes back in the file's axes
    // only when both agree.
    data.up = up;
    const QJsonObject info =
        toJson(modelInformation("f", "STL", data, viewBoxOf(up, min, max), MapProblems{}));
    const QJsonObject bounds = info["bounds"].toObject();
    QCOMPARE(bounds["min"].toArray(), array(min));
    QCOMPARE(bounds["max"].toArray(), array(max));
}

void TestModelInfo::countsAsDrawn()
{
    Scene::Data data;
    // Six indices make two triangles that share vertices 1 and 2, so four vertices are enough.
    data.meshes.push_back(meshOf(Scene::Primitive::triangles, {0, 1, 2, 2, 1, 3}, 4));
    // Indices are taken in pairs, 0-1 and 1-2: two lines.
    data.meshes.push_back(meshOf(Scene::Primitive::lines, {0, 1, 1, 2}, 3));
    data.meshes.push_back(meshOf(Scene::Primitive::points, {0, 1, 2, 3, 4}, 5));
    data.materials.resize(2);
    data.animations.push_back({"walk", 2.5f, {}});
    data.animations.push_back({"", 0.5f, {}});
    const QJsonObject info = toJson(modelInformation("a.glb", "glTF", data, {}, MapProblems{}));
    QCOMPARE(info["file"].toString(), QStringLiteral("a.glb"));
    QCOMPARE(info["format"].toString(), QStringLiteral("glTF"));
    QCOMPARE(info["meshes"].toInt(), 3);
    QCOMPARE(info["faces"].toInt(), 2);
    QCOMPARE(info["lines"].toInt(), 2);
    QCOMPARE(info["points"].toInt(), 5);
    // Vertices are summed over every kind of primitive: 4 + 3 + 5.
    QCOMPARE(info["vertices"].toInt(), 12);
    QCOMPARE(info["materials"].toInt(), 2);
    const QJsonArray animations = info["animations"].toArray();
    QCOMPARE(animations.size(), 2);
    QCOMPARE(animations[0].toObject()["name"].toString(), QStringLiteral("walk"));
    QCOMPARE(animations[0].toObject()["seconds"].toDouble(), 2.5);
    QCOMPARE(animations[1].toObject()["seconds"].toDouble(), 0.5);
    // No box for a scene that draws nothing where it could be measured.
    QVERIFY(info["bounds"].toObject().isEmpty());
}

void TestModelInfo::mapsByTheirToldNames()
{
    Scene::Data data;
    data.images.push_back({"skin.png", {}});
    data.images.push_back({"", {}});
    Scene::Material wood, skin, unnamed, missing;
    wood.colourMaps = {{"C:\\MAPS\\WOOD.JPG", {1, 1}}};
    // A star and a number point into data.images: *0 is told as skin.png, while *1 has no name
    // there and stays *1.
    skin.colourMaps = {{"*0", {1, 1}}};
    unnamed.colourMaps = {{"*1", {1, 1}}};
    // WOOD.JPG is the first material's map again, there given with its folders; it must be listed
    // once.
    missing.colourMaps = {{"gone.png", {1, 1}}, {"WOOD.JPG", {2, 2}}};
    data.materials = {wood, skin, unnamed, missing};
    MapProblems problems;
    problems.notFound = {"gone.png"};
    const QJsonObject textures =
        toJson(modelInformation("m.3ds", "3DS", data, {}, problems))["textures"].toObject();
    // The order is by character code, not by material: the star comes before capitals, and
    // capitals before small letters.
    QCOMPARE(textures["found"].toArray(),
             (QJsonArray{QStringLiteral("*1"), QStringLiteral("WOOD.JPG"), QStringLiteral("skin.png")}));
    QCOMPARE(textures["missing"].toArray(), QJsonArray{QStringLiteral("gone.png")});
}

QTEST_GUILESS_MAIN(TestModelInfo)
#include "tst_modelinfo.moc"
