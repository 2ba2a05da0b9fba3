/*
 * Feeds sound, odd and broken 3DS files to ChunkCheck and checks its verdicts and the wording of
 * its refusals, mostly against what ModelScene then does with the same bytes. The helpers build
 * chunks as byte vectors and splice them into fixtures that lib3ds wrote; the data slots turn the
 * results into rows, and the test slots judge, load and play them. Files cut short are the case
 * where the two differ: ChunkCheck refuses them, while ModelScene still shows the meshes that lie
 * whole before the cut. Many rows come in pairs, one at a limit and one just past it, so a changed
 * limit needs both changed.
 */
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
#include <QStringList>
#include <QTest>

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>

#include <cstring>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// An id lib3ds has no name for: it skips such a chunk, and no file begins with
// one.
constexpr std::uint16_t unknownChunkId = 0x7A7A;

QByteArray toQt(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
Bytes fromQt(const QByteArray& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// The folder is static, so the fixtures are written once, on the first call, and shared by the
// tests that follow. A fixture that cannot be saved therefore fails whichever test asks first.
Bytes bytesOf(const std::string& fixture)
{
    static const FixtureFolder folder;
    return FixtureFolder::bytesOf(folder.path(fixture));
}

// With terminated false the closing 0 is left out, for a name that runs on to the end of its
// chunk.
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
    // Stopping at 4 keeps the shift below 32 bits, where it would be undefined. So le(0x1234, 2)
    // gives 34 12, and le(0, 8) serves as eight bytes of padding.
    for (int i = 0; i < size && i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return out;
}

// A chunk header alone: its id and the length it declares.
Bytes chunkHeader(std::uint16_t id, std::uint32_t length)
{
    // The length is written as given and should count these 6 bytes too; 0 and 5 make chunks that
    // are shorter than their own header.
    return cat(le(id, 2), le(length, 4));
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
    // The offset counts from the chunk's header: 0 is the id, 2 the length and 6 the first byte of
    // the payload. Nothing moves, so positions taken from seed also hold in the result.
    const std::size_t at = index.withId(id).at(0).begin + offset;
    Bytes out = seed;
    if (size == 2)
        ChunkIndex::setWord(out, at, static_cast<std::uint16_t>(value));
    else
        ChunkIndex::setDword(out, at, value);
    return out;
}

// A position track chunk of keys lin3 keys at frames firstFrame, firstFrame
// + step, ...
Bytes positionTrack(int keys, std::uint16_t flags = 0, std::int32_t firstFrame = 0,
                    std::int32_t step = 1)
{
    // Two bytes of flags and eight unused ones put the key count at payload offset 10, which is
    // byte 16 of the finished chunk. The rows that falsify the count patch it there.
    Bytes payload = cat(le(flags, 2), le(0, 8));
    payload = cat(payload, le(static_cast<std::uint32_t>(keys), 4));
    // A key is 18 bytes: the frame in 4, spline flags in 2 and three floats in 12. The flags stay
    // 0, so no spline values stand between them and the floats. Two keys make a chunk of 6 + 14 +
    // 36 = 56 bytes.
    for (int k = 0; k < keys; ++k)
        payload = cat(payload,
                      cat(le(static_cast<std::uint32_t>(firstFrame + k * step), 4), le(0, 2 + 12)));
    return MalformedCorpus::chunk(LIB3DS_POS_TRACK_TAG, payload);
}

// A morph track of one key, at frame 0, naming meshName.
Bytes morphTrack(const std::string& meshName)
{
    const Bytes header = cat(le(0, 2 + 8), le(1, 4));    // flags, unused, one key
    const Bytes key = cat(le(0, 4 + 2), text(meshName)); // frame, spline flags, name
    return MalformedCorpus::chunk(LIB3DS_MORPH_TRACK_TAG, cat(header, key));
}

// track may be several chunks one after the other; they then belong to the same node.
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
    // Four bytes come first, then 18 for each colour: a 6-byte header and three floats.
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

// Takes a file from disk through ModelScene and plays it. The result tells whether it loaded; the
// poses return nothing to check, and a crash in one ends the test program.
bool loads(const Bytes& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("model.3ds"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toQt(bytes)) != qint64(bytes.size()))
        return false;
    // load() opens the path itself, so what QFile still buffers has to reach the disk first.
    file.close();
    ModelScene scene;
    if (!scene.load(path.toLocal8Bit().constData()) || !scene.sceneData())
        return false;
    // An accepted file must also play: lib3ds's evaluation is where
    // repeating tracks fall.
    for (int frame = 0; frame <= 40; ++frame)
        scene.poseAt(frame);
    // The end of the animation may lie beyond frame 40.
    scene.poseAt(scene.frameCount());
    return true;
}

// A track chunk of the given tag whose keys, at frames, hold valueSize bytes.
Bytes trackChunk(std::uint16_t tag, std::size_t valueSize, std::uint16_t flags,
                 const std::vector<std::int32_t>& frames)
{
    // The layout is that of positionTrack, with the value's size and each key's frame left to the
    // caller. Frames {0, 0, 10} with 4-byte values give 14 + 3 * 10 = 44 bytes of payload.
    Bytes payload = cat(le(flags, 2), le(0, 8));
    payload = cat(payload, le(static_cast<std::uint32_t>(frames.size()), 4));
    for (std::int32_t frame : frames)
        payload =
            cat(payload, cat(le(static_cast<std::uint32_t>(frame), 4), Bytes(2 + valueSize, 0)));
    return MalformedCorpus::chunk(tag, payload);
}

// A node of the kind tag names, with no parent, holding track.
Bytes nodeOfKind(std::uint16_t kindTag, const Bytes& track)
{
    const Bytes header = cat(text("Tracked"), cat(le(0, 4), le(LIB3DS_NO_PARENT, 2)));
    return MalformedCorpus::chunk(kindTag,
                                  cat(MalformedCorpus::chunk(LIB3DS_NODE_HDR, header), track));
}

// One kind of track and the node it belongs to; repeatingTracksNeedASpan_data makes ten rows of
// each entry.
struct TrackKind {
    const char* name;
    std::uint16_t nodeTag;
    std::uint16_t trackTag;
    // Bytes of a key's value: 4 for one float, 12 for three, 16 for an angle and an axis. It must
    // match what lib3ds reads for trackTag, or the keys after the first are read from the wrong
    // place.
    std::size_t valueSize;
};

// Every interpolated track lib3ds reads and evaluates, by node kind.
const TrackKind interpolatedTracks[] = {
    {"object position", LIB3DS_OBJECT_NODE_TAG, LIB3DS_POS_TRACK_TAG, 12},
    {"object rotation", LIB3DS_OBJECT_NODE_TAG, LIB3DS_ROT_TRACK_TAG, 16},
    {"object scale", LIB3DS_OBJECT_NODE_TAG, LIB3DS_SCL_TRACK_TAG, 12},
    {"camera position", LIB3DS_CAMERA_NODE_TAG, LIB3DS_POS_TRACK_TAG, 12},
    {"camera field of view", LIB3DS_CAMERA_NODE_TAG, LIB3DS_FOV_TRACK_TAG, 4},
    {"camera roll", LIB3DS_CAMERA_NODE_TAG, LIB3DS_ROLL_TRACK_TAG, 4},
    {"target position", LIB3DS_TARGET_NODE_TAG, LIB3DS_POS_TRACK_TAG, 12},
    {"light position", LIB3DS_LIGHT_NODE_TAG, LIB3DS_POS_TRACK_TAG, 12},
    {"light colour", LIB3DS_LIGHT_NODE_TAG, LIB3DS_COL_TRACK_TAG, 12},
    {"spotlight hot spot", LIB3DS_SPOTLIGHT_NODE_TAG, LIB3DS_HOT_TRACK_TAG, 4},
    {"spotlight falloff", LIB3DS_SPOTLIGHT_NODE_TAG, LIB3DS_FALL_TRACK_TAG, 4},
    {"spotlight roll", LIB3DS_SPOTLIGHT_NODE_TAG, LIB3DS_ROLL_TRACK_TAG, 4},
    {"spotlight target position", LIB3DS_L_TARGET_NODE_TAG, LIB3DS_POS_TRACK_TAG, 12},
    {"ambient colour", LIB3DS_AMBIENT_NODE_TAG, LIB3DS_COL_TRACK_TAG, 12},
};

} // namespace

