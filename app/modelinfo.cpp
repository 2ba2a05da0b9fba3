/*
 * Gathers the facts told about a model and turns them into JSON. The overload that takes a
 * ModelScene finds the format's name and the bounds, then passes them with the scene's data and
 * map problems to the second overload, which does the counting and needs no scene. Bounds come in
 * along the view's axes and are stored along the file's. toJson works from the finished
 * ModelInformation alone.
 */
#include "modelinfo.h"

#include "importformats.h"
#include "modelbounds.h"
#include "modelformats.h"
#include "modelscene.h"

#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <set>

namespace
{

// The name a map is told by: its file's name, or for an image held inside
// the model, the name the model gives it (its number when it gives none).
QString toldName(const std::string& mapName, const Scene::Data& data)
{
    if (mapName.starts_with('*')) {
        // For "*2" this reads 2 and looks up data.images[2]. An index past the end, or an image
        // without a name, falls back to "*2" itself.
        const std::size_t image = std::strtoul(mapName.c_str() + 1, nullptr, 10);
        if (image < data.images.size() && !data.images[image].name.empty())
            return QString::fromStdString(data.images[image].name);
        return QString::fromStdString(mapName);
    }
    return QString::fromStdString(MaterialTextures::fileNameOf(mapName));
}

QStringList told(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// The box back in the file's axes: the up rotation only permutes the axes
// and turns some of them round, so the box's corners stay its corners.
Scene::Bounds inFileAxes(const Scene::Bounds& view, Scene::UpAxis up)
{
    // An empty box has no corners worth turning, so it goes back as it came.
    if (view.empty)
        return view;
    const Scene::Matrix toView = Scene::upRotation(up);
    Scene::Bounds file;
    file.empty = false;
    for (int axis = 0; axis < 3; ++axis) {
        // View axis row of the rotation: which file axis it reads, and how.
        for (int column = 0; column < 3; ++column) {
            // The matrix is stored column by column, so row axis of a column is at 4 * column +
            // axis. The one non-zero entry in the row names the file axis that this view axis
            // shows, and its sign tells whether it is reversed.
            const float sign = toView[std::size_t(4 * column + axis)];
            if (sign == 0.0f)
                continue;
            // A reversed axis swaps the ends, hence the min and max below. If view z is file y
            // reversed, a view range of -5 to 2 gives a = 5 and b = -2, and file y runs from -2 to
            // 5.
            const float a = view.min[std::size_t(axis)] * sign;
            const float b = view.max[std::size_t(axis)] * sign;
            file.min[std::size_t(column)] = std::min(a, b);
            file.max[std::size_t(column)] = std::max(a, b);
        }
    }
    return file;
}

QJsonArray jsonOf(const Scene::Vector& v)
{
    return {double(v[0]), double(v[1]), double(v[2])};
}

// Read by its suffix, else by its content: a 3DS main chunk, or whatever
// the reader's library made of it, which it does not name.
QString formatOf(const QString& path)
{
    // The lookups take the path as the bytes the file system uses, not as a QString.
    const std::string name = QFile::encodeName(path).toStdString();
    if (const ImportFormat* format = importFormatOfPath(name))
        return QString::fromLatin1(format->name);
    return readsThroughReader(name) ? QString() : QStringLiteral("3DS");
}

Scene::Bounds sceneBoundsOf(const ModelBounds& box)
{
    Scene::Bounds bounds;
    bounds.empty = box.empty;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        bounds.min[axis] = box.min[axis];
        bounds.max[axis] = box.max[axis];
    }
    return bounds;
}

} // namespace

ModelInformation modelInformation(const ModelScene& scene, const QString& path)
{
    // The animation added below lasts as long as the steps between frames, one fewer than the
    // frames: 61 frames make 60 steps, which at 30 a second is 2 seconds. A scene that already
    // lists animations, or does not move, gets none added.
    ModelInformation information = modelInformation(
        path, formatOf(path), scene.data(), sceneBoundsOf(sceneBounds(scene, 0)),
        scene.mapProblems());
    // A 3DS file's keyframer is one unnamed animation of the scene's frames.
    if (information.animations.isEmpty() && scene.moves())
        information.animations << ModelInformation::Animation{
            QString(), double(scene.frameCount() - 1) / 30.0};
    return information;
}

