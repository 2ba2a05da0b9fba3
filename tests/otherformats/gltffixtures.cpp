/*
 * Builds small glTF 2.0 scenes in memory, as JSON with the buffer embedded in base64 or as a
 * binary GLB container. Each builder first puts its arrays into a Buffer, which gives back an
 * accessor index for each, and then writes those indices into the meshes, skins and animations.
 * The views and accessors are copied into the JSON last, so every array has to be added before
 * that point. An array's place in the buffer follows from the order of adding, and the JSON refers
 * to it by index alone.
 */
#include "gltffixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

// The buffer's bytes, and a view with an accessor for each array added.
struct Buffer {
    // The one block of data that all views point into. Each call of add appends one view and one
    // accessor, so the two arrays have equal length and entry i of one belongs to entry i of the
    // other.
    QByteArray bytes;
    QJsonArray views;
    QJsonArray accessors;

    // Returns the index of the new accessor. The count is in elements and not in numbers: twelve
    // floats as VEC3 have a count of 4. The caller has to make count, type and the number of
    // values agree.
    template <typename T>
    int add(const std::vector<T>& values, int componentType, const char* type, int count,
            int target = 0)
    {
        // glTF wants an accessor's data aligned to the size of its component, and 4 covers the
        // floats, shorts and bytes used here. After three shorts, 6 bytes, the next view starts at
        // 8. The padding belongs to no view.
        while (bytes.size() % 4 != 0)
            bytes.append('\0');
        // The offset is the buffer's size at this moment, so the view has to be made before the
        // values are appended.
        QJsonObject view{{"buffer", 0},
                         {"byteOffset", int(bytes.size())},
                         {"byteLength", int(values.size() * sizeof(T))}};
        // Just vertex and index data have a target. Key times, key values and bind matrices are
        // passed without one, and 0 stands for that.
        if (target != 0)
            view.insert("target", target);
        bytes.append(reinterpret_cast<const char*>(values.data()),
                     qsizetype(values.size() * sizeof(T)));
        views.append(view);
        accessors.append(QJsonObject{{"bufferView", int(views.size() - 1)},
                                     {"componentType", componentType},
                                     {"type", type},
                                     {"count", count}});
        return int(accessors.size() - 1);
    }
};

// glTF's codes for the type of a single component, the same numbers as in OpenGL. They must match
// the element type of the vector given to add, since nothing derives one from the other.
constexpr int floats = 5126;
constexpr int unsignedBytes = 5121;
constexpr int unsignedShorts = 5123;
// The targets of a view: vertex attributes, or the indices that pick vertices.
constexpr int arrayBuffer = 34962;
constexpr int indexBuffer = 34963;

// An animation turning node a quarter round z in a second.
QJsonArray quarterTurn(Buffer& buffer, int node)
{
    // glTF demands min and max on the accessor of an animation's times, so they are added below. A
    // QJsonArray hands out a copy of the object, which is why it is changed and then written back.
    const int times = buffer.add(std::vector<float>{0.0f, 1.0f}, floats, "SCALAR", 2);
    QJsonObject timed = buffer.accessors[times].toObject();
    timed.insert("min", QJsonArray{0.0});
    timed.insert("max", QJsonArray{1.0});
    buffer.accessors[times] = timed;
    // The sine and the cosine of 45°, half of the quarter turn, are both the root of one half,
    // about 0.707.
    const float half = std::sqrt(0.5f);
    // glTF puts the scalar part last: (0, 0, 0, 1) is no turn and (0, 0, 0.707, 0.707) is 90°
    // about z.
    const int turns = buffer.add(std::vector<float>{0, 0, 0, 1, 0, 0, half, half}, floats,
                                 "VEC4", 2);
    // The sampler names no interpolation, which glTF reads as linear. The node is an index into
    // the document's nodes, so the caller's node order has to match it.
    return QJsonArray{QJsonObject{
        {"samplers", QJsonArray{QJsonObject{{"input", times}, {"output", turns}}}},
        {"channels", QJsonArray{QJsonObject{
                         {"sampler", 0},
                         {"target", QJsonObject{{"node", node}, {"path", "rotation"}}}}}}}};
}