// Qt Test runs a slot ending in _data first and then its namesake once for each row;
// refusedFileReplacesHeldScene has no rows and runs once.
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
    void cutShortShowsWhatIsWhole_data();
    void cutShortShowsWhatIsWhole();
    void repeatingTracksNeedASpan_data();
    void repeatingTracksNeedASpan();
    void refusesUnplayableFixtures_data();
    void refusesUnplayableFixtures();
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
    // More than a bare chunk header, so that an empty read shows up here and not as a refusal.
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

    // The declared length is enough to step over the chunk, so its nine payload bytes are never
    // taken for headers.
    QTest::newRow("unknown chunk") << toQt(
        appendedTo(shiny, LIB3DS_MDATA, MalformedCorpus::chunk(unknownChunkId, Bytes(9, 0xEE))));
    // lib3ds stops reading a chunk's children at an id of 0.
    QTest::newRow("zero id ends a section") << toQt(appendedTo(
        shiny, LIB3DS_MDATA, cat(chunkHeader(LIB3DS_NULL_CHUNK, 0), Bytes{0xFF, 0xFF, 0xFF})));
    // These lie past the length the main chunk declares and so belong to no chunk.
    QTest::newRow("bytes after the file's chunk") << toQt(cat(shiny, Bytes(40, 0xAB)));
    // 63 characters and the closing 0 fill 64 bytes, the longest name let through;
    // refusesHazards_data has the one of 64 characters.
    QTest::newRow("material name of 63 characters")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, materialNamed(std::string(63, 'm'))));
    QTest::newRow("gradient of three colours")
        << toQt(appendedTo(shiny, LIB3DS_MDATA, gradient(3)));
    // The keys are at frames -8,388,608 and 8,388,608, so the span is 16,777,216, or 2 to the
    // 24th, up to which a float holds each whole number exactly.
    QTest::newRow("repeating track within float frames")
        << toQt(appendedTo(hierarchy, LIB3DS_KFDATA,
                           nodeWithTrack(positionTrack(2, LIB3DS_REPEAT, -(1 << 23), 1 << 24))));
    // Keys at frames 8,388,608 and 8,388,609, which a float still tells apart.
    QTest::newRow("keys within float frames")
        << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(2, 0, 1 << 23))));
    QTest::newRow("as many keys as allowed") << toQt(
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(ChunkCheck::maxKeys))));
    QTest::newRow("morph key naming 10 characters") << toQt(
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(morphTrack(std::string(10, 'm')))));
    // The offset passes the 6-byte header, the 2-byte revision and 7 bytes of name with its
    // closing 0, and so reaches the frame count. As a signed number 0xFFFFFFFB is -5.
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
    QTest::addColumn<QString>("reason"); // a part of the refusal
    const auto row = [](const char* name, const Bytes& file, const std::string& reason) {
        QTest::newRow(name) << toQt(file) << QString::fromStdString(reason);
    };
    // Words a position as the refusals do, with a comma between thousands: 4441 becomes " at byte
    // 4,441".
    const auto at = [](std::size_t offset) {
        return " at byte " + ChunkCheck::withThousands(offset);
    };
    const Bytes hierarchy = bytesOf("hierarchy");
    const Bytes shiny = bytesOf("shininess50");
    const Bytes texels = bytesOf("texels");
    const Bytes knot = FixtureFolder::bytesOf(FixtureFolder::shippedKnot());
    const ChunkIndex shinyIndex(shiny);
    // A chunk appended to this section begins here. What comes before keeps its place, so the
    // offset taken from shiny is also the one that the refusal of the changed file names.
    const std::size_t shinyMdataEnd = shinyIndex.withId(LIB3DS_MDATA).at(0).end;

    row("empty", {}, "too short to be a 3DS file");
    // One byte fewer than a chunk header.
    row("shorter than a header", Bytes(shiny.begin(), shiny.begin() + 5),
        "too short to be a 3DS file");
    row("unknown first chunk", patched(shiny, LIB3DS_M3DMAGIC, 0, unknownChunkId, 2),
        "does not begin with a 3DS main chunk");
    row("first chunk shorter than a header", patched(shiny, LIB3DS_M3DMAGIC, 2, 5, 4),
        "main chunk is shorter than a chunk header");

    // lib3ds steps on by a chunk's length: below a header it never moves on.
    row("chunk of length 0", appendedTo(shiny, LIB3DS_MDATA, chunkHeader(unknownChunkId, 0)),
        "a chunk" + at(shinyMdataEnd) + " is shorter than its own header");
    // 5 is the greatest length that is still shorter than a header.
    row("chunk of length 5", appendedTo(shiny, LIB3DS_MDATA, chunkHeader(unknownChunkId, 5)),
        "a chunk" + at(shinyMdataEnd) + " is shorter than its own header");
    const IndexedChunk points = shinyIndex.withId(LIB3DS_POINT_ARRAY).at(0);
    const IndexedChunk pointsParent = shinyIndex.chunks()[points.parent];
    // The length is one byte too much: were the points at 100 and their parent's end at 300, it
    // would be 201 and the chunk would end at 301.
    row("chunk running past its parent",
        patched(shiny, LIB3DS_POINT_ARRAY, 2,
                static_cast<std::uint32_t>(pointsParent.end - points.begin + 1), 4),
        "a chunk" + at(points.begin) + " runs past the end of the chunk that holds it");
    row("header cut by the parent's end", appendedTo(shiny, LIB3DS_MDATA, {1, 2, 3}),
        "a chunk header" + at(shinyMdataEnd) + " runs past the end of the chunk that holds it");

    // Offset 6 is the count. The mesh has 3 points, 36 bytes of floats, and a count of 4 asks for
    // 48.
    row("points counted past their chunk", patched(shiny, LIB3DS_POINT_ARRAY, 6, 4, 2),
        "an array" + at(points.begin) + " counts more items than its chunk holds");
    row("faces counted past their chunk", patched(shiny, LIB3DS_FACE_ARRAY, 6, 0xFFFF, 2),
        "a face list" + at(shinyIndex.withId(LIB3DS_FACE_ARRAY).at(0).begin) +
            " counts more faces than its chunk holds");
    row("texels counted past their chunk", patched(texels, LIB3DS_TEX_VERTS, 6, 4, 2),
        "counts more items than its chunk holds");
    // 6 bytes of header and 2 of count lead to the first face, and 2 more to its second corner.
    // The points are numbered 0 to 2, so 3 is the lowest number that is out of range.
    row("corner past the points", patched(shiny, LIB3DS_FACE_ARRAY, 8 + 2, 3, 2),
        "the mesh \"Tri\"" + at(shinyIndex.withId(LIB3DS_N_TRI_OBJECT).at(0).begin) +
            " has a face naming point 3 of its 3 points");
    // The group's name follows its header, so the count is at 6 + 5 + 1 = 12 and the first face
    // number at 14.
    const std::size_t groupCount = 6 + std::strlen("Shiny") + 1;
    row("material group naming a face past the list",
        patched(shiny, LIB3DS_MSH_MAT_GROUP, groupCount + 2, 1, 2),
        "names face 1 of the mesh's 1 faces");
    // Here the count grows to 2 while the chunk still holds a single face number.
    row("material group counted past its chunk",
        patched(shiny, LIB3DS_MSH_MAT_GROUP, groupCount, 2, 2),
        "a material group" + at(shinyIndex.withId(LIB3DS_MSH_MAT_GROUP).at(0).begin) +
            " counts more faces than its chunk holds");
    // Smoothing takes 4 bytes for each face; these 2 do not cover even the mesh's one face.
    row("smoothing shorter than the faces",
        appendedTo(shiny, LIB3DS_FACE_ARRAY, MalformedCorpus::chunk(LIB3DS_SMOOTH_GROUP, {1, 0})),
        "smoothing groups");

    row("keys counted past their track",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   [] {
                       Bytes track = positionTrack(2);
                       // The count says 3 where two keys follow, so the third would be read from
                       // beyond the track.
                       ChunkIndex::setDword(track, 16, 3);
                       return nodeWithTrack(track);
                   }()),
        "run past the end of its chunk");
    row("huge key count",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   [] {
                       Bytes track = positionTrack(1);
                       ChunkIndex::setDword(track, 16, 0x7FFFFFFF);
                       return nodeWithTrack(track);
                   }()),
        "declares 2147483647 keys; at most 8,192 are read");
    row("negative key count",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   [] {
                       Bytes track = positionTrack(0);
                       // The count is read as a signed number, which makes this -1. A check
                       // against the upper limit alone would let it pass.
                       ChunkIndex::setDword(track, 16, 0xFFFFFFFF);
                       return nodeWithTrack(track);
                   }()),
        "declares -1 keys");
    row("more keys than allowed",
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(ChunkCheck::maxKeys + 1))),
        "declares 8193 keys");
    // The chunks hold 4,097 and 4,096 keys, each within the limit. Their sum of 8,193 is what is
    // refused, since both fill the same track of the node.
    row("more keys than allowed over two chunks of one track",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   nodeWithTrack(cat(positionTrack(ChunkCheck::maxKeys / 2 + 1),
                                     positionTrack(ChunkCheck::maxKeys / 2)))),
        "brings its node's keys of that kind to 8,193; at most 8,192 are read");
    // The keys are at 33,554,432 and 33,554,433; the refusal names the first of them.
    row("key past float frames",
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(positionTrack(2, 0, 1 << 25))),
        "has a key at frame 33554432, beyond frame ±16,777,216");
    row("repeating track past float frames",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   nodeWithTrack(positionTrack(2, LIB3DS_REPEAT, -(1 << 25)))),
        "has a key at frame -33554432");

    // The position named is that of the name itself, 6 bytes on, behind the chunk's header.
    row("object name without an end",
        appendedTo(shiny, LIB3DS_MDATA,
                   MalformedCorpus::chunk(LIB3DS_NAMED_OBJECT, text(std::string(70, 'x'), false))),
        "a name" + at(shinyMdataEnd + 6) + " does not end within 63 characters");
    row("material name of 64 characters",
        appendedTo(shiny, LIB3DS_MDATA, materialNamed(std::string(64, 'm'))),
        "does not end within 63 characters");
    row("node name of 70 characters",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   MalformedCorpus::objectNode(std::string(70, 'n'), LIB3DS_NO_PARENT)),
        "does not end within 63 characters");
    row("morph key naming 11 characters",
        appendedTo(hierarchy, LIB3DS_KFDATA, nodeWithTrack(morphTrack(std::string(11, 'm')))),
        "does not end within 10 characters");
    // The revision comes before the name and the frame count after it. The name has its closing 0,
    // but one character too late for the limit of 12.
    row("keyframer name of 13 characters",
        appendedTo(hierarchy, LIB3DS_KFDATA,
                   MalformedCorpus::chunk(
                       LIB3DS_KFHDR, cat(le(5, 2), cat(text(std::string(13, 'k')), le(10, 4))))),
        "does not end within 12 characters");

    // Node ids: the first object node of "hierarchy" has id 0.
    const ChunkIndex hierarchyIndex(hierarchy);
    const std::size_t firstHeader = hierarchyIndex.withId(LIB3DS_NODE_HDR).at(0).begin;
    // Past the header chunk's own 6 bytes come the 8 letters of the name, its 0 and 4 bytes of
    // flags, so the parent id is 19 bytes in. The sum depends on the fixture's first node being
    // called $$$DUMMY.
    const std::size_t firstParent = firstHeader + 6 + std::strlen("$$$DUMMY") + 1 + 4;
    Bytes ownParent = hierarchy;
    ChunkIndex::setWord(ownParent, firstParent, 0);
    row("node its own parent", ownParent, "node 0 descends from itself");
    // Node 0 now names node 1 as its parent while node 1 still names node 0. The row leaves open
    // which of the two the refusal mentions.
    Bytes loop = ownParent;
    ChunkIndex::setWord(loop, firstParent, 1); // node 1, "E", is its child
    row("two nodes each other's parent", loop, "descends from itself");
    // Under an unknown id the header is skipped, so nothing sets this node's parent.
    Bytes headerless = hierarchy;
    ChunkIndex::setWord(headerless, firstHeader, unknownChunkId); // parent id stays 0
    row("first node without a header", headerless, "node 0 descends from itself");

    row("gradient of five colours", appendedTo(shiny, LIB3DS_MDATA, gradient(5)),
        "a gradient" + at(shinyMdataEnd) + " holds more than 3 colours of one kind");
    // Empty chunks of 6 bytes each are sound in themselves, so their number is the one thing wrong
    // here.
    row("more chunks in a section than allowed",
        appendedTo(
            shiny, LIB3DS_MDATA,
            repeated(MalformedCorpus::chunk(unknownChunkId, {}), ChunkCheck::maxChildren + 1)),
        "holds more than 8,192 chunks");
    // Nodes add up over keyframer sections, each within its chunk bound.
    const Bytes halfTheNodes = MalformedCorpus::chunk(
        LIB3DS_KFDATA,
        repeated(MalformedCorpus::objectNode("n", LIB3DS_NO_PARENT), ChunkCheck::maxNodes / 2));
    // Twice 4,096 nodes reach the limit exactly, and those that the fixture already has go past
    // it.
    row("more nodes than allowed",
        appendedTo(appendedTo(hierarchy, LIB3DS_M3DMAGIC, halfTheNodes), LIB3DS_M3DMAGIC,
                   halfTheNodes),
        "is one more than the 8,192 nodes read");
    // The number of nodes is well within its own limit. The faces of a mesh count again for each
    // node that draws it, and that total is what is refused.
    row("thirteen hundred nodes drawing the knot",
        appendedTo(knot, LIB3DS_KFDATA,
                   repeated(MalformedCorpus::objectNode("Knot", LIB3DS_NO_PARENT), 1300)),
        "faces, more than the 8,388,608 the viewer draws");
}

