#include "chunkcheck.h"
#include "fixturefolder.h"
#include "glcontext.h"
#include "malformedcorpus.h"
#include "modelfixtures.h"
#include "modelscene.h"
#include "reasonsingerman.h"
#include "watchdog.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/node.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

bool writeFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
               qint64(bytes.size());
}

// Malformed variants of every 3DS file the tests know: the shipped knot,
// the fixtures and the files made elsewhere.
std::vector<MalformedFile> malformedCorpus(const FixtureFolder& fixtures)
{
    std::vector<MalformedFile> corpus;
    std::uint32_t randomSeed = 1;
    const auto grow = [&](const std::string& name, const QString& path) {
        MalformedCorpus maker(name, FixtureFolder::bytesOf(path), randomSeed++);
        for (MalformedFile& file : maker.all())
            corpus.push_back(std::move(file));
    };
    grow("knot", FixtureFolder::shippedKnot());
    for (const std::string& name : ModelFixtures::fixtureNames())
        grow(name, fixtures.path(name));
    // Files made elsewhere bring chunks lib3ds writes differently.
    const QDir shared(outsideModelsDir());
    for (const QString& name : shared.entryList({"*.3ds", "*.3DS"}, QDir::Files))
        grow(name.toStdString(), shared.filePath(name));
    return corpus;
}

// What the check lets the player hold: a file whole as it is, or the part
// that lies whole of one cut short, where that holds a mesh.
bool acceptedToPlay(const std::vector<std::uint8_t>& bytes)
{
    const std::optional<ChunkCheck::WholePart> part = ChunkCheck::wholePart(bytes);
    if (!part)
        return ChunkCheck::accepts(bytes);
    std::vector<std::uint8_t> whole = bytes;
    ChunkCheck::keepWholePart(whole, *part);
    std::vector<ChunkCheck::MeshChunk> meshes;
    return !ChunkCheck::refusal(whole, meshes) && !meshes.empty();
}

} // namespace

class TestModelCorpus : public QObject
{
    Q_OBJECT

private slots:
    void malformedFilesNeitherCrashNorHang();
    void refusalsInGerman();
};

void TestModelCorpus::malformedFilesNeitherCrashNorHang()
{
    TestGLContext gl;
    QVERIFY(gl.isValid());
    const FixtureFolder fixtures;
    QVERIFY(fixtures.isValid());

    const std::vector<MalformedFile> corpus = malformedCorpus(fixtures);
    QVERIFY2(corpus.size() >= 500, qPrintable(QString::number(corpus.size())));

    QTemporaryDir dir;
    Watchdog watchdog(std::chrono::seconds(60));
    int loaded = 0;
    int loadedCutShort = 0;
    int refused = 0;
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const MalformedFile& file = corpus[i];
        const QString path = dir.filePath(QString::number(i) + QStringLiteral(".3ds"));
        QVERIFY(writeFile(path, file.bytes));
        watchdog.start(file.name);
        ModelScene scene;
        const bool accepted = acceptedToPlay(file.bytes);
        const bool held = scene.load(path.toLocal8Bit().constData());
        // Whatever the check lets through, lib3ds reads to the end.
        QVERIFY2(held == accepted, file.name.c_str());
        if (held) {
            ++loaded;
            if (scene.cutShort())
                ++loadedCutShort;
            // The frames the view would step through: 0 to frameCount - 1.
            const int frames = std::max(scene.frameCount(), 1);
            for (int frame : {0, 1 % frames, frames / 2, frames - 1})
                scene.drawFrame(frame);
            // The corpus makes hundreds of buffers, which would otherwise
            // stay until the context goes.
            scene.deleteGlObjects();
        } else {
            ++refused;
            QCOMPARE(scene.sceneData(), nullptr);
        }
        watchdog.stop();
        QFile::remove(path);
    }
    qInfo("%zu malformed files: %d loaded and drawn, %d refused", corpus.size(), loaded, refused);
    // Both ways through are exercised, not only the refusal.
    QVERIFY(loaded > 50);
    QVERIFY(loadedCutShort > 5);
    QVERIFY(refused > 200);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
#if defined(__SANITIZE_ADDRESS__)
    // Checked here, while the toolkit and GL still hold what they allocated,
    // so that only memory nothing points to any more counts.
    QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// Every reason a malformed file is refused for reaches a German user in
// German: none is left as the English sentence.
void TestModelCorpus::refusalsInGerman()
{
    const FixtureFolder fixtures;
    QVERIFY(fixtures.isValid());
    int refused = 0;
    for (const MalformedFile& file : malformedCorpus(fixtures)) {
        ModelScene scene;
        std::string english;
        if (scene.loadBytes(file.bytes, &english))
            continue;
        ++refused;
        std::string german;
        {
            const ReasonsInGerman inGerman(QStringLiteral(SARVELL_TEST_TRANSLATIONS));
            QVERIFY(inGerman.isLoaded());
            QVERIFY(!scene.loadBytes(file.bytes, &german));
        }
        QVERIFY2(!english.empty() && german != english,
                 qPrintable(QString::fromStdString(file.name + ": " + german)));
    }
    QVERIFY2(refused > 200, qPrintable(QString::number(refused)));
}

QTEST_MAIN(TestModelCorpus)
#include "tst_modelcorpus.moc"
