#include "headlesscommands.h"

#include "commandline.h"
#include "datafiles.h"
#include "headlessgl.h"
#include "modelclock.h"
#include "modelinfo.h"
#include "modelopen.h"
#include "modelscene.h"
#include "offscreenframe.h"
#include "ringbuild.h"
#include "ringexport.h"
#include "ringmesh.h"
#include "scenerenderer.h"
#include "snapshot.h"
#include "textureimage.h"
#include "translator.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(HeadlessCommands)
};

// What failed, on which file, and why: status 1. A reason's details (what
// a model's reader's library said) follow on a line of their own when asked
// for.
int fail(const QString& what, const QString& path, const QString& reason, bool verbose = false)
{
    const QString sentence = reason.section(QLatin1Char('\n'), 0, 0);
    const QString details = reason.section(QLatin1Char('\n'), 1);
    std::fputs(
        qPrintable(Text::tr("%1: %2: %3\n").arg(what, QDir::toNativeSeparators(path), sentence)),
        stderr);
    if (verbose && !details.isEmpty())
        std::fputs(
            qPrintable(Text::tr("  in the words of the reader's library: %1\n").arg(details)),
            stderr);
    return 1;
}

QtMessageHandler toolkitHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& where, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        toolkitHandler(type, where, text);
}

QByteArrayList argumentsOf(int argc, char** argv)
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

// A model read apart from the GL thread: file, faces and maps, no GL.
struct LoadedModel {
    ModelScene scene;
    bool loaded = false;
    QString reason;
};

LoadedModel loadModelAside(const QString& path)
{
    LoadedModel model;
    model.loaded = loadModelToShow(model.scene, path, &model.reason);
    return model;
}

} // namespace

ApplicationWithoutDisplay::ApplicationWithoutDisplay(int argc, char** argv)
    : argumentCount(argc), application(argumentCount, argv)
{
    installTranslations();
}

CommandLine readCommandLine(int argc, char** argv)
{
    return parseMainArguments(argumentsOf(argc, argv));
}

int refuseCommandLine(const CommandLine& line)
{
    std::fputs(qPrintable(line.problem + QLatin1Char('\n') + usageText()), stderr);
    return 2;
}

int answerHelpOrVersion(const CommandLine& line)
{
    std::fputs(qPrintable(line.action == CommandLine::help ? usageText() : versionText()), stdout);
    return 0;
}

int exportWithoutDisplay(const CommandLine& line)
{
    RingExportSettings settings;
    settings.format = line.exportFormat;
    settings.width = line.exportSize;
    settings.steps = line.exportSteps;
    QString reason;
    if (!exportRing(line.sides, line.twist, settings, line.exportFile, &reason))
        return fail(Text::tr("Could not export ring"), line.exportFile, reason);
    return 0;
}

int printModelInformation(const CommandLine& line)
{
    const LoadedModel model = loadModelAside(line.modelFile);
    if (!model.loaded)
        return fail(Text::tr("Could not open model"), line.modelFile, model.reason, line.verbose);
    const QJsonObject told = toJson(modelInformation(model.scene, line.modelFile));
    // Piped into a full disk or a closed reader, the information is not
    // told, and the status must say so.
    if (std::fputs(QJsonDocument(told).toJson(QJsonDocument::Indented).constData(), stdout) < 0 ||
        std::fflush(stdout) != 0)
        return fail(Text::tr("Could not write model information"), line.modelFile,
                    QString::fromLocal8Bit(std::strerror(errno)));
    return 0;
}

int writeSnapshotWithoutDisplay(const CommandLine& line)
{
    // The model is read on a thread of its own while this one makes the GL
    // context and the ring, which it needs none of. The start-up model,
    // drawn small meanwhile (below), is read before it starts: lib3ds reads
    // one file at a time, and the other would wait for it.
    SceneRenderer renderer;
    std::future<LoadedModel> loading;
    if (!line.modelFile.isEmpty()) {
        ModelScene startup;
        loadModel(startup, startupModelPath().c_str());
        renderer.replaceModel(std::move(startup), false);
        loading = std::async(std::launch::async, loadModelAside, line.modelFile);
    }

    HeadlessGl gl;
    QString problem;
    if (!gl.create(&problem))
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);

    RingMesh mesh;
    buildRing(mesh, line.sides, line.twist);
    renderer.ring = &mesh;
    renderer.ringShown = !line.hideRing;
    renderer.style = line.view.style;
    renderer.camera.orthographic = line.view.orthographic;
    const QSize size = line.snapshotSize;
    renderer.initialize(size.width(), size.height());
    // Made before the model is in, so that its time is spent while the
    // model is still being read; a failure is told after the model's own.
    OffscreenFrame target;
    const bool targetMade = target.create(size, &problem, viewSamples);
    if (loading.valid()) {
        // The first picture drawn is the costly one: the renderer compiles
        // what it needs for it and for resolving the samples. A small one
        // drawn while the model is still being read leaves less to do after.
        QString ignored;
        renderer.drawOffscreen(0, QSize(64, 64), &ignored);
        LoadedModel model = loading.get();
        if (!model.loaded)
            return fail(Text::tr("Could not open model"), line.modelFile, model.reason,
                        line.verbose);
        // What the window's status bar would say of it.
        for (const QString& message : modelMessages(model.scene, line.modelFile))
            std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
        renderer.forgetModelLists();
        renderer.replaceModel(std::move(model.scene), true);
    }
    if (line.view.up)
        renderer.setModelUp(line.view.up);
    // The model opened: what failed is the animation asked of it.
    if (QString why; !playAnimationNumbered(modelScene(), line.animation, &why))
        return fail(Text::tr("Could not play animation"), line.modelFile, why);
    // The window's first paint comes as its clock starts: frame 0, or the
    // moment asked for.
    const int frame = ModelClock::frameAtSeconds(line.view.seconds, modelScene().frameCount());
    if (line.view.view)
        renderer.lookFrom(*line.view.view);
    // As the window opens a model with the ring hidden: framed.
    if (line.frameModel || (line.hideRing && !line.modelFile.isEmpty()))
        renderer.frameModel(frame);

    const QImage image = targetMade ? renderer.drawOffscreen(frame, target) : QImage();
    if (image.isNull())
        return fail(Text::tr("Could not draw snapshot"), line.snapshotFile, problem);
    QString reason;
    if (!writeSnapshot(image, line.snapshotFile, line.snapshotFormat, &reason))
        return fail(Text::tr("Could not save snapshot"), line.snapshotFile, reason);
    return 0;
}

int snapshotWithoutDisplay(int& argc, char** argv, const CommandLine& line)
{
    // Widgets need a platform; this one needs no display, and the picture
    // is drawn with a GL context of the program's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's remarks on that platform (no widget GL, no runtime folder) are no
    // news to a script reading the reason for a failure.
    toolkitHandler = qInstallMessageHandler(quietHandler);
    QApplication offscreen(argc, argv);
    installTranslations();
    silenceImageDecoders();
    return writeSnapshotWithoutDisplay(line);
}