// The glTF file of gltf, its buffer embedded as a data URI.
QByteArray gltfDocument(QJsonObject gltf, const Buffer& buffer)
{
    // The object is taken by value, so the caller's stays without these entries. From here on
    // nothing may be added to the buffer, as its arrays are copied now.
    gltf.insert("bufferViews", buffer.views);
    gltf.insert("accessors", buffer.accessors);
    // The byte length is that of the raw bytes. The base64 text is about a third longer.
    gltf.insert("buffers", QJsonArray{QJsonObject{
                               {"byteLength", int(buffer.bytes.size())},
                               {"uri", QString::fromLatin1("data:application/octet-stream;base64," +
                                                           buffer.bytes.toBase64())}}});
    return QJsonDocument(gltf).toJson(QJsonDocument::Compact);
}

} // namespace

// One skinned square drawn as triangles, lines and points from the same four vertices. The number
// of segments sets the length of the line and point index lists, and the vertices stay at four.
QByteArray riggedSquareWithLines(int lineSegments)
{
    Buffer buffer;
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const int position = buffer.add(square, floats, "VEC3", 4, arrayBuffer);
    QJsonObject bounded = buffer.accessors[position].toObject();
    // glTF requires min and max for positions, and a reader may take a mesh's box from them. They
    // have to be kept in step with the corners above.
    bounded.insert("min", QJsonArray{0, 0, 0});
    bounded.insert("max", QJsonArray{1, 1, 0});
    buffer.accessors[position] = bounded;
    // Four joint slots for each of four vertices, all naming joint 0. The weights decide which
    // slots count.
    const int joints = buffer.add(std::vector<std::uint8_t>(16, 0), unsignedBytes, "VEC4", 4,
                                  arrayBuffer);
    // The first slot of each vertex, elements 0, 4, 8 and 12, has the full weight, so the whole
    // square follows the one joint.
    std::vector<float> weights(16, 0.0f);
    for (int v = 0; v < 4; ++v)
        weights[std::size_t(4 * v)] = 1.0f;
    const int weight = buffer.add(weights, floats, "VEC4", 4, arrayBuffer);
    const int triangles = buffer.add(std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3},
                                     unsignedShorts, "SCALAR", 6, indexBuffer);
    std::vector<std::uint16_t> segments;
    // The segments run round the square: 0-1, 1-2, 2-3, 3-0, then again from the start. With 5
    // segments the last one is 0-1 once more. The remainder keeps each index below the vertex
    // count.
    for (int s = 0; s < lineSegments; ++s) {
        segments.push_back(std::uint16_t(s % 4));
        segments.push_back(std::uint16_t((s + 1) % 4));
    }
    const int lines = buffer.add(segments, unsignedShorts, "SCALAR", int(segments.size()),
                                 indexBuffer);
    // One point for each segment, at the corner where it starts.
    std::vector<std::uint16_t> corners;
    for (int s = 0; s < lineSegments; ++s)
        corners.push_back(std::uint16_t(s % 4));
    const int points = buffer.add(corners, unsignedShorts, "SCALAR", int(corners.size()),
                                  indexBuffer);
    // Elements 0, 5, 10 and 15 are the diagonal. The joint stands at the origin when bound, so its
    // inverse bind matrix is the identity.
    std::vector<float> identity(16, 0.0f);
    for (int i = 0; i < 4; ++i)
        identity[std::size_t(5 * i)] = 1.0f;
    const int inverseBind = buffer.add(identity, floats, "MAT4", 1);

    const QJsonObject attributes{{"POSITION", position}, {"JOINTS_0", joints},
                                 {"WEIGHTS_0", weight}};
    // The three primitives share one set of attributes and differ in indices and mode: 4 is
    // triangles, 1 is lines and 0 is points.
    const auto primitive = [&](int indices, int mode) {
        return QJsonObject{{"attributes", attributes}, {"indices", indices}, {"mode", mode}};
    };
    // The animation adds its arrays to the buffer while this object is being made. That is still
    // in time, because the buffer is read by the call that follows. Node 1, the joint, turns and
    // takes the square with it.
    QJsonObject gltf{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", QJsonArray{QJsonObject{{"nodes", QJsonArray{0, 1}}}}},
        {"nodes", QJsonArray{QJsonObject{{"name", "skinned"}, {"mesh", 0}, {"skin", 0}},
                             QJsonObject{{"name", "joint"}}}},
        {"meshes", QJsonArray{QJsonObject{
                       {"primitives", QJsonArray{primitive(triangles, 4), primitive(lines, 1),
                                                 primitive(points, 0)}}}}},
        {"skins", QJsonArray{QJsonObject{{"joints", QJsonArray{1}},
                                         {"inverseBindMatrices", inverseBind}}}},
        {"animations", quarterTurn(buffer, 1)},
    };
    return gltfDocument(gltf, buffer);
}

