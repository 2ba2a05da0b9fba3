// sarvell --info as a user runs it, with no display: one JSON object of what
// the model holds, its counts against those of the library that reads its
// format, and status 1 with the reason for a file that cannot be read.
#include "modelfixtures.h"
#include "nodisplayrun.h"
#include "outsidetool.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

namespace
{

NoDisplayRun sarvell(const QStringList& arguments, const QString& folder = QDir::tempPath())
{
    return runWithoutDisplay(QStringLiteral(SARVELL_BINARY), arguments, folder);
}

QString modelPath(const QString& name)
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/") + name);
}

// What --info printed of path, which must have read.
QJsonObject informationOf(const QString& path)
{
    const NoDisplayRun run = sarvell({QStringLiteral("--info"), path});
    if (run.exitCode != 0) {
        qWarning("%s", qPrintable(run.err));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// A count `assimp info` prints, as "Meshes:   23".
int assimpCount(const QString& output, const char* what)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(what)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(output);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The triangle meshes in `assimp info`'s list of meshes, as
// "3 (name): [84 / 0 / 28 | triangle]", and their faces. The lines and
// points its search for degenerate triangles makes of those with two
// corners at one point are meshes of their own, which the reader leaves
// out.
struct TriangleMeshes {
    int meshes = 0;
    int faces = 0;
};

TriangleMeshes assimpTriangleMeshes(const QString& output)
{
    static const QRegularExpression line(
        QStringLiteral("\\[\\d+ / \\d+ / (\\d+) \\| triangle\\]"));
    TriangleMeshes listed;
    for (const QRegularExpressionMatch& match : line.globalMatch(output)) {
        ++listed.meshes;
        listed.faces += match.captured(1).toInt();
    }
    return listed;
}

// `assimp info` taking the steps the reader takes: faces made triangles,
// meshes parted by their primitives, bad data out, instances found, meshes
// merged, triangles with two corners at one point left out, and vertices
// that agree in all they hold shared.
QString assimpInfo(const QString& path)
{
    QStringList arguments{QStringLiteral("info"), path};
    for (const char* step :
         {"-vds", "-tri", "-sbpt", "-fid", "-rrm", "-guv", "-lbw", "-fi", "-om", "-fd", "-jiv"})
        arguments << QString::fromLatin1(step);
    const ToolRun run = runOutsideTool(QStringLiteral("assimp"), arguments);
    if (!run.succeeded())
        qWarning("%s", qPrintable(run.report));
    return QString::fromLocal8Bit(run.output);
}

int number(const QJsonObject& info, const char* key)
{
    return info.value(QLatin1String(key)).toInt(-1);
}

struct Lib3dsCounts {
    int meshes = 0;
    int faces = 0;
    int materials = 0;
};

Lib3dsCounts lib3dsCounts(const QString& path)
{
    Lib3dsCounts counts;
    Lib3dsFile* file = lib3ds_file_load(QFile::encodeName(path).constData());
    if (!file)
        return counts;
    for (const Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
        ++counts.meshes;
        counts.faces += int(mesh->faces);
    }
    for (const Lib3dsMaterial* material = file->materials; material; material = material->next)
        ++counts.materials;
    lib3ds_file_free(file);
    return counts;
}

QStringList names(const QJsonValue& list)
{
    QStringList told;
    for (const QJsonValue& name : list.toArray())
        told << name.toString();
    told.sort(Qt::CaseInsensitive);
    return told;
}

} // namespace

class TestInfoCommand : public QObject
{
    Q_OBJECT

private slots:
    void countsAsAssimpSees_data();
    void countsAsAssimpSees();
    void countsAsLib3dsSees_data();
    void countsAsLib3dsSees();
    void mapsAnimationsAndBox();
    void unreadableFileRefused_data();
    void unreadableFileRefused();
    void otherRunsRefused_data();
    void otherRunsRefused();
    void informationNotWrittenFails();
};

void TestInfoCommand::countsAsAssimpSees_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    // The reader makes its own normals for a file that gives none, sharp
    // across edges of more than 80°, where assimp's tool keeps a vertex a
    // corner for such edges only as the file says: it may share fewer.
    QTest::addColumn<bool>("fileGivesNormals");
    QTest::newRow("OBJ") << "obj/spider.obj" << "OBJ" << false;
    QTest::newRow("binary STL") << "stl/Spider_binary.stl" << "STL" << false;
    QTest::newRow("PLY") << "ply/Wuson.ply" << "PLY" << true;
    QTest::newRow("GLB") << "gltf/BoxTextured.glb" << "glTF" << true;
    QTest::newRow("COLLADA") << "dae/duck.dae" << "COLLADA" << true;
    QTest::newRow("FBX") << "fbx/spider.fbx" << "FBX" << false;
}

