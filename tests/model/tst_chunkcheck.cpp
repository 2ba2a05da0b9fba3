#include "chunkcheck.h"
#include "chunkindex.h"
#include "fixturefolder.h"
#include "malformedcorpus.h"
#include "modelfixtures.h"
#include "modelscene.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <lib3ds/chunk.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>

#include <cstring>

namespace
{

using Bytes = std::vector<std::uint8_t>;

QByteArray toQt(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
Bytes fromQt(const QByteArray& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

Bytes bytesOf(const std::string& fixture)
{
    static const FixtureFolder folder;
    return FixtureFolder::bytesOf(folder.path(fixture));
}

std::vector<std::uint8_t> text(const std::string& s, bool terminated = true)
{
    std::vector<std::uint8_t> out(s.begin(), s.end());
    if (terminated)
        out.push_back(0);
    return out;
}

Bytes cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// value in size little-endian bytes; bytes past its 32 bits are 0.
Bytes le(std::uint32_t value, int size)
{
    Bytes out(size, 0);
    for (int i = 0; i < size && i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return out;
}

// seed with chunk appended at the end of the first chunk of id inside.
Bytes appendedTo(const Bytes& seed, std::uint16_t inside, const Bytes& chunk)
{
    const ChunkIndex index(seed);
    return index.withAppended(index.indexOf(index.withId(inside).at(0)), chunk);
}

// seed with a word or dword changed at offset from the first chunk of id.
Bytes patched(Bytes seed, std::uint16_t id, std::size_t offset, std::uint32_t value, int size)
{
    const ChunkIndex index(seed);
    const std::size_t at = index.withId(id).at(0).begin + offset;
    Bytes out = seed;
    if (size == 2)
        ChunkIndex::setWord(out, at, static_cast<std::uint16_t>(value));
    else
        ChunkIndex::setDword(out, at, value);
    return out;
}

// A position track chunk of keys lin3 keys at frames 0, 1, ...
Bytes positionTrack(int keys, std::uint16_t flags = 0, std::int32_t firstFrame = 0)
{
    Bytes payload = cat(le(flags, 2), le(0, 8));
    payload = cat(payload, le(static_cast<std::uint32_t>(keys), 4));
    for (int k = 0; k < keys; ++k)
        payload =
            cat(payload, cat(le(static_cast<std::uint32_t>(firstFrame + k), 4), le(0, 2 + 12)));
    return MalformedCorpus::chunk(LIB3DS_POS_TRACK_TAG, payload);
}

Bytes nodeWithTrack(const Bytes& track)
{
    const Bytes header = cat(text("Tracked"), cat(le(0, 4), le(LIB3DS_NO_PARENT, 2)));
    return MalformedCorpus::chunk(LIB3DS_OBJECT_NODE_TAG,
                                  cat(MalformedCorpus::chunk(LIB3DS_NODE_HDR, header), track));
}

Bytes materialNamed(const std::string& name)
{
    return MalformedCorpus::chunk(LIB3DS_MAT_ENTRY,
                                  MalformedCorpus::chunk(LIB3DS_MAT_NAME, text(name)));
}

Bytes gradient(int colours)
{
    Bytes payload = le(0, 4);
    for (int c = 0; c < colours; ++c)
        payload = cat(payload, MalformedCorpus::chunk(LIB3DS_COLOR_F, Bytes(12, 0)));
    return MalformedCorpus::chunk(LIB3DS_V_GRADIENT, payload);
}

Bytes repeated(const Bytes& chunk, int times)
{
    Bytes out;
    for (int i = 0; i < times; ++i)
        out = cat(out, chunk);
    return out;
}

bool loads(const Bytes& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("model.3ds"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toQt(bytes)) != qint64(bytes.size()))
        return false;
    file.close();
    ModelScene scene;
    return scene.load(path.toLocal8Bit().constData()) && scene.scene;
}

} // namespace

class TestChunkCheck : public QObject
{
    Q_OBJECT

private slots:
    void acceptsWhatLib3dsWrote_data();
    void acceptsWhatLib3dsWrote();
    void acceptsFilesMadeElsewhere_data();
    void acceptsFilesMadeElsewhere();
    void acceptsHarmlessOddities_data();
    void acceptsHarmlessOddities();
    void refusesHazards_data();
    void refusesHazards();
    void refusedFileReplacesHeldScene();
};

void TestChunkCheck::acceptsWhatLib3dsWrote_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const std::string& name : ModelFixtures::fixtureNames())
        QTest::newRow(name.c_str()) << toQt(bytesOf(name));
    QTest::newRow("shipped knot") << toQt(FixtureFolder::bytesOf(FixtureFolder::shippedKnot()));
}

void TestChunkCheck::acceptsWhatLib3dsWrote()
{
    QFETCH(QByteArray, file);
    QVERIFY(file.size() > 6);
    QVERIFY(ChunkCheck::accepts(fromQt(file)));
    QVERIFY(loads(fromQt(file)));
}

