#include "mesharrays.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/vector.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Coordinates beyond this are no model's: products with the view's and the
// nodes' matrices would overflow a float, and the faces would cover the
// view with garbage.
constexpr float maxCoordinate = 1e18f;

// lib3ds averages the face normals met at a corner's point in a fixed array
// of this many, without a bound check; faces at a point shared by more are
// shaded flat, as they always were. It also bounds the work a point costs.
constexpr std::size_t smoothedFacesPerPoint = 128;

constexpr std::uint32_t noVertex = std::numeric_limits<std::uint32_t>::max();

struct Look {
    const Lib3dsMaterial* material;
    bool blended;
};

// The looks of a mesh's faces as small numbers, in order of first use. A
// mesh names its materials in long runs, so a face mostly repeats the name
// before it and costs one comparison.
class LookSlots
{
public:
    explicit LookSlots(Lib3dsFile* scene) : scene(scene) {}

    std::uint32_t of(const char* name)
    {
        if (lastName && std::strcmp(name, lastName) == 0)
            return lastSlot;
        const Lib3dsMaterial* material =
            name[0] != '\0' && scene ? lib3ds_file_material_by_name(scene, name) : nullptr;
        const auto found = std::find_if(looks.begin(), looks.end(), [&](const Look& look) {
            return look.material == material;
        });
        lastSlot = static_cast<std::uint32_t>(found - looks.begin());
        if (found == looks.end())
            looks.push_back({material, material && material->transparency > 0.0f});
        lastName = name;
        return lastSlot;
    }

    const std::vector<Look>& all() const noexcept { return looks; }

private:
    Lib3dsFile* scene;
    std::vector<Look> looks;
    const char* lastName = nullptr;
    std::uint32_t lastSlot = 0;
};

// What every later step needs of a face that is drawn, packed: the
// library's face records are mostly the material's name, and every pass
// over them would read it again.
struct DrawnFace {
    Lib3dsWord points[3];
    std::uint32_t slot; // its look
    Lib3dsDword smoothing; // as shaded
    Lib3dsVector normal;   // lib3ds's
    // The cross product of its edges in double precision, the side it
    // faces as its corners wind; its length 0 where that says nothing.
    double facing[3];
    double facingLength;
};

// The side a face faces, from its corners' positions.
void setFacing(const Lib3dsMesh& mesh, DrawnFace& face)
{
    const float* a = mesh.pointL[face.points[0]].pos;
    const float* b = mesh.pointL[face.points[1]].pos;
    const float* c = mesh.pointL[face.points[2]].pos;
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    face.facing[0] = u[1] * v[2] - u[2] * v[1];
    face.facing[1] = u[2] * v[0] - u[0] * v[2];
    face.facing[2] = u[0] * v[1] - u[1] * v[0];
    const double length = std::sqrt(face.facing[0] * face.facing[0] +
                                    face.facing[1] * face.facing[1] +
                                    face.facing[2] * face.facing[2]);
    face.facingLength = length > 0.0 && std::isfinite(length) ? length : 0.0;
}

std::vector<DrawnFace> drawnFaces(const Lib3dsMesh& mesh, LookSlots& looks)
{
    const std::vector<std::uint8_t> usable = usablePoints(mesh);
    std::vector<DrawnFace> faces;
    faces.reserve(mesh.faces);
    std::vector<std::uint32_t> smoothedUses(mesh.points, 0);
    for (Lib3dsDword f = 0; f < mesh.faces; ++f) {
        const Lib3dsFace& face = mesh.faceL[f];
        if (!drawableFace(face, mesh, usable))
            continue;
        faces.push_back({{face.points[0], face.points[1], face.points[2]},
                         looks.of(face.material),
                         face.smoothing,
                         {face.normal[0], face.normal[1], face.normal[2]},
                         {},
                         0.0});
        setFacing(mesh, faces.back());
        if (face.smoothing != 0)
            for (Lib3dsWord point : face.points)
                ++smoothedUses[point];
    }
    for (DrawnFace& face : faces)
        for (Lib3dsWord point : face.points)
            if (smoothedUses[point] > smoothedFacesPerPoint)
                face.smoothing = 0;
    return faces;
}

// The smoothed faces at each point, in face order: the faces of point p
// are faces[first[p]] to faces[first[p + 1] - 1].
struct PointFaces {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> faces;
};