void TestChunkCheck::refusesHazards()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const std::optional<std::string> refusal = ChunkCheck::refusal(fromQt(file));
    // A failed QVERIFY leaves the slot, so refusal is not dereferenced below when it is empty.
    QVERIFY(refusal);
    QVERIFY2(QString::fromStdString(*refusal).contains(reason), refusal->c_str());
    QVERIFY(!ChunkCheck::accepts(fromQt(file)));
    // Loading comes last: a hazard that ChunkCheck lets through fails the test above before lib3ds
    // gets to read it.
    QVERIFY(!loads(fromQt(file)));
}

void TestChunkCheck::refusedFileReplacesHeldScene()
{
    QTemporaryDir dir;
    const Bytes good = bytesOf("frames3");
    // Cut short inside its first chunk, so that nothing of it is whole.
    Bytes bad = good;
    // The main chunk's header and 6 bytes more, too little for any mesh.
    bad.resize(12);
    // Each file is closed, and so written out, when its turn of the loop ends, before load() reads
    // it.
    for (const auto& [name, bytes] : {std::pair{"good.3ds", good}, std::pair{"bad.3ds", bad}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toQt(bytes));
    }
    ModelScene scene;
    QVERIFY(scene.load(dir.filePath("good.3ds").toLocal8Bit().constData()));
    QCOMPARE(scene.frameCount(), 3);
    QVERIFY(!scene.load(dir.filePath("bad.3ds").toLocal8Bit().constData()));
    // The failed load must also drop the scene held from before, so that nothing of good.3ds is
    // taken for bad.3ds.
    QCOMPARE(scene.sceneData(), nullptr);
    QCOMPARE(scene.frameCount(), 0);
}