void TestChunkCheck::acceptsFilesMadeElsewhere_data()
{
    QTest::addColumn<QString>("path");
    const QDir shared(outsideModelsDir());
    for (const QString& name : shared.entryList({"*.3ds", "*.3DS"}, QDir::Files))
        QTest::newRow(qPrintable(name)) << shared.filePath(name);
}

void TestChunkCheck::acceptsFilesMadeElsewhere()
{
    QFETCH(QString, path);
    const Bytes bytes = FixtureFolder::bytesOf(path);
    QVERIFY(ChunkCheck::accepts(bytes));
    QVERIFY(loads(bytes));
}

void TestChunkCheck::acceptsHarmlessOddities_data()
{
    QTest::addColumn<QByteArray>("file");
    const Bytes hierarchy = bytesOf("hierarchy");
    const Bytes shiny = bytesOf("shininess50");

    QTest::newRow("unknown chunk")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, MalformedCorpus::chunk(0x7A7A, Bytes(9, 0xEE))));
    // lib3ds stops reading a chunk's children at an id of 0.
    QTest::newRow("zero id ends a section")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, cat(le(0, 6), Bytes{0xFF, 0xFF, 0xFF})));
    QTest::newRow("bytes after the file's chunk") << toQt(cat(shiny, Bytes(40, 0xAB)));
    QTest::newRow("material name of 63 characters")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, materialNamed(std::string(63, 'm'))));
    QTest::newRow("gradient of three colours")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, gradient(3)));
    QTest::newRow("repeating track within float frames") << toQt(appendedTo(
        hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(2, LIB3DS_REPEAT, 1 << 23))));
    QTest::newRow("as many keys as allowed") << toQt(
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(ChunkCheck::maxKeys))));
    QTest::newRow("negative frame count")
        << toQt(patched(hierarchy, LIB3DS_KFHDR, 6 + 2 + 7, 0xFFFFFFFB, 4));
}

void TestChunkCheck::acceptsHarmlessOddities()
{
    QFETCH(QByteArray, file);
    QVERIFY(ChunkCheck::accepts(fromQt(file)));
    QVERIFY(loads(fromQt(file)));
}