void TestInfoCommand::countsAsAssimpSees()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(bool, fileGivesNormals);
    const QString path = modelPath(file);
    const QString assimp = assimpInfo(path);
    QVERIFY(!assimp.isEmpty());
    const QJsonObject info = informationOf(path);
    QVERIFY(!info.isEmpty());

    QCOMPARE(info.value("file").toString(), path);
    QCOMPARE(info.value("format").toString(), format);
    const TriangleMeshes listed = assimpTriangleMeshes(assimp);
    QCOMPARE(number(info, "meshes"), listed.meshes);
    QCOMPARE(number(info, "faces"), listed.faces);
    QCOMPARE(number(info, "materials"), assimpCount(assimp, "Materials"));
    const int vertices = number(info, "vertices");
    QVERIFY(vertices > 0);
    if (fileGivesNormals)
        QCOMPARE(vertices, assimpCount(assimp, "Vertices"));
    else
        QVERIFY2(vertices <= assimpCount(assimp, "Vertices"), qPrintable(QString::number(vertices)));
}

void TestInfoCommand::countsAsLib3dsSees_data()
{
    QTest::addColumn<QString>("path");
    const QString outside = outsideModelsDir() + QLatin1Char('/');
    QTest::newRow("the knot, made here") << QString(); // saved in the test
    QTest::newRow("nine boxes in three materials") << outside + "test1.3ds";
    QTest::newRow("static geometry") << outside + "fels.3ds";
    QTest::newRow("a textured cube") << outside + "cube_with_diffuse_texture.3DS";
}

// Meshes, faces and materials as lib3ds reads them. The vertices are the
// player's own, a point once for each smoothing group and map coordinate it
// is drawn with, and so not lib3ds's points.
void TestInfoCommand::countsAsLib3dsSees()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("knot.3ds"));
        Lib3dsFile* knot = ModelFixtures::knot();
        QVERIFY(ModelFixtures::save(knot, QFile::encodeName(path).toStdString()));
        lib3ds_file_free(knot);
    }
    const Lib3dsCounts counts = lib3dsCounts(path);
    QVERIFY(counts.meshes > 0);
    const QJsonObject info = informationOf(path);
    QVERIFY(!info.isEmpty());
    QCOMPARE(info.value("format").toString(), QStringLiteral("3DS"));
    QCOMPARE(number(info, "meshes"), counts.meshes);
    QCOMPARE(number(info, "faces"), counts.faces);
    QCOMPARE(number(info, "materials"), counts.materials);
    QVERIFY(number(info, "vertices") >= 3);
}