void TestChunkCheck::cutShortShowsWhatIsWhole_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("cut");       // bytes kept of whole
    QTest::addColumn<int>("meshes");    // the first ones of whole; 0: refused
    QTest::addColumn<bool>("nodes");    // its keyframer is kept
    QTest::addColumn<QString>("reason"); // why it is refused
    const QDir outside(outsideModelsDir());
    const QByteArray test1 = fileBytes(outside.filePath("test1.3ds"));
    const QByteArray cubes = fileBytes(outside.filePath("cubes_with_alpha.3DS"));
    // The refusal for a cut that leaves no whole mesh. 10,654 is the length test1.3ds declares, so
    // this fits rows made from that file alone.
    const auto holds = [&](int cut) {
        return QStringLiteral("its main chunk declares 10,654 bytes, but it holds %1")
            .arg(QString::fromStdString(ChunkCheck::withThousands(cut)));
    };
    // test1.3ds: nine meshes of 930 bytes from byte 721, then its keyframer
    // from byte 9,091.
    QTest::newRow("test1 cut inside its ninth mesh") << test1 << 9000 << 8 << false << QString();
    QTest::newRow("test1 cut in its second mesh's header")
        << test1 << 1651 + 3 << 1 << false << QString();
    // The cut is 100 bytes into the keyframer. All nine meshes are whole, but a keyframer in part
    // is dropped altogether, hence no nodes.
    QTest::newRow("test1 cut inside its keyframer") << test1 << 9191 << 9 << false << QString();
    QTest::newRow("test1 short of its last byte") << test1 << 10653 << 9 << false << QString();
    // lib3ds also reads a file that is an editor chunk alone.
    const QByteArray editorAlone = test1.mid(16, 9075);
    QTest::newRow("an editor chunk alone, cut inside its ninth mesh")
        << editorAlone << 9000 - 16 << 8 << false << QString();
    QTest::newRow("cubes with alpha cut inside their third mesh")
        << cubes << 2610 + 400 << 2 << false << QString();
    // What follows a whole keyframer, cut, leaves it whole: it plays.
    const Bytes cube = fromQt(fileBytes(outside.filePath("RotatingCube.3DS")));
    // Appending raises the length that the main chunk declares by 106. Keeping 50 of those bytes
    // leaves the cube complete in a file that still counts as cut.
    const QByteArray trailed =
        toQt(appendedTo(cube, LIB3DS_M3DMAGIC, MalformedCorpus::chunk(unknownChunkId, Bytes(100, 1))));
    QTest::newRow("a cube cut in a chunk after its keyframer")
        << trailed << int(cube.size()) + 50 << 1 << true << QString();
    QTest::newRow("test1 cut inside its first mesh") << test1 << 800 << 0 << false << holds(800);
    QTest::newRow("test1 cut in its editor chunk's header")
        << test1 << 20 << 0 << false << holds(20);
    // Fewer than 6 bytes hold no declared length to compare with, so the reason is a different
    // one.
    QTest::newRow("test1 cut in its own header")
        << test1 << 4 << 0 << false << "it is too short to be a 3DS file";
    // A chunk before the cut that cannot be stepped over is damage, not a cut.
    QByteArray stuck = test1;
    // 4,441 is 721 + 4 * 930, the start of the fifth mesh, and the four bytes are its length. The
    // four whole meshes before it do not save the file.
    stuck[4441 + 2] = stuck[4441 + 3] = stuck[4441 + 4] = stuck[4441 + 5] = 0;
    QTest::newRow("test1 cut after a chunk of length 0")
        << stuck << 9000 << 0 << false << "a chunk at byte 4,441 is shorter than its own header";
}

