// The viewer started in folders whose "Texture.png" and "knot3.3DS" are
// missing, empty, foreign or broken: it starts, shows no message, only
// loses the picture's texture or model, keeps answering and ends with 0.
#include "keptpictures.h"
#include "model3ds.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

namespace
{

// What a folder holds under one of the viewer's input names.
struct InputFile {
    enum Kind { Absent, Bytes, Folder, Fifo, Link };
    Kind kind = Absent;
    QByteArray bytes; // for a link, the path it points to
};

InputFile absent()
{
    return {};
}
InputFile bytes(const QByteArray& content)
{
    return {InputFile::Bytes, content};
}
InputFile folder()
{
    return {InputFile::Folder, {}};
}
InputFile fifo()
{
    return {InputFile::Fifo, {}};
}
InputFile linkTo(const QString& target)
{
    return {InputFile::Link, QFile::encodeName(target)};
}

QByteArray shippedTexture()
{
    return fileBytes(shippedFile(textureFile));
}

QByteArray noise(int size)
{
    QRandomGenerator random(20240611);
    QByteArray data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random.bounded(256));
    return data;
}

// How the ring must look: exactly as with no texture at all, exactly as
// with the shipped texture, or either (a file that may load in part).
enum class Ring { Plain, Textured, Either };

// Whether the model must be there, moving; must not be there; or may be
// (a file whose faults lib3ds reads past, drawing what it found).
enum class Model { Shows, Absent, Either };

bool put(TestFolder& folder, const QString& name, const InputFile& file)
{
    switch (file.kind) {
    case InputFile::Absent:
        return true;
    case InputFile::Bytes:
        return folder.write(name, file.bytes);
    case InputFile::Folder:
        return QDir(folder.path()).mkdir(name);
    case InputFile::Fifo:
        return ::mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600) == 0;
    case InputFile::Link:
        return QFile::link(QFile::decodeName(file.bytes), folder.filePath(name));
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(InputFile)
Q_DECLARE_METATYPE(Ring)
Q_DECLARE_METATYPE(Model)

class TestE2eInputFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referencePictures();
    void startsWithWhateverFiles_data();
    void startsWithWhateverFiles();
    void buildViewerFindsItsData();

private:
    QImage ringPicture(Ring ring);
    // Fails the test unless picture shows something besides the ring
    // alone, and it moves.
    void verifyModelPlays(ViewerSession& session, const QImage& picture, Ring ring);

    TestDisplay display;
    QImage plainRing;    // no input files at all
    QImage texturedRing; // the shipped texture, no model
};

void TestE2eInputFiles::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

QImage TestE2eInputFiles::ringPicture(Ring ring)
{
    QImage& picture = ring == Ring::Plain ? plainRing : texturedRing;
    if (picture.isNull()) {
        TestFolder folder(ring == Ring::Plain ? QStringList() : QStringList{textureFile});
        ViewerSession session(display.desktop, folder);
        if (session.start())
            picture = session.camera.waitForStill();
    }
    return picture;
}

// The pictures the rows compare with: the ring lit in its one colour
// without a texture, and the texture showing with it.
void TestE2eInputFiles::referencePictures()
{
    const QImage plain = ringPicture(Ring::Plain);
    const QImage textured = ringPicture(Ring::Textured);
    QVERIFY(!plain.isNull());
    QVERIFY(!textured.isNull());
    const KeptPicture kept = keepImage(plain, QStringLiteral("e2e-plain-ring.png"));
    const int area = plain.width() * plain.height();
    QVERIFY(foregroundCount(plain) > area / 20);
    QVERIFY2(plainColourShare(plain) > 0.95, qPrintable(QString::number(plainColourShare(plain))));
    QVERIFY2(plainColourShare(textured) < 0.5,
             qPrintable(QString::number(plainColourShare(textured))));
    // The texture changes colours, not the shape.
    QCOMPARE(foregroundBounds(textured), foregroundBounds(plain));
}

