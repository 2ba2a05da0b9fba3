#include "modelscene.h"

#include "chunkcheck.h"
#include "memoryio.h"

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// A file descriptor closed with its owner.
class FileHandle
{
public:
    explicit FileHandle(int fd) noexcept : fd(fd) {}
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const noexcept { return fd; }

private:
    int fd;
};

bool readAt(int fd, std::uint8_t* into, std::size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t n = ::pread(fd, into, count, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        into += n;
        count -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> fail(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return std::nullopt;
}

// Reads the file's main chunk and nothing past it, after its header says
// what that is: a file of gigabytes that is no model costs one small read.
// Regular files only, opened without blocking, so that a pipe or device of
// that name neither stalls nor streams without end.
std::optional<std::vector<std::uint8_t>> readMainChunk(const char* path, std::string* reason)
{
    const FileHandle file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return fail(reason, std::string("it cannot be opened (") + std::strerror(errno) + ")");
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return fail(reason, "it is not a regular file");
    const auto size = static_cast<std::uint64_t>(status.st_size);

    std::uint8_t header[6];
    if (size < sizeof header || !readAt(file.get(), header, sizeof header, 0))
        return fail(reason, "it is too short to be a 3DS file");
    const auto id = static_cast<std::uint16_t>(header[0] | header[1] << 8);
    const std::uint32_t declared = static_cast<std::uint32_t>(header[2]) |
                                   static_cast<std::uint32_t>(header[3]) << 8 |
                                   static_cast<std::uint32_t>(header[4]) << 16 |
                                   static_cast<std::uint32_t>(header[5]) << 24;
    if (!ChunkCheck::isMainChunk(id))
        return fail(reason, "it does not begin with a 3DS main chunk");
    if (declared > ChunkCheck::maxFileSize)
        return fail(reason, "it is too large: its main chunk declares " +
                                ChunkCheck::withThousands(declared) + " bytes, and at most " +
                                ChunkCheck::withThousands(ChunkCheck::maxFileSize) +
                                " are read");
    if (declared > size)
        return fail(reason, "its main chunk declares " + ChunkCheck::withThousands(declared) +
                                " bytes, but it holds " + ChunkCheck::withThousands(size));
    try {
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(declared, sizeof header));
        if (!readAt(file.get(), bytes.data(), bytes.size(), 0))
            return fail(reason, std::string("it cannot be read (") + std::strerror(errno) + ")");
        return bytes;
    } catch (const std::bad_alloc&) {
        return fail(reason, "there is not enough memory to read it");
    }
}

// Reads from memory and frees what it read on failure, which
// lib3ds_file_load does not do.
Lib3dsFile* readScene(std::span<const std::uint8_t> bytes)
{
    const MemoryIo stream(bytes);
    if (!stream.io())
        return nullptr;
    Lib3dsFile* file = lib3ds_file_new();
    if (file && !lib3ds_file_read(file, stream.io())) {
        lib3ds_file_free(file);
        file = nullptr;
    }
    return file;
}

bool faceInRange(const Lib3dsFace& face, Lib3dsDword pointCount) noexcept
{
    return face.points[0] < pointCount && face.points[1] < pointCount &&
           face.points[2] < pointCount;
}

// Coordinates beyond this are no model's: products with the view's and the
// nodes' matrices would overflow a float, and the faces would cover the
// view with garbage.
constexpr float maxCoordinate = 1e18f;

bool usable(float value) noexcept
{
    return std::isfinite(value) && std::fabs(value) <= maxCoordinate;
}

template <std::size_t N> bool usable(const float (&values)[N]) noexcept
{
    return std::all_of(std::begin(values), std::end(values), [](float v) { return usable(v); });
}

bool usable(const Lib3dsMatrix matrix) noexcept
{
    return std::all_of(&matrix[0][0], &matrix[0][0] + 16, [](float v) { return usable(v); });
}

bool pointsUsable(const Lib3dsFace& face, const std::vector<bool>& usablePoints)
{
    return usablePoints[face.points[0]] && usablePoints[face.points[1]] &&
           usablePoints[face.points[2]];
}

// lib3ds averages the face normals met at a corner's point in a fixed array
// of this many, without a bound check.
constexpr std::size_t smoothedFacesPerPoint = 128;

// The faces that can be drawn: those naming a point past the mesh's points
// are left out (the library would read past its arrays), and so are those
// at a point that is not a number or absurdly far out. Faces at a point
// shared by more smoothed faces than the library can average there are
// shaded flat.
std::vector<Lib3dsFace> drawableFaces(const Lib3dsMesh& mesh)
{
    std::vector<Lib3dsFace> faces;
    faces.reserve(mesh.faces);
    std::vector<bool> usablePoints(mesh.points);
    for (Lib3dsDword p = 0; p < mesh.points; ++p)
        usablePoints[p] = usable(mesh.pointL[p].pos);
    std::vector<std::size_t> smoothedUses(mesh.points, 0);
    for (Lib3dsDword p = 0; p < mesh.faces; ++p) {
        const Lib3dsFace& face = mesh.faceL[p];
        if (!faceInRange(face, mesh.points) || !pointsUsable(face, usablePoints))
            continue;
        faces.push_back(face);
        if (face.smoothing != 0)
            for (Lib3dsWord point : face.points)
                ++smoothedUses[point];
    }
    for (Lib3dsFace& face : faces)
        for (Lib3dsWord point : face.points)
            if (smoothedUses[point] > smoothedFacesPerPoint)
                face.smoothing = 0;
    return faces;
}

std::vector<Lib3dsVector> cornerNormals(const Lib3dsMesh& mesh, std::vector<Lib3dsFace>& faces)
{
    std::vector<Lib3dsVector> normals(3 * faces.size());
    if (faces.empty())
        return normals;
    Lib3dsMesh drawn = mesh;
    drawn.faces = static_cast<Lib3dsDword>(faces.size());
    drawn.faceL = faces.data();
    lib3ds_mesh_calculate_normals(&drawn, normals.data());
    return normals;
}

// Material lookups by name, each name looked up once per compile: a mesh
// may hold tens of thousands of faces over a long material list.
class MaterialLookup
{
public:
    explicit MaterialLookup(Lib3dsFile* scene) : scene(scene) {}

    Lib3dsMaterial* find(const char* name)
    {
        if (name[0] == '\0')
            return nullptr;
        const auto [entry, added] = found.try_emplace(name, nullptr);
        if (added)
            entry->second = lib3ds_file_material_by_name(scene, name);
        return entry->second;
    }

private:
    Lib3dsFile* scene;
    std::unordered_map<std::string, Lib3dsMaterial*> found;
};

void setMaterial(const Lib3dsMaterial* material)
{
    if (material) {
        static const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT, black);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, material->diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, material->specular);
        double exponent = std::pow(2.0, 10.0 * material->shininess);
        if (exponent > 128.0)
            exponent = 128.0;
        glMaterialf(GL_FRONT, GL_SHININESS, static_cast<GLfloat>(exponent));
    } else {
        static const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        static const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        static const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    }
}