// A file cut short, read from disk or from memory, shows the meshes that
// lie whole before the cut and says it was cut; where no mesh is whole, it
// is refused.
void TestChunkCheck::cutShortShowsWhatIsWhole()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, cut);
    QFETCH(int, meshes);
    QFETCH(bool, nodes);
    QFETCH(QString, reason);
    const auto meshNames = [](const ModelScene& scene) {
        QStringList names;
        for (const Scene::Mesh& mesh : scene.data().meshes)
            names << QString::fromStdString(mesh.name);
        return names;
    };
    ModelScene complete;
    // Rows that expect a refusal do not load whole, which may itself be damaged; the list of names
    // then stays empty.
    QVERIFY(meshes == 0 || complete.loadBytes(fromQt(whole)));
    const QStringList allMeshes = meshNames(complete);
    QVERIFY(allMeshes.size() >= meshes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.3ds"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(whole.left(cut)), qint64(cut));
    file.close();
    const Bytes kept = fromQt(whole.left(cut));
    for (const bool fromDisk : {true, false}) {
        ModelScene scene;
        std::string why;
        const bool loaded = fromDisk ? scene.load(QFile::encodeName(path).constData(), &why)
                                     : scene.loadBytes(kept, &why);
        QCOMPARE(loaded, meshes > 0);
        if (!loaded) {
            QCOMPARE(QString::fromStdString(why), reason);
            QVERIFY(!scene.cutShort());
            // A refused file has no meshes, nodes or frames to compare.
            continue;
        }
        // The names must match in order as well: the meshes kept are the first ones of the file.
        QCOMPARE(meshNames(scene), allMeshes.mid(0, meshes));
        QCOMPARE(!scene.data().nodes.empty(), nodes);
        if (nodes)
            QCOMPARE(scene.frameCount(), complete.frameCount());
        QVERIFY(scene.cutShort());
        QCOMPARE(scene.cutShort()->held, std::uint64_t(cut));
        // The declared length is the dword after the main chunk's id. For test1 cut at 9,000, held
        // is 9,000 and declared 10,654.
        QCOMPARE(scene.cutShort()->declared, std::uint64_t(ChunkIndex::dword(fromQt(whole), 2)));
        // Posing has to work as well where the keyframer was dropped.
        for (int frame = 0; frame <= 10; ++frame)
            scene.poseAt(frame);
    }
    // The judge of the file as it is still refuses it whole.
    QVERIFY(!ChunkCheck::accepts(kept));
}