// The maps by the names the file gives, found beside it or not; each
// animation with its length; the box in the file's own axes.
void TestInfoCommand::mapsAnimationsAndBox()
{
    const QJsonObject mapped = informationOf(outsideModelsDir() + "/test1.3ds");
    QCOMPARE(names(mapped.value("textures")["found"]),
             QStringList({"CWALL02.JPG", "IMAGE1.JPG", "IMAGE2.JPG"}));
    QCOMPARE(names(mapped.value("textures")["missing"]), QStringList());

    // The FBX names its maps by files that are not beside it.
    const QJsonObject unmapped = informationOf(modelPath("fbx/spider.fbx"));
    QCOMPARE(names(unmapped.value("textures")["missing"]),
             QStringList({"drkwood2.jpg", "engineflare1.jpg", "SpiderTex.jpg", "wal67ar_small.jpg"}));

    QTemporaryDir dir;
    const QString knotPath = dir.filePath(QStringLiteral("knot.3ds"));
    Lib3dsFile* knot = ModelFixtures::knot();
    QVERIFY(ModelFixtures::save(knot, QFile::encodeName(knotPath).toStdString()));
    lib3ds_file_free(knot);
    const QJsonArray animations = informationOf(knotPath).value("animations").toArray();
    QCOMPARE(animations.size(), 1);
    QCOMPARE(animations[0]["seconds"].toDouble(), (ModelFixtures::knotFrames - 1) / 30.0);

    const QJsonArray none = informationOf(modelPath("stl/Spider_binary.stl"))["animations"].toArray();
    QCOMPARE(none.size(), 0);

    // A y-up glTF's box as the file holds it: the textured box is the unit
    // cube about the origin, whatever way up the view turns it.
    const QJsonObject box = informationOf(modelPath("gltf/BoxTextured.glb"))["bounds"].toObject();
    QCOMPARE(box["min"].toArray(), QJsonArray({-0.5, -0.5, -0.5}));
    QCOMPARE(box["max"].toArray(), QJsonArray({0.5, 0.5, 0.5}));
}

void TestInfoCommand::unreadableFileRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "absent.obj" << QByteArray() << "it cannot be opened";
    QTest::newRow("no model at all") << "notes.txt" << QByteArray("just some words\n")
                                     << "not a model file Sarvell reads";
    QTest::newRow("a damaged OBJ") << "damaged.obj" << QByteArray("v 0 0 0\nf 1 2 9\n")
                                   << "the file is damaged";
    QTest::newRow("a 3DS file of one chunk header") << "short.3ds"
                                                    << QByteArray("\x4d\x4d\x06\x00\x00\x00", 6)
                                                    << "";
}

void TestInfoCommand::unreadableFileRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!bytes.isEmpty())
        QVERIFY(writeFileBytes(path, bytes));
    const NoDisplayRun run = sarvell({QStringLiteral("--info"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    const QString start = QStringLiteral("Could not open model: %1: ").arg(path);
    QVERIFY2(run.firstErrorLine().startsWith(start), qPrintable(run.err));
    QVERIFY2(run.firstErrorLine().size() > start.size(), qPrintable(run.err));
    QVERIFY2(run.firstErrorLine().contains(reason), qPrintable(run.err));
}

void TestInfoCommand::otherRunsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString model = modelPath("gltf/BoxTextured.glb");
    QTest::newRow("a second model file")
        << QStringList{"--info", model, model}
        << "--info tells of the model file it names and takes no other.";
    QTest::newRow("a snapshot besides")
        << QStringList{"--info", model, "--snapshot", "a.png"} << "--snapshot is not for --info.";
    QTest::newRow("an export besides")
        << QStringList{"--info", model, "--export", "a.stl"} << "--export is not for --info.";
    QTest::newRow("a view option") << QStringList{"--info", model, "--grid"}
                                   << "--grid is not for --info.";
    QTest::newRow("no file") << QStringList{"--info"} << "Missing value after '--info'.";
}

void TestInfoCommand::otherRunsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const NoDisplayRun run = sarvell(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.firstErrorLine(), reason);
}

// A full disk takes none of what it is given: the run must not end as if
// the information had been told.
void TestInfoCommand::informationNotWrittenFails()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    QProcess run;
    run.setProgram(QStringLiteral(SARVELL_BINARY));
    run.setArguments({QStringLiteral("--info"), modelPath("gltf/BoxTextured.glb")});
    run.setStandardOutputFile(QStringLiteral("/dev/full"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    run.setProcessEnvironment(environment);
    run.start();
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(run.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("Could not write model information: ")),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(TestInfoCommand)
#include "tst_infocommand.moc"
