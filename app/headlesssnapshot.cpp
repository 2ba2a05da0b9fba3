/*
 * Draws one picture off screen, of the ring and of a model when one is named, and writes it to a
 * file, giving back an exit status. The GL context is made first, then the mesh, the renderer, the
 * model, the camera and the picture; a step that reports failure ends the run through fail.
 */
#include "headlesssnapshot.h"

#include "commandline.h"
#include "headlessgl.h"
#include "modelopen.h"
#include "modelscene.h"
#include "ringbuild.h"
#include "ringmesh.h"
#include "scenerenderer.h"
#include "snapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(HeadlessSnapshot)
};

int fail(const QString& what, const QString& path, const QString& reason)
{
    std::fputs(qPrintable(Text::tr("%1: %2: %3\n").arg(what, QDir::toNativeSeparators(path), reason)),
               stderr);
    return 1;
}

} // namespace

int writeSnapshotWithoutDisplay(const CommandLine& line)
{
    // Declared ahead of the renderer and so destroyed after it: the context is still there while
    // the renderer goes.
    HeadlessGl gl;
    QString problem;
    if (!gl.create(&problem))
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);

    // The renderer is given this mesh's address, not a copy, so the mesh must stay in place until
    // the picture is drawn.
    RingMesh mesh;
    buildRing(mesh, line.sides, line.twist);
    SceneRenderer renderer;
    renderer.ring = &mesh;
    renderer.ringShown = !line.hideRing;
    const QSize size = line.snapshotSize;
    renderer.initialize(size.width(), size.height());
    if (!line.modelFile.isEmpty()) {
        ModelScene scene;
        QString reason;
        if (!loadModelToShow(scene, line.modelFile, &reason))
            return fail(Text::tr("Could not open model"), line.modelFile, reason);
        renderer.replaceModel(std::move(scene), true);
    }
    // The window's first paint comes as its clock starts: frame 0.
    const int frame = 0;
    if (line.frameModel)
        renderer.frameModel(frame);

    const QImage image = renderer.drawOffscreen(frame, size, &problem);
    if (image.isNull())
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);
    QString reason;
    if (!writeSnapshot(image, line.snapshotFile, line.snapshotFormat, &reason))
        return fail(Text::tr("Could not save snapshot"), line.snapshotFile, reason);
    return 0;
}
