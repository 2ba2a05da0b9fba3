#include "headlesssnapshot.h"

#include "ciglwidget.h"
#include "commandline.h"
#include "headlessgl.h"
#include "modelopen.h"
#include "modelscene.h"
#include "ringbuild.h"
#include "ringmesh.h"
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
    HeadlessGl gl;
    QString problem;
    if (!gl.create(&problem))
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);

    RingMesh mesh;
    buildRing(mesh, line.sides, line.twist);
    CIGLWidget view;
    view.ring = &mesh;
    // The window's first paint comes as its clock starts: frame 0.
    view.setTimeSource([] { return 0.0; });
    view.initializeInCurrentContext();
    if (!line.modelFile.isEmpty()) {
        ModelScene scene;
        QString reason;
        if (!loadModelToShow(scene, line.modelFile, &reason))
            return fail(Text::tr("Could not open model"), line.modelFile, reason);
        view.replaceModel(std::move(scene), true);
    }

    const QImage image =
        view.drawFrameOffscreen(view.clock.frameAt(view.now()), line.snapshotSize, &problem);
    if (image.isNull())
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);
    QString reason;
    if (!writeSnapshot(image, line.snapshotFile, line.snapshotFormat, &reason))
        return fail(Text::tr("Could not save snapshot"), line.snapshotFile, reason);
    return 0;
}