PointFaces smoothedFacesAtPoints(Lib3dsDword points, const std::vector<DrawnFace>& faces)
{
    PointFaces at;
    at.first.assign(std::size_t(points) + 1, 0);
    for (const DrawnFace& face : faces)
        if (face.smoothing != 0)
            for (Lib3dsWord point : face.points)
                ++at.first[point + 1];
    for (Lib3dsDword p = 0; p < points; ++p)
        at.first[p + 1] += at.first[p];
    at.faces.resize(at.first[points]);
    std::vector<std::uint32_t> next(at.first.begin(), at.first.end() - 1);
    for (std::uint32_t f = 0; f < faces.size(); ++f)
        if (faces[f].smoothing != 0)
            for (Lib3dsWord point : faces[f].points)
                at.faces[next[point]++] = f;
    return at;
}

// lib3ds's smoothing, in its arithmetic: the normals of the faces at the
// point that share a smoothing group with the corner's face, each
// direction once, summed latest face first and normalised.
void smoothedNormal(const std::vector<DrawnFace>& faces, const PointFaces& at,
                    const DrawnFace& face, Lib3dsWord point, Lib3dsVector normal)
{
    if (face.smoothing == 0) {
        lib3ds_vector_copy(normal, const_cast<Lib3dsFloat*>(face.normal));
        lib3ds_vector_normalize(normal);
        return;
    }
    const Lib3dsFloat* added[smoothedFacesPerPoint];
    std::size_t addedCount = 0;
    lib3ds_vector_zero(normal);
    const auto dot = [](const Lib3dsFloat* a, const Lib3dsFloat* b) -> Lib3dsFloat {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    for (std::uint32_t i = at.first[point + 1]; i-- > at.first[point];) {
        const DrawnFace& other = faces[at.faces[i]];
        const bool seen = std::any_of(added, added + addedCount, [&](const Lib3dsFloat* direction) {
            return std::fabs(dot(direction, other.normal) - 1.0) < 1e-5;
        });
        if (seen || (face.smoothing & other.smoothing) == 0)
            continue;
        for (int k = 0; k < 3; ++k)
            normal[k] = normal[k] + other.normal[k];
        added[addedCount++] = other.normal;
    }
    lib3ds_vector_normalize(normal);
}

// lib3ds averages the normals of the faces of a smoothing group met at a
// point, whichever way each is wound: where neighbours are wound against
// each other the average can point behind the face, which then goes dark
// from the side it faces. Such a corner takes the face's own normal, and
// so does one of no length. Whether the corner's normal was replaced.
bool agreeWithFace(const DrawnFace& face, Lib3dsVector corner)
{
    if (face.facingLength == 0.0)
        return false;
    const double along =
        corner[0] * face.facing[0] + corner[1] * face.facing[1] + corner[2] * face.facing[2];
    if (along > 0.0)
        return false;
    for (int k = 0; k < 3; ++k)
        corner[k] = static_cast<float>(face.facing[k] / face.facingLength);
    return true;
}

// Hands out vertex numbers and their normals. The corners of a point's
// faces of one smoothing group, the first group met there, share one
// vertex, which is every corner of a point in the common case of one
// group; a corner of another group, of a flat face, or whose face turns
// from the shared normal, has a vertex of its own.
class CornerVertices
{
public:
    CornerVertices(Lib3dsDword points, const std::vector<DrawnFace>& faces, const PointFaces& at)
        : faces(faces), at(at), ofPoint(points, noVertex), groupOf(points, 0),
          sharedNormal(points)
    {
    }

    struct Numbered {
        std::uint32_t vertex;
        bool made; // a new vertex, whose normal is in normal
    };

    Numbered number(const DrawnFace& face, Lib3dsWord point, Lib3dsVector normal)
    {
        if (face.smoothing != 0) {
            if (groupOf[point] == 0) {
                groupOf[point] = face.smoothing;
                smoothedNormal(faces, at, face, point, sharedNormal[point]);
            }
            if (groupOf[point] == face.smoothing) {
                lib3ds_vector_copy(normal, sharedNormal[point]);
                if (!agreeWithFace(face, normal)) {
                    if (ofPoint[point] != noVertex)
                        return {ofPoint[point], false};
                    ofPoint[point] = made;
                    return {made++, true};
                }
                return {made++, true};
            }
        }
        smoothedNormal(faces, at, face, point, normal);
        agreeWithFace(face, normal);
        return {made++, true};
    }

private:
    const std::vector<DrawnFace>& faces;
    const PointFaces& at;
    std::vector<std::uint32_t> ofPoint;
    std::vector<Lib3dsDword> groupOf;
    std::vector<Lib3dsVector> sharedNormal;
    std::uint32_t made = 0;
};

// Where each face's three indices go: the opaque faces of each look
// together, looks in order of first use, then the see-through faces in face
// order. Fills the groups and returns each face's first index.
std::vector<std::uint32_t> placeFaces(const std::vector<DrawnFace>& faces,
                                      const std::vector<Look>& looks,
                                      std::vector<FaceGroup>& groups)
{
    std::vector<std::uint32_t> opaqueCount(looks.size(), 0);
    for (const DrawnFace& face : faces)
        if (!looks[face.slot].blended)
            ++opaqueCount[face.slot];
    std::vector<std::uint32_t> cursor(looks.size(), 0);
    std::uint32_t next = 0;
    for (std::size_t s = 0; s < looks.size(); ++s) {
        if (opaqueCount[s] == 0)
            continue;
        cursor[s] = next;
        groups.push_back({looks[s].material, false, next, 3 * opaqueCount[s]});
        next += 3 * opaqueCount[s];
    }
    std::vector<std::uint32_t> firstIndex(faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Look& look = looks[faces[f].slot];
        if (!look.blended) {
            firstIndex[f] = cursor[faces[f].slot];
            cursor[faces[f].slot] += 3;
            continue;
        }
        if (groups.empty() || !groups.back().blended || groups.back().material != look.material)
            groups.push_back({look.material, true, next, 0});
        groups.back().indexCount += 3;
        firstIndex[f] = next;
        next += 3;
    }
    return firstIndex;
}

} // namespace