namespace
{

// GLB words have the low byte first. Shifting gives that order on any machine: 0x46546C67 is
// written as 67 6C 54 46, which reads "glTF".
void appendWord(QByteArray& bytes, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>(word >> (8 * i)));
}

// The GLB container: its header, the JSON chunk padded with spaces and the
// binary chunk padded with zeros.
QByteArray glb(QByteArray json, QByteArray binary)
{
    // Both chunks have to end on a multiple of 4 bytes. Spaces may follow JSON without changing
    // it, which zeros may not. The padding comes first because the lengths below include it.
    while (json.size() % 4 != 0)
        json.append(' ');
    while (binary.size() % 4 != 0)
        binary.append('\0');
    QByteArray file;
    appendWord(file, 0x46546C67); // "glTF"
    appendWord(file, 2);
    // The file's full length: a header of 12 bytes and one of 8 for each chunk. JSON padded to 104
    // bytes and 36 bytes of data make 12 + 8 + 104 + 8 + 36 = 168.
    appendWord(file, std::uint32_t(12 + 8 + json.size() + 8 + binary.size()));
    appendWord(file, std::uint32_t(json.size()));
    appendWord(file, 0x4E4F534A); // "JSON"
    file.append(json);
    appendWord(file, std::uint32_t(binary.size()));
    appendWord(file, 0x004E4942); // "BIN\0"
    file.append(binary);
    return file;
}

} // namespace

// Makes a flat grid of the given number of triangles, each with its own three vertices and no
// index list, and shows that one mesh by many nodes. The size of the data depends on the faces,
// while each node adds just a small JSON object.
QByteArray gridShownByNodes(int faces, int nodes)
{
    // Two faces fill a cell, and adding 1 after cutting off the fraction makes the side squared
    // exceed the cells needed. For 100 faces, 50 cells, the side is 8 and 64 cells fit. With no
    // faces it is 1, so the divisions below are never by 0.
    const int side = int(std::sqrt(faces / 2.0)) + 1;
    std::vector<float> positions;
    positions.reserve(std::size_t(faces) * 9);
    for (int f = 0; f < faces; ++f) {
        // Even faces are the lower right half of their cell and odd ones the upper left. With a
        // side of 3, face 5 is the odd half of cell 2, in column 2 of row 0.
        const int cell = f / 2;
        const float x = float(cell % side) / float(side), y = float(cell / side) / float(side);
        const float step = 1.0f / float(side);
        // Both halves run counter-clockwise seen from +z, which agrees with the normals of (0, 0,
        // 1) given below.
        const float corners[2][9] = {{x, y, 0, x + step, y, 0, x + step, y + step, 0},
                                     {x, y, 0, x + step, y + step, 0, x, y + step, 0}};
        positions.insert(positions.end(), corners[f % 2], corners[f % 2] + 9);
    }
    std::vector<float> normals;
    normals.reserve(positions.size());
    for (int v = 0; v < 3 * faces; ++v)
        normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    Buffer buffer;
    const int vertices = 3 * faces;
    const int position = buffer.add(positions, floats, "VEC3", vertices, arrayBuffer);
    QJsonObject bounded = buffer.accessors[position].toObject();
    bounded.insert("min", QJsonArray{0, 0, 0});
    bounded.insert("max", QJsonArray{1, 1, 0});
    buffer.accessors[position] = bounded;
    const int normal = buffer.add(normals, floats, "VEC3", vertices, arrayBuffer);
    QJsonArray shown, placed;
    for (int n = 0; n < nodes; ++n) {
        shown.append(n);
        // All nodes name mesh 0. The grid is at most 1 wide, so steps of 1.25 keep a gap of 0.25
        // between neighbours.
        placed.append(QJsonObject{{"mesh", 0}, {"translation", QJsonArray{1.25 * n, 0, 0}}});
    }
    // The buffer has no URI: in a GLB the first buffer then means the binary chunk. Its byte
    // length is without the chunk's padding, which glTF allows to be up to 3 bytes longer.
    const QJsonObject gltf{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", QJsonArray{QJsonObject{{"nodes", shown}}}},
        {"nodes", placed},
        {"meshes", QJsonArray{QJsonObject{
                       {"primitives", QJsonArray{QJsonObject{
                                          {"attributes", QJsonObject{{"POSITION", position},
                                                                     {"NORMAL", normal}}}}}}}}},
        {"bufferViews", buffer.views},
        {"accessors", buffer.accessors},
        {"buffers", QJsonArray{QJsonObject{{"byteLength", int(buffer.bytes.size())}}}}};
    return glb(QJsonDocument(gltf).toJson(QJsonDocument::Compact), buffer.bytes);
}