void TestChunkCheck::repeatingTracksNeedASpan_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accepted");
    const Bytes hierarchy = bytesOf("hierarchy");
    const auto row = [&](const TrackKind& kind, const char* what, std::uint16_t flags,
                         const std::vector<std::int32_t>& frames, bool accepted) {
        const Bytes track = trackChunk(kind.trackTag, kind.valueSize, flags, frames);
        QTest::addRow("%s, %s", kind.name, what)
            << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, nodeOfKind(kind.nodeTag, track)))
            << accepted;
    };
    for (const TrackKind& kind : interpolatedTracks) {
        // The first and last keys share a frame, so there is no stretch of time to repeat.
        row(kind, "repeating, two keys at frame 0", LIB3DS_REPEAT, {0, 0}, false);
        row(kind, "repeating, three keys at frame 7", LIB3DS_REPEAT, {7, 7, 7}, false);
        row(kind, "two keys at frame 0", 0, {0, 0}, true);
        // A single key has no span either, yet is accepted.
        row(kind, "repeating, one key", LIB3DS_REPEAT, {0}, true);
        // Two keys may share a frame as long as the last lies later: the span here is 10.
        row(kind, "repeating, keys at frames 0, 0 and 10", LIB3DS_REPEAT, {0, 0, 10}, true);
        row(kind, "repeating, keys after frame 0", LIB3DS_REPEAT, {5, 10}, true);
        row(kind, "repeating, keys before frame 0", LIB3DS_REPEAT, {-10, -5}, true);
        // lib3ds adds a second chunk's keys to the same track and keeps its
        // flags.
        const auto twice = [&](const char* what, const std::vector<std::int32_t>& firstKeys,
                               std::uint16_t secondFlags,
                               const std::vector<std::int32_t>& secondKeys, bool accepted) {
            const Bytes tracks =
                cat(trackChunk(kind.trackTag, kind.valueSize, 0, firstKeys),
                    trackChunk(kind.trackTag, kind.valueSize, secondFlags, secondKeys));
            QTest::addRow("%s, %s", kind.name, what)
                << toQt(appendedTo(hierarchy, LIB3DS_KFDATA, nodeOfKind(kind.nodeTag, tracks)))
                << accepted;
        };
        // Together the chunks give keys at 0 and 0, and the flags of the second make the track
        // repeat, so neither chunk is at fault alone.
        twice("a key at 0, then a repeating chunk with another at 0", {0}, LIB3DS_REPEAT, {0},
              false);
        twice("a key at 0, then a repeating chunk with one at 10", {0}, LIB3DS_REPEAT, {10}, true);
        // The other way round: the second chunk's flags of 0 replace the repeat, and three keys at
        // frame 0 do no harm.
        twice("repeating keys at 0 and 0, then a chunk that does not repeat", {0, 0}, 0, {0}, true);
    }
}