void TestChunkCheck::refusesHazards_data()
{
    QTest::addColumn<QByteArray>("file");
    const Bytes hierarchy = bytesOf("hierarchy");
    const Bytes shiny = bytesOf("shininess50");
    const Bytes texels = bytesOf("texels");
    const Bytes knot = FixtureFolder::bytesOf(FixtureFolder::shippedKnot());
    const ChunkIndex shinyIndex(shiny);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("shorter than a header") << toQt(Bytes(shiny.begin(), shiny.begin() + 5));
    QTest::newRow("unknown first chunk") << toQt(patched(shiny, LIB3DS_M3DMAGIC, 0, 0x1234, 2));
    QTest::newRow("first chunk longer than the file") << toQt(
        patched(shiny, LIB3DS_M3DMAGIC, 2, static_cast<std::uint32_t>(shiny.size() + 1), 4));
    QTest::newRow("first chunk shorter than a header")
        << toQt(patched(shiny, LIB3DS_M3DMAGIC, 2, 5, 4));

    // lib3ds steps on by a chunk's length: below a header it never moves on.
    QTest::newRow("chunk of length 0")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, {0x34, 0x12, 0, 0, 0, 0}));
    QTest::newRow("chunk of length 5")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, {0x34, 0x12, 5, 0, 0, 0}));
    const IndexedChunk points = shinyIndex.withId(LIB3DS_POINT_ARRAY).at(0);
    const IndexedChunk pointsParent = shinyIndex.chunks()[points.parent];
    QTest::newRow("chunk running past its parent")
        << toQt(patched(shiny, LIB3DS_POINT_ARRAY, 2,
                        static_cast<std::uint32_t>(pointsParent.end - points.begin + 1), 4));
    QTest::newRow("header cut by the parent's end")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, {1, 2, 3}));

    QTest::newRow("points counted past their chunk")
        << toQt(patched(shiny, LIB3DS_POINT_ARRAY, 6, 4, 2));
    QTest::newRow("faces counted past their chunk")
        << toQt(patched(shiny, LIB3DS_FACE_ARRAY, 6, 0xFFFF, 2));
    QTest::newRow("texels counted past their chunk")
        << toQt(patched(texels, LIB3DS_TEX_VERTS, 6, 4, 2));
    QTest::newRow("corner past the points") << toQt(patched(shiny, LIB3DS_FACE_ARRAY, 8 + 2, 3, 2));
    const std::size_t groupCount = 6 + std::strlen("Shiny") + 1;
    QTest::newRow("material group naming a face past the list")
        << toQt(patched(shiny, LIB3DS_MSH_MAT_GROUP, groupCount + 2, 1, 2));
    QTest::newRow("material group counted past its chunk")
        << toQt(patched(shiny, LIB3DS_MSH_MAT_GROUP, groupCount, 2, 2));
    QTest::newRow("smoothing shorter than the faces") << toQt(
        appendedTo(shiny, LIB3DS_FACE_ARRAY, MalformedCorpus::chunk(LIB3DS_SMOOTH_GROUP, {1, 0})));

    QTest::newRow("keys counted past their track") << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, [] {
        Bytes track = positionTrack(2);
        ChunkIndex::setDword(track, 16, 3);
        return nodeWithTrack(track);
    }()));
    QTest::newRow("huge key count") << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, [] {
        Bytes track = positionTrack(1);
        ChunkIndex::setDword(track, 16, 0x7FFFFFFF);
        return nodeWithTrack(track);
    }()));
    QTest::newRow("negative key count") << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, [] {
        Bytes track = positionTrack(0);
        ChunkIndex::setDword(track, 16, 0xFFFFFFFF);
        return nodeWithTrack(track);
    }()));
    QTest::newRow("more keys than allowed") << toQt(appendedTo(
        hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(ChunkCheck::maxKeys + 1))));
    QTest::newRow("repeating track past float frames") << toQt(appendedTo(
        hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(2, LIB3DS_REPEAT, 1 << 25))));

    QTest::newRow("object name without an end") << toQt(
        appendedTo(shiny, LIB3DS_MDATA,
                   MalformedCorpus::chunk(LIB3DS_NAMED_OBJECT, text(std::string(70, 'x'), false))));
    QTest::newRow("material name of 64 characters")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, materialNamed(std::string(64, 'm'))));
    QTest::newRow("node name of 70 characters")
        << toQt(appendedTo(hierarchy, LIB3DS_KFDATA,
                           MalformedCorpus::objectNode(std::string(70, 'n'), LIB3DS_NO_PARENT)));
    QTest::newRow("keyframer name of 13 characters") << toQt(
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   MalformedCorpus::chunk(
                       LIB3DS_KFHDR, cat(le(5, 2), cat(text(std::string(13, 'k')), le(10, 4))))));

    // Node ids: the first object node of "hierarchy" has id 0.
    const ChunkIndex hierarchyIndex(hierarchy);
    const std::size_t firstHeader = hierarchyIndex.withId(LIB3DS_NODE_HDR).at(0).begin;
    const std::size_t firstParent = firstHeader + 6 + std::strlen("$$$DUMMY") + 1 + 4;
    Bytes ownParent = hierarchy;
    ChunkIndex::setWord(ownParent, firstParent, 0);
    QTest::newRow("node its own parent") << toQt(ownParent);
    Bytes loop = ownParent;
    ChunkIndex::setWord(loop, firstParent, 1); // node 1, "E", is its child
    QTest::newRow("two nodes each other's parent") << toQt(loop);
    Bytes headerless = hierarchy;
    ChunkIndex::setWord(headerless, firstHeader, 0x7777); // parent id stays 0
    QTest::newRow("first node without a header") << toQt(headerless);

    QTest::newRow("gradient of five colours") << toQt(appendedTo(shiny, LIB3DS_MDATA, gradient(5)));
    QTest::newRow("more chunks in a section than allowed") << toQt(
        appendedTo(shiny, LIB3DS_MDATA,
                   repeated(MalformedCorpus::chunk(0x7001, {}), ChunkCheck::maxChildren + 1)));
    QTest::newRow("more nodes than allowed") << toQt(appendedTo(
        hierarchy, LIB3DS_KFDATA,
        repeated(MalformedCorpus::objectNode("n", LIB3DS_NO_PARENT), ChunkCheck::maxNodes)));
    QTest::newRow("three hundred nodes drawing the knot") << toQt(appendedTo(
        knot, LIB3DS_KFDATA, repeated(MalformedCorpus::objectNode("Knot", LIB3DS_NO_PARENT), 300)));
}

void TestChunkCheck::refusesHazards()
{
    QFETCH(QByteArray, file);
    QVERIFY(!ChunkCheck::accepts(fromQt(file)));
    QVERIFY(!loads(fromQt(file)));
}

void TestChunkCheck::refusedFileReplacesHeldScene()
{
    QTemporaryDir dir;
    const Bytes good = bytesOf("frames3");
    Bytes bad = good;
    bad.resize(bad.size() - 1);
    for (const auto& [name, bytes] : {std::pair{"good.3ds", good}, std::pair{"bad.3ds", bad}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toQt(bytes));
    }
    ModelScene scene;
    QVERIFY(scene.load(dir.filePath("good.3ds").toLocal8Bit().constData()));
    QCOMPARE(scene.frameCount(), 3);
    QVERIFY(!scene.load(dir.filePath("bad.3ds").toLocal8Bit().constData()));
    QCOMPARE(scene.scene, nullptr);
    QCOMPARE(scene.frameCount(), 0);
}

QTEST_GUILESS_MAIN(TestChunkCheck)
#include "tst_chunkcheck.moc"