ModelInformation modelInformation(const QString& file, const QString& format,
                                  const Scene::Data& data, const Scene::Bounds& viewBounds,
                                  const MapProblems& problems)
{
    ModelInformation info;
    info.file = file;
    info.format = format;
    info.up = data.up;
    // data.up must be the axis that viewBounds was turned by, or the box comes back along the
    // wrong axes.
    info.bounds = inFileAxes(viewBounds, data.up);
    info.meshes = qsizetype(data.meshes.size());
    info.materials = qsizetype(data.materials.size());
    for (const Scene::Mesh& mesh : data.meshes) {
        info.vertices += qsizetype(mesh.vertexCount());
        for (const Scene::PrimitiveSet& set : mesh.primitives) {
            switch (set.kind) {
            case Scene::Primitive::triangles:
                // Each triangle takes three indices of its own, so 36 indices are 12 faces; a line
                // takes two and a point one. A mesh may mix the kinds, so each set is counted by
                // itself.
                info.faces += set.indexCount / 3;
                break;
            case Scene::Primitive::lines:
                info.lines += set.indexCount / 2;
                break;
            case Scene::Primitive::points:
                info.points += set.indexCount;
                break;
            }
        }
    }
    info.texturesMissing = told(problems.notFound);
    info.texturesUnreadable = told(problems.unreadable);
    // A set, so that a map used by several materials is told once, and the names come out sorted.
    std::set<QString> named;
    for (const Scene::Material& material : data.materials)
        for (const Scene::Map& map : material.colourMaps)
            if (!map.name.empty())
                named.insert(toldName(map.name, data));
    // A texture counts as found when a colour map names it and neither problem list does. No file
    // is looked for here; the comparison is by told name.
    for (const QString& name : named)
        if (!info.texturesMissing.contains(name) && !info.texturesUnreadable.contains(name))
            info.texturesFound << name;
    for (const Scene::Animation& animation : data.animations)
        info.animations << ModelInformation::Animation{QString::fromStdString(animation.name),
                                                       double(animation.seconds)};
    return info;
}

QJsonObject toJson(const ModelInformation& info)
{
    QJsonArray animations;
    for (const ModelInformation::Animation& animation : info.animations)
        animations.append(QJsonObject{{QStringLiteral("name"), animation.name},
                                      {QStringLiteral("seconds"), animation.seconds}});
    QJsonObject bounds;
    // With an empty box the "bounds" object is still written, but has neither "min" nor "max".
    if (!info.bounds.empty) {
        bounds.insert(QStringLiteral("min"), jsonOf(info.bounds.min));
        bounds.insert(QStringLiteral("max"), jsonOf(info.bounds.max));
    }
    // Counts become doubles, the number type of JSON here, which holds whole numbers exactly up to
    // 2^53.
    return {
        {QStringLiteral("file"), info.file},
        {QStringLiteral("format"), info.format},
        {QStringLiteral("meshes"), double(info.meshes)},
        {QStringLiteral("faces"), double(info.faces)},
        {QStringLiteral("lines"), double(info.lines)},
        {QStringLiteral("points"), double(info.points)},
        {QStringLiteral("vertices"), double(info.vertices)},
        {QStringLiteral("materials"), double(info.materials)},
        {QStringLiteral("textures"),
         QJsonObject{{QStringLiteral("found"), QJsonArray::fromStringList(info.texturesFound)},
                     {QStringLiteral("missing"), QJsonArray::fromStringList(info.texturesMissing)},
                     {QStringLiteral("unreadable"),
                      QJsonArray::fromStringList(info.texturesUnreadable)}}},
        {QStringLiteral("animations"), animations},
        {QStringLiteral("bounds"), bounds},
    };
}