void multiplyByInverse(Lib3dsMatrix matrix)
{
    Lib3dsMatrix inverse;
    lib3ds_matrix_copy(inverse, matrix);
    // A flat frame has no inverse to undo, and a frame of absurd numbers
    // none worth undoing.
    if (!usable(matrix) || !lib3ds_matrix_inv(inverse) || !usable(inverse))
        lib3ds_matrix_identity(inverse);
    glMultMatrixf(&inverse[0][0]);
}

} // namespace

ModelScene::~ModelScene()
{
    release();
}

ModelScene::ModelScene(ModelScene&& other) noexcept : scene(std::exchange(other.scene, nullptr)) {}

ModelScene& ModelScene::operator=(ModelScene&& other) noexcept
{
    if (this != &other) {
        release();
        scene = std::exchange(other.scene, nullptr);
    }
    return *this;
}

void ModelScene::release() noexcept
{
    if (scene)
        lib3ds_file_free(scene);
    scene = nullptr;
}

bool ModelScene::load(const char* path, std::string* reason)
{
    release();
    if (!path)
        return false;
    const std::optional<std::vector<std::uint8_t>> bytes = readMainChunk(path, reason);
    if (!bytes)
        return false;
    return loadBytes(*bytes, reason);
}

bool ModelScene::loadBytes(std::span<const std::uint8_t> bytes, std::string* reason)
{
    release();
    std::optional<std::string> refusal = ChunkCheck::refusal(bytes);
    if (!refusal) {
        scene = readScene(bytes);
        if (!scene)
            refusal = "lib3ds could not read it";
    }
    if (refusal && reason)
        *reason = std::move(*refusal);
    return scene != nullptr;
}

int ModelScene::frameCount() const noexcept
{
    return scene ? scene->frames : 0;
}

void ModelScene::drawFrame(int frame)
{
    if (!scene)
        return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_COLOR_MATERIAL);
    lib3ds_file_eval(scene, static_cast<Lib3dsFloat>(frame));
    for (Lib3dsNode* node = scene->nodes; node; node = node->next)
        renderNode(node);
    glPopAttrib();
}

void ModelScene::deleteDisplayLists()
{
    if (scene)
        for (Lib3dsNode* node = scene->nodes; node; node = node->next)
            deleteNodeLists(node);
}

void ModelScene::deleteNodeLists(Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        deleteNodeLists(child);
    if (node->type == LIB3DS_OBJECT_NODE && node->user.d != 0) {
        glDeleteLists(node->user.d, 1);
        node->user.d = 0;
    }
}

void ModelScene::renderNode(Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        renderNode(child);

    if (node->type != LIB3DS_OBJECT_NODE)
        return;
    if (std::strcmp(node->name, "$$$DUMMY") == 0)
        return;

    if (node->user.d == 0)
        compileNode(node);
    if (node->user.d == 0)
        return;
    // Keys of absurd values place the node nowhere that can be drawn.
    if (!usable(node->matrix) || !usable(node->data.object.pivot))
        return;

    glPushMatrix();
    glMultMatrixf(&node->matrix[0][0]);
    const Lib3dsObjectData& object = node->data.object;
    glTranslatef(-object.pivot[0], -object.pivot[1], -object.pivot[2]);
    glCallList(node->user.d);
    glPopMatrix();
}

void ModelScene::compileNode(Lib3dsNode* node)
{
    Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(scene, node->name);
    if (!mesh)
        return;

    const GLuint list = glGenLists(1);
    if (list == 0)
        return;
    node->user.d = list;
    glNewList(list, GL_COMPILE);

    std::vector<Lib3dsFace> faces = drawableFaces(*mesh);
    const std::vector<Lib3dsVector> normals = cornerNormals(*mesh, faces);
    multiplyByInverse(mesh->matrix);

    MaterialLookup materials(scene);
    const bool textured = mesh->texels == mesh->points && mesh->texelL != nullptr;
    for (std::size_t p = 0; p < faces.size(); ++p) {
        const Lib3dsFace& face = faces[p];
        setMaterial(materials.find(face.material));
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i) {
            glNormal3fv(normals[3 * p + i]);
            if (textured)
                glTexCoord2fv(mesh->texelL[face.points[i]]);
            glVertex3fv(mesh->pointL[face.points[i]].pos);
        }
        glEnd();
    }
    glEndList();
}