bool usableCoordinate(float value) noexcept
{
    return std::isfinite(value) && std::fabs(value) <= maxCoordinate;
}

bool usableMatrix(const Lib3dsMatrix matrix) noexcept
{
    return std::all_of(&matrix[0][0], &matrix[0][0] + 16, usableCoordinate);
}

bool usableVector(const Lib3dsVector vector) noexcept
{
    return std::all_of(vector, vector + 3, usableCoordinate);
}

std::vector<std::uint8_t> usablePoints(const Lib3dsMesh& mesh)
{
    std::vector<std::uint8_t> usable(mesh.points);
    for (Lib3dsDword p = 0; p < mesh.points; ++p)
        usable[p] = usableVector(mesh.pointL[p].pos) ? 1 : 0;
    return usable;
}

std::vector<bool> drawnPoints(const Lib3dsMesh& mesh)
{
    const std::vector<std::uint8_t> usable = usablePoints(mesh);
    std::vector<bool> drawn(mesh.points, false);
    for (Lib3dsDword f = 0; f < mesh.faces; ++f)
        if (drawableFace(mesh.faceL[f], mesh, usable))
            for (Lib3dsWord point : mesh.faceL[f].points)
                drawn[point] = true;
    return drawn;
}

bool drawableFace(const Lib3dsFace& face, const Lib3dsMesh& mesh,
                  const std::vector<std::uint8_t>& usable) noexcept
{
    return std::all_of(face.points, face.points + 3, [&](Lib3dsWord point) {
        return point < mesh.points && usable[point] != 0;
    });
}

MeshArrays buildMeshArrays(Lib3dsFile* scene, const Lib3dsMesh& mesh)
{
    MeshArrays arrays;
    if (!mesh.faceL || !mesh.pointL)
        return arrays;
    arrays.textured = mesh.texels == mesh.points && mesh.texelL != nullptr;
    LookSlots looks(scene);
    const std::vector<DrawnFace> faces = drawnFaces(mesh, looks);
    if (faces.empty())
        return arrays;
    const PointFaces at = smoothedFacesAtPoints(mesh.points, faces);
    const std::vector<std::uint32_t> firstIndex = placeFaces(faces, looks.all(), arrays.groups);

    // Vertices are numbered in the order they are made, so each new one
    // goes at the end. A mesh mostly has one vertex a point, which the
    // first reservation holds.
    const std::size_t stride = arrays.floatsPerVertex();
    arrays.vertices.reserve(std::size_t(mesh.points) * stride);
    arrays.indices.resize(3 * faces.size());
    CornerVertices numbers(mesh.points, faces, at);
    Lib3dsVector normal;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const DrawnFace& face = faces[f];
        for (int corner = 0; corner < 3; ++corner) {
            const Lib3dsWord point = face.points[corner];
            const auto [vertex, made] = numbers.number(face, point, normal);
            arrays.indices[firstIndex[f] + corner] = vertex;
            if (!made)
                continue;
            const float* position = mesh.pointL[point].pos;
            arrays.vertices.insert(arrays.vertices.end(), position, position + 3);
            arrays.vertices.insert(arrays.vertices.end(), normal, normal + 3);
            if (arrays.textured)
                arrays.vertices.insert(arrays.vertices.end(), mesh.texelL[point],
                                       mesh.texelL[point] + 2);
        }
    }
    // Flat faces and corners of other groups outgrow it: held at their
    // size, not at what the growing left room for.
    if (arrays.vertices.capacity() > arrays.vertices.size() + arrays.vertices.size() / 4)
        arrays.vertices.shrink_to_fit();
    return arrays;
}
