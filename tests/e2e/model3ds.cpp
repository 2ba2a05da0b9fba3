/*
 * Builds a 3DS file from the inside out: each function returns finished bytes, and its caller
 * wraps them in a parent chunk, so true lengths follow from the body size. A fault changes one
 * number or one claimed length on the way and leaves the other chunks as they are. The mesh and
 * the keyframer node are joined by the name "tri", the mesh and its material by "red".
 */
#include "model3ds.h"

#include <QtEndian>

#include <cstring>

namespace
{

enum ChunkId : quint16 {
    Main = 0x4D4D,
    Version = 0x0002,
    Editor = 0x3D3D,
    MeshVersion = 0x3D3E,
    Colour24 = 0x0011,
    Material = 0xAFFF,
    MaterialName = 0xA000,
    MaterialDiffuse = 0xA020,
    NamedObject = 0x4000,
    TriangleMesh = 0x4100,
    PointArray = 0x4110,
    FaceArray = 0x4120,
    MaterialGroup = 0x4130,
    MeshMatrix = 0x4160,
    Keyframer = 0xB000,
    KeyframerHeader = 0xB00A,
    ObjectNode = 0xB002,
    NodeId = 0xB030,
    NodeHeader = 0xB010,
    Pivot = 0xB013,
    PositionTrack = 0xB020,
    RotationTrack = 0xB021,
    ScaleTrack = 0xB022,
};

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Copies the bit pattern, so the float gets the same byte order as the integers.
QByteArray f32(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return u32(bits);
}

QByteArray text(const char* value)
{
    return QByteArray(value) + '\0';
}

// A chunk: id, length of the whole chunk including its 6-byte header, body.
QByteArray lyingChunk(quint16 id, const QByteArray& body, quint32 claimedLength)
{
    return u16(id) + u32(claimedLength) + body;
}

// The honest length: a 4-byte body such as u32(3) gives 10.
QByteArray chunk(quint16 id, const QByteArray& body)
{
    return lyingChunk(id, body, static_cast<quint32>(6 + body.size()));
}

QByteArray vector(float x, float y, float z)
{
    return f32(x) + f32(y) + f32(z);
}

QByteArray material()
{
    return chunk(Material,
                 chunk(MaterialName, text("red")) +
                     chunk(MaterialDiffuse, chunk(Colour24, QByteArray("\xff\x20\x20", 3))));
}

// Three points round the origin, 30 file units across: about 2 scene
// units at the viewer's model scale, inside the ring's hole.
QByteArray mesh(ModelFault fault)
{
    // Only the count changes; three points are written either way.
    const quint16 pointCount = fault == ModelFault::PointCountPastChunk ? 5000 : 3;
    const QByteArray points = chunk(PointArray, u16(pointCount) + vector(-15, -10, 0) +
                                                    vector(15, -10, 0) + vector(0, 15, 0));
    // Valid corners are 0 to 2 and the only valid face is 0, so both fault values lie far outside.
    const quint16 lastCorner = fault == ModelFault::FaceIndexPastPoints ? 40000 : 2;
    const quint16 groupFace = fault == ModelFault::MaterialFacePastFaces ? 30000 : 0;
    const QByteArray group = chunk(MaterialGroup, text("red") + u16(1) + u16(groupFace));
    const QByteArray faces =
        chunk(FaceArray, u16(1) + u16(0) + u16(1) + u16(lastCorner) + u16(0) + group);
    QByteArray matrix;
    for (const QByteArray& row :
         {vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1), vector(0, 0, 0)})
        matrix += row;
    QByteArray body = points + faces + chunk(MeshMatrix, matrix);
    // Put first, so a reader meets it before the points; stepping on by its stated length would
    // not move at all.
    if (fault == ModelFault::ZeroLengthChunk)
        body = lyingChunk(MeshMatrix, matrix, 0) + body;
    return chunk(NamedObject, text("tri") + chunk(TriangleMesh, body));
}

// A track of keys at frames 0 and 30, each with no spline parameters.
QByteArray track(quint16 id, const QByteArray& first, const QByteArray& last)
{
    return chunk(id, u16(0) + u32(0) + u32(0) + u32(2) + u32(0) + u16(0) + first + u32(30) +
                         u16(0) + last);
}

QByteArray keyframer(ModelFault fault)
{
    // The node's id is 0, so parent 0 points back at itself; 0xFFFF means no parent.
    const quint16 parent = fault == ModelFault::NodeIsOwnParent ? 0 : 0xFFFF;
    const QByteArray node = chunk(
        ObjectNode, chunk(NodeId, u16(0)) +
                        chunk(NodeHeader, text("tri") + u16(0) + u16(0) + u16(parent)) +
                        chunk(Pivot, vector(0, 0, 0)) +
                        track(PositionTrack, vector(-10, 0, 0), vector(10, 0, 0)) +
                        track(RotationTrack, f32(0) + vector(0, 0, 1), f32(0) + vector(0, 0, 1)) +
                        track(ScaleTrack, vector(1, 1, 1), vector(1, 1, 1)));
    return chunk(Keyframer, chunk(KeyframerHeader, u16(5) + text("tri") + u32(30)) + node);
}

} // namespace

QByteArray triangleModel(ModelFault fault)
{
    QByteArray editor = chunk(MeshVersion, u32(3)) + material() + mesh(fault);
    // The editor's length counts the 10 bytes really added, while the chunk claims 1 MiB. It comes
    // last, so everything before it stays readable.
    if (fault == ModelFault::ChunkPastParent)
        editor += lyingChunk(MeshVersion, u32(3), 0x00100000);
    const QByteArray body = chunk(Version, u32(3)) + chunk(Editor, editor) + keyframer(fault);
    // Just below the signed 32-bit limit, so the claim stays positive in an int.
    if (fault == ModelFault::MainChunkPastFile)
        return lyingChunk(Main, body, 0x7fffff00);
    return chunk(Main, body);
}

// The whole file is 453 bytes, so 226 remain: the editor chunk is complete and the cut falls
// inside KeyframerHeader, while the main chunk still claims 453.
QByteArray truncatedModel()
{
    const QByteArray whole = triangleModel();
    return whole.left(whole.size() / 2);
}