// One triangle without indices or a mode, so glTF takes its vertices in order and as triangles.
QByteArray colouredTriangle()
{
    Buffer buffer;
    const int position = buffer.add(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}, floats,
                                    "VEC3", 3, arrayBuffer);
    QJsonObject bounded = buffer.accessors[position].toObject();
    bounded.insert("min", QJsonArray{0, 0, 0});
    bounded.insert("max", QJsonArray{1, 1, 0});
    buffer.accessors[position] = bounded;
    const int normal = buffer.add(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, floats, "VEC3",
                                  3, arrayBuffer);
    // Red, green and blue with full alpha, one colour for each vertex, so that a reader's order of
    // both vertices and channels can be told from the result.
    const int colour = buffer.add(std::vector<float>{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}, floats,
                                  "VEC4", 3, arrayBuffer);
    const QJsonObject attributes{{"POSITION", position}, {"NORMAL", normal}, {"COLOR_0", colour}};
    const QJsonObject gltf{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", QJsonArray{QJsonObject{{"nodes", QJsonArray{0}}}}},
        {"nodes", QJsonArray{QJsonObject{{"name", "triangle"}, {"mesh", 0}}}},
        {"meshes", QJsonArray{QJsonObject{
                       {"primitives", QJsonArray{QJsonObject{{"attributes", attributes}}}}}}},
    };
    return gltfDocument(gltf, buffer);
}

// A strip of two unit squares side by side, bound to two joints in a chain. The second joint
// turns, so the vertices bend away according to their share in it.
QByteArray twoJointStrip()
{
    Buffer buffer;
    std::vector<float> points;
    // The lower row comes first, then the upper, each from x = 0 to 2. So vertex v has x = v % 3,
    // and vertex 4 is at (1, 1).
    for (float y : {0.0f, 1.0f})
        for (float x : {0.0f, 1.0f, 2.0f})
            points.insert(points.end(), {x, y, 0.0f});
    const int position = buffer.add(points, floats, "VEC3", 6, arrayBuffer);
    QJsonObject bounded = buffer.accessors[position].toObject();
    bounded.insert("min", QJsonArray{0, 0, 0});
    bounded.insert("max", QJsonArray{2, 1, 0});
    buffer.accessors[position] = bounded;
    std::vector<float> normals;
    for (int v = 0; v < 6; ++v)
        normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    const int normal = buffer.add(normals, floats, "VEC3", 6, arrayBuffer);
    std::vector<std::uint8_t> jointsOf;
    std::vector<float> weightsOf;
    for (int v = 0; v < 6; ++v) {
        // Each vertex names joint 0 in its first slot and joint 1 in its second. The last two
        // slots have weight 0, so the joint they name does not count.
        jointsOf.insert(jointsOf.end(), {0, 1, 0, 0});
        // The second joint's share depends on x alone, and the first joint gets the rest, so the
        // two add up to 1.
        const float onSecond = twoJointWeight(float(v % 3));
        weightsOf.insert(weightsOf.end(), {1.0f - onSecond, onSecond, 0.0f, 0.0f});
    }
    const int joints = buffer.add(jointsOf, unsignedBytes, "VEC4", 6, arrayBuffer);
    const int weights = buffer.add(weightsOf, floats, "VEC4", 6, arrayBuffer);
    // Two triangles for each square: 0, 1, 4, 3 on the left and 1, 2, 5, 4 on the right. The
    // squares share vertices 1 and 4, so the strip stays joined when it bends.
    const int triangles = buffer.add(std::vector<std::uint16_t>{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4},
                                     unsignedShorts, "SCALAR", 12, indexBuffer);
    // The first joint at the origin, the second at x = 1: mesh space to
    // each joint's at binding.
    const int inverseBind = buffer.add(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                                          1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
                                       floats, "MAT4", 2);
    const QJsonObject attributes{{"POSITION", position}, {"NORMAL", normal}, {"JOINTS_0", joints},
                                 {"WEIGHTS_0", weights}};
    // The scene lists nodes 0 and 1 as its roots, and node 2 is reached as a child of node 1. Its
    // translation of 1 matches the -1 in its inverse bind matrix, so the strip has its stored
    // shape before it turns.
    const QJsonObject gltf{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", QJsonArray{QJsonObject{{"nodes", QJsonArray{0, 1}}}}},
        {"nodes", QJsonArray{QJsonObject{{"name", "strip"}, {"mesh", 0}, {"skin", 0}},
                             QJsonObject{{"name", "first"}, {"children", QJsonArray{2}}},
                             QJsonObject{{"name", "second"}, {"translation", QJsonArray{1, 0, 0}}}}},
        {"meshes", QJsonArray{QJsonObject{
                       {"primitives", QJsonArray{QJsonObject{{"attributes", attributes},
                                                             {"indices", triangles}}}}}}},
        {"skins", QJsonArray{QJsonObject{{"joints", QJsonArray{1, 2}},
                                         {"inverseBindMatrices", inverseBind}}}},
        {"animations", quarterTurn(buffer, 2)},
    };
    return gltfDocument(gltf, buffer);
}