void TestChunkCheck::repeatingTracksNeedASpan()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, accepted);
    const std::optional<std::string> refusal = ChunkCheck::refusal(fromQt(file));
    if (accepted) {
        // The message has to do without a refusal, since there is none when the check holds.
        QVERIFY2(!refusal, refusal ? refusal->c_str() : "");
        QVERIFY(loads(fromQt(file)));
    } else {
        QVERIFY(refusal);
        // The wording ties the refusal to the missing span; one for some other reason would fail
        // here.
        QVERIFY2(QString::fromStdString(*refusal).contains(" spans no frames"), refusal->c_str());
        QVERIFY(!loads(fromQt(file)));
    }
}

// Files lib3ds itself wrote, which fall in its evaluation.
void TestChunkCheck::refusesUnplayableFixtures_data()
{
    QTest::addColumn<QByteArray>("file");
    // A folder apart from the one bytesOf() uses, so these files do not mix with the playable
    // fixtures there.
    static const FixtureFolder folder;
    for (const std::string& name : ModelFixtures::unplayableNames()) {
        Lib3dsFile* scene = ModelFixtures::unplayable(name);
        const QString path = QDir(folder.folder()).filePath(QString::fromStdString(name + ".3ds"));
        QVERIFY(ModelFixtures::save(scene, path.toStdString()));
        // The row holds the bytes read back from disk, so the scene can go as soon as it is saved.
        lib3ds_file_free(scene);
        QTest::newRow(name.c_str()) << toQt(FixtureFolder::bytesOf(path));
    }
}

void TestChunkCheck::refusesUnplayableFixtures()
{
    QFETCH(QByteArray, file);
    const std::optional<std::string> refusal = ChunkCheck::refusal(fromQt(file));
    QVERIFY(refusal);
    // The start and the end of the message are checked separately because the position and the
    // frame between them differ from file to file. The file is judged but not loaded.
    QVERIFY2(refusal->starts_with("a repeating track at byte "), refusal->c_str());
    QVERIFY2(refusal->ends_with(", so it spans no frames"), refusal->c_str());
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestChunkCheck)
#include "tst_chunkcheck.moc"
