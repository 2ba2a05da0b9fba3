#pragma once

#include <QJsonObject>
#include <QString>

#include "materialtextures.h"
#include "scenedata.h"

class ModelScene;

// What a model holds, as `sarvell --info` prints it and Model Information
// shows it: its file and format, its counts as drawn (a mesh shown by
// several nodes counts once, its faces the triangles it draws), the maps
// its materials name (found and missing, by the names the file gives),
// each animation's name and length, and its box at the first frame in its
// own units and axes.
struct ModelInformation {
    QString file;
    QString format;
    qsizetype meshes = 0;
    qsizetype faces = 0;
    qsizetype lines = 0;
    qsizetype points = 0;
    qsizetype vertices = 0;
    qsizetype materials = 0;
    QStringList texturesFound;
    QStringList texturesMissing;
    QStringList texturesUnreadable;
    struct Animation {
        QString name;
        double seconds = 0;
    };
    QList<Animation> animations;
    // In the view's axes, as boundsOf gives it; told in the file's.
    Scene::Bounds bounds;
    Scene::UpAxis up;
};

ModelInformation modelInformation(const QString& file, const QString& format,
                                  const Scene::Data& data, const Scene::Bounds& viewBounds,
                                  const MapProblems& problems);
// The same of the model scene holds, read from path: its format by path's
// suffix, else by what the file holds, and its box at frame 0 as drawn.
ModelInformation modelInformation(const ModelScene& scene, const QString& path);
QJsonObject toJson(const ModelInformation& information);