// Both animations move the same node, along different axes. A reader that mixed them or chose the
// wrong one would put the triangle somewhere else.
QByteArray triangleOfTwoAnimations()
{
    Buffer buffer;
    const int corners = buffer.add(
        std::vector<float>{-0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, floats, "VEC3",
        3, arrayBuffer);
    QJsonObject cornerAccessor = buffer.accessors[corners].toObject();
    cornerAccessor.insert("min", QJsonArray{-0.5, 0.0, 0.0});
    cornerAccessor.insert("max", QJsonArray{0.5, 1.0, 0.0});
    buffer.accessors[corners] = cornerAccessor;
    // The key times are stored once and used by both animations, so each of them adds just its own
    // positions.
    const int times = buffer.add(std::vector<float>{0.0f, 1.0f}, floats, "SCALAR", 2);
    QJsonObject timed = buffer.accessors[times].toObject();
    timed.insert("min", QJsonArray{0.0});
    timed.insert("max", QJsonArray{1.0});
    buffer.accessors[times] = timed;
    // Adds two positions, one for each key time, and returns a whole animation. It changes the
    // buffer, so it has to run before the document is put together.
    const auto moving = [&](const char* name, std::vector<float> along) {
        const int moves = buffer.add(along, floats, "VEC3", 2);
        return QJsonObject{
            {"name", name},
            {"samplers", QJsonArray{QJsonObject{{"input", times}, {"output", moves}}}},
            {"channels", QJsonArray{QJsonObject{
                             {"sampler", 0},
                             {"target", QJsonObject{{"node", 0}, {"path", "translation"}}}}}}};
    };
    // At one second the first has moved the node to (0, 2, 0) and the second to (2, 0, 0). They
    // are listed in this order, and a reader choosing by index relies on it.
    const QJsonArray animations{moving("Up", {0, 0, 0, 0, 2, 0}), moving("Aside", {0, 0, 0, 2, 0, 0})};
    const QJsonObject gltf{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", QJsonArray{QJsonObject{{"nodes", QJsonArray{0}}}}},
        {"nodes", QJsonArray{QJsonObject{{"mesh", 0}}}},
        {"meshes", QJsonArray{QJsonObject{
                       {"primitives", QJsonArray{QJsonObject{
                                          {"attributes", QJsonObject{{"POSITION", corners}}}}}}}}},
        {"animations", animations}};
    return gltfDocument(gltf, buffer);
}