void TestE2eInputFiles::startsWithWhateverFiles_data()
{
    QTest::addColumn<InputFile>("texture");
    QTest::addColumn<InputFile>("modelFile");
    QTest::addColumn<Ring>("ring");
    QTest::addColumn<Model>("model");

    const QByteArray png = shippedTexture();
    const QByteArray model = triangleModel();
    auto broken = [](ModelFault fault) { return bytes(triangleModel(fault)); };
    const InputFile texture = bytes(png);

    QTest::newRow("no files") << absent() << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("texture, no model") << texture << absent() << Ring::Textured << Model::Absent;
    QTest::newRow("model, no texture") << absent() << bytes(model) << Ring::Plain << Model::Shows;
    QTest::newRow("texture and model") << texture << bytes(model) << Ring::Textured << Model::Shows;

    QTest::newRow("empty texture") << bytes("") << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("noise texture")
        << bytes(noise(4096)) << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("PNG signature only")
        << bytes(QByteArray("\x89PNG\r\n\x1a\n", 8)) << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("truncated texture")
        << bytes(png.left(png.size() / 3)) << absent() << Ring::Either << Model::Absent;
    QTest::newRow("texture is a folder") << folder() << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("texture is a 3DS file")
        << bytes(model) << absent() << Ring::Plain << Model::Absent;
    // Neither is waited on: the window comes up with the plain ring.
    QTest::newRow("texture is a FIFO nobody writes")
        << fifo() << absent() << Ring::Plain << Model::Absent;
    QTest::newRow("texture is a FIFO, and a model")
        << fifo() << bytes(model) << Ring::Plain << Model::Shows;
    QTest::newRow("texture is /dev/zero")
        << linkTo(QStringLiteral("/dev/zero")) << absent() << Ring::Plain << Model::Absent;

    QTest::newRow("empty model") << texture << bytes("") << Ring::Textured << Model::Absent;
    QTest::newRow("noise model") << texture << bytes(noise(4096)) << Ring::Textured
                                 << Model::Absent;
    QTest::newRow("model is a PNG file")
        << texture << bytes(png) << Ring::Textured << Model::Absent;
    QTest::newRow("model is a folder") << texture << folder() << Ring::Textured << Model::Absent;
    QTest::newRow("truncated model")
        << texture << bytes(truncatedModel()) << Ring::Textured << Model::Either;
    // The one face is bad, so nothing is left to draw.
    QTest::newRow("face index past points")
        << texture << broken(ModelFault::FaceIndexPastPoints) << Ring::Textured << Model::Absent;
    QTest::newRow("point count past chunk")
        << texture << broken(ModelFault::PointCountPastChunk) << Ring::Textured << Model::Either;
    QTest::newRow("material face past faces")
        << texture << broken(ModelFault::MaterialFacePastFaces) << Ring::Textured << Model::Either;
    QTest::newRow("zero-length chunk")
        << texture << broken(ModelFault::ZeroLengthChunk) << Ring::Textured << Model::Either;
    QTest::newRow("chunk past its parent")
        << texture << broken(ModelFault::ChunkPastParent) << Ring::Textured << Model::Either;
    QTest::newRow("main chunk past the file")
        << texture << broken(ModelFault::MainChunkPastFile) << Ring::Textured << Model::Either;
    QTest::newRow("node is its own parent")
        << texture << broken(ModelFault::NodeIsOwnParent) << Ring::Textured << Model::Either;
}

void TestE2eInputFiles::startsWithWhateverFiles()
{
    QFETCH(InputFile, texture);
    QFETCH(InputFile, modelFile);
    QFETCH(Ring, ring);
    QFETCH(Model, model);

    TestFolder folder;
    QVERIFY(put(folder, textureFile, texture));
    QVERIFY(put(folder, ::modelFile, modelFile));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage picture = session.camera.shot();
    const KeptPicture kept = keepImage(
        session.camera.windowShot(),
        QStringLiteral("e2e-files-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(foregroundCount(picture) > picture.width() * picture.height() / 20, "no ring in view");

    if (model == Model::Shows) {
        verifyModelPlays(session, picture, ring);
        if (QTest::currentTestFailed())
            return;
    } else if (model == Model::Absent && ring != Ring::Either) {
        // A file that is not loaded costs its part of the picture and
        // nothing else.
        QVERIFY2(session.camera.waitFor(ringPicture(ring)),
                 ring == Ring::Plain ? "not the plain ring alone" : "not the textured ring alone");
    }

    // No message box or other window, and the event loop still runs.
    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

void TestE2eInputFiles::verifyModelPlays(ViewerSession& session, const QImage& picture, Ring ring)
{
    // Something besides the ring, and it moves on its own.
    const QImage ringOnly = ringPicture(ring);
    QVERIFY(!ringOnly.isNull());
    QVERIFY2(shapeDifference(picture, ringOnly) > 0, "the model does not show");
    const QImage later = session.camera.waitForAnyChange(picture);
    QVERIFY2(!later.isNull(), "the model does not move");
    QVERIFY(foregroundBounds(ringOnly).contains(differenceBounds(picture, later).center()));
}

// The viewer where the build put it, started in an empty folder, reads the
// texture and the knot from the build tree as an installed one does from
// its prefix.
void TestE2eInputFiles::buildViewerFindsItsData()
{
    TestFolder empty;
    ViewerSession session(display.desktop, empty, {}, buildViewer());
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage picture = session.camera.shot();
    const KeptPicture kept =
        keepImage(session.camera.windowShot(), QStringLiteral("e2e-build-viewer-empty-folder.png"));
    QVERIFY2(plainColourShare(picture) < 0.5,
             qPrintable(QStringLiteral("untextured: %1").arg(plainColourShare(picture))));
    verifyModelPlays(session, picture, Ring::Textured);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

QTEST_GUILESS_MAIN(TestE2eInputFiles)
#include "tst_e2e_inputfiles.moc"
