// The solid's files read back: STL and PLY by a reader of their bytes, OBJ
// by its v, vt, vn and f lines, STL also by Debian's admesh, which checks
// a solid the way printing software does.
#include "admesh.h"
#include "ringsolid.h"
#include "solidformats.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Sweeps rings, lays them on the bed, encodes them in four file formats and checks that the result
// still describes the same solid. Each test starts from exported and encodeSolid; the bytes then
// go through readFile to a strict reader for that format, or into a temporary file for admesh. All
// the readers fill a ReadMesh, whose ok has to be checked before its lists are used, and the tests
// compare those lists with the RingSolid in memory, face by face and in order. The macro lets a
// SolidFormat travel in a QVariant, which the format columns of the test tables need.
Q_DECLARE_METATYPE(SolidFormat)

namespace
{

// Single precision, as binary STL and this PLY layout store 32-bit floats; the solid itself has
// doubles, so comparisons round those first.
struct Vec {
    float x = 0, y = 0, z = 0;
};

// What a file gives back: its faces by their corners' places, and the
// indices where the format keeps shared corners.
struct ReadMesh {
    // Starts false and is set only at the end of a reader, so an early return can't pass for a
    // good read.
    bool ok = false;
    std::string problem;
    std::vector<std::array<Vec, 3>> faces;
    // One for each face, in the order of faces. It stays empty for PLY and OBJ, so the normal
    // check in readBack then has nothing to go through.
    std::vector<Vec> facetNormals;                                            // STL
    // Counted from 0 for both formats: readObj takes 1 off the numbers in the file, so they
    // compare directly with SolidTriangle::position.
    std::vector<std::array<std::uint32_t, 3>> indices;                        // PLY, OBJ
    std::vector<std::array<std::uint32_t, 3>> texCoordIndices, normalIndices; // OBJ
    std::vector<std::array<float, 2>> texCoords;                              // OBJ
    std::vector<Vec> normals;                                                 // OBJ
};

// Builds a new mesh, so the faces a reader had collected before the error are dropped.
ReadMesh failed(const std::string& problem)
{
    ReadMesh mesh;
    mesh.problem = problem;
    return mesh;
}

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at)
{
    // Takes the highest byte first and shifts it up: bytes 2C 01 00 00 give 0, 0, 1, then 1 * 256
    // + 44 = 300. Without the cast to unsigned char, a byte of 0x80 or more would be sign-extended
    // where char is signed and set all the bits above it. The caller has to make sure that four
    // bytes are there.
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

float littleEndianFloat(const std::string& bytes, std::size_t at)
{
    // Going through an integer makes the result independent of the machine's byte order, and
    // memcpy copies the bits without breaking the aliasing rules.
    const std::uint32_t bits = littleEndian32(bytes, at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

Vec vecAt(const std::string& bytes, std::size_t at)
{
    return {littleEndianFloat(bytes, at), littleEndianFloat(bytes, at + 4),
            littleEndianFloat(bytes, at + 8)};
}

ReadMesh readBinaryStl(const std::string& bytes)
{
    // 80 bytes of header and 4 of facet count. This has to come before the count is read, as
    // littleEndian32 doesn't check its range.
    if (bytes.size() < 84)
        return failed("shorter than the header");
    // Many programs tell the two kinds of STL apart by this first word and would parse a binary
    // file as text.
    if (bytes.compare(0, 5, "solid") == 0)
        return failed("header begins like ASCII STL");
    const std::uint32_t count = littleEndian32(bytes, 80);
    // The exact size also keeps every read in the loop within the bytes. 7 sides and 36 steps make
    // 504 facets, so 84 + 50 * 504 = 25284 bytes. The count is widened first because 50 times a
    // 32-bit count could wrap round.
    if (bytes.size() != 84 + 50 * std::size_t(count))
        return failed("size does not match " + std::to_string(count) + " facets");
    ReadMesh mesh;
    for (std::size_t i = 0; i < count; ++i) {
        // A record is 50 bytes: the normal at 0, the corners at 12, 24 and 36, and two attribute
        // bytes at 48.
        const std::size_t at = 84 + 50 * i;
        mesh.facetNormals.push_back(vecAt(bytes, at));
        mesh.faces.push_back({vecAt(bytes, at + 12), vecAt(bytes, at + 24), vecAt(bytes, at + 36)});
        if (bytes[at + 48] != 0 || bytes[at + 49] != 0)
            return failed("attribute bytes set");
    }
    mesh.ok = true;
    return mesh;
}

// Reads by words, so indentation and line breaks don't matter. Words read before a mismatch are
// gone from the stream, which is why callers give up on false.
bool expectWords(std::istream& in, std::initializer_list<const char*> words)
{
    std::string word;
    for (const char* expected : words)
        if (!(in >> word) || word != expected)
            return false;
    return true;
}

ReadMesh readAsciiStl(const std::string& text)
{
    std::istringstream in(text);
    // A new stream takes the global locale, which might expect a decimal comma; the classic one
    // reads a point.
    in.imbue(std::locale::classic());
    std::string word, name;
    // The name has to be one word: a second one would be read where facet or endsolid is due and
    // fail the file.
    if (!(in >> word) || word != "solid" || !(in >> name))
        return failed("no solid line");
    ReadMesh mesh;
    // The first word that isn't facet ends the loop and stays in word for the endsolid check
    // below.
    while (in >> word && word == "facet") {
        Vec n;
        if (!expectWords(in, {"normal"}) || !(in >> n.x >> n.y >> n.z) ||
            !expectWords(in, {"outer", "loop"}))
            return failed("bad facet start");
        std::array<Vec, 3> face;
        for (Vec& v : face)
            if (!expectWords(in, {"vertex"}) || !(in >> v.x >> v.y >> v.z))
                return failed("bad vertex");
        if (!expectWords(in, {"endloop", "endfacet"}))
            return failed("bad facet end");
        mesh.facetNormals.push_back(n);
        mesh.faces.push_back(face);
    }
    // The order matters: word is tested for endsolid first, then overwritten with the name that
    // follows it.
    if (word != "endsolid" || !(in >> word) || word != name)
        return failed("no endsolid line naming the solid");
    mesh.ok = !(in >> word);
    if (!mesh.ok)
        mesh.problem = "text after endsolid";
    return mesh;
}

ReadMesh readBinaryPly(const std::string& bytes)
{
    const std::string end = "end_header\n";
    const std::size_t headerEnd = bytes.find(end);
    if (bytes.compare(0, 4, "ply\n") != 0 || headerEnd == std::string::npos)
        return failed("no PLY header");
    std::istringstream header(bytes.substr(0, headerEnd));
    std::string line;
    std::vector<std::string> lines;
    // Comments are left out so that a title among them doesn't move the lines checked by index
    // below.
    while (std::getline(header, line))
        if (line.compare(0, 8, "comment ") != 0)
            lines.push_back(line);
    std::size_t vertices = 0, faces = 0;
    // The count is tested first, so that lines[1] to lines[7] exist. Order and types are fixed as
    // well, since the offsets below rely on three floats for a vertex and a one-byte count with
    // 4-byte indices for a face.
    if (lines.size() != 8 || lines[1] != "format binary_little_endian 1.0" ||
        std::sscanf(lines[2].c_str(), "element vertex %zu", &vertices) != 1 ||
        lines[3] != "property float x" || lines[4] != "property float y" ||
        lines[5] != "property float z" ||
        std::sscanf(lines[6].c_str(), "element face %zu", &faces) != 1 ||
        lines[7] != "property list uchar int vertex_indices")
        return failed("unexpected header");
    std::size_t at = headerEnd + end.size();
    // 12 bytes for a vertex, 1 + 3 * 4 = 13 for a face. With 252 vertices and 504 faces that is
    // 3024 + 6552 = 9576 bytes after the header.
    if (bytes.size() != at + 12 * vertices + 13 * faces)
        return failed("size does not match the header's counts");
    std::vector<Vec> points;
    for (std::size_t i = 0; i < vertices; ++i, at += 12)
        points.push_back(vecAt(bytes, at));
    ReadMesh mesh;
    for (std::size_t i = 0; i < faces; ++i, at += 13) {
        if (bytes[at] != 3)
            return failed("a face that is no triangle");
        std::array<std::uint32_t, 3> index;
        for (int k = 0; k < 3; ++k) {
            // The 1 skips the count byte. A negative index in the file reads as a huge unsigned
            // number, so the range check turns it down too.
            index[k] = littleEndian32(bytes, at + 1 + 4 * k);
            if (index[k] >= vertices)
                return failed("index out of range");
        }
        mesh.indices.push_back(index);
        mesh.faces.push_back({points[index[0]], points[index[1]], points[index[2]]});
    }
    mesh.ok = true;
    return mesh;
}

ReadMesh readObj(const std::string& text)
{
    std::istringstream in(text);
    ReadMesh mesh;
    std::vector<Vec> points;
    std::string line;
    std::vector<std::string> faceLines;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vec v;
            if (!(words >> v.x >> v.y >> v.z))
                return failed("bad v line: " + line);
            points.push_back(v);
        } else if (kind == "vt") {
            std::array<float, 2> t;
            if (!(words >> t[0] >> t[1]))
                return failed("bad vt line: " + line);
            mesh.texCoords.push_back(t);
        } else if (kind == "vn") {
            Vec n;
            if (!(words >> n.x >> n.y >> n.z))
                return failed("bad vn line: " + line);
            mesh.normals.push_back(n);
        } else if (kind == "f") {
            // Drops the f and keeps only the corners.
            faceLines.push_back(line.substr(1));
        } else if (!kind.empty() && kind != "#" && kind != "o") {
            // Strict on purpose: a piece of the title that ended up on a line of its own shows
            // here, unless it looks like a known kind. Blank lines have an empty kind and pass.
            return failed("unexpected line: " + line);
        }
    }
    // Faces may come before the lists they index in other files; here all
    // is known by now.
    for (const std::string& f : faceLines) {
        std::istringstream corners(f);
        std::array<std::uint32_t, 3> v, t, n;
        std::string corner;
        int count = 0;
        while (corners >> corner) {
            // Tested before the writes below, which have room for three corners only.
            if (count == 3)
                return failed("a face that is no triangle");
            unsigned long a, b, c;
            // OBJ counts from 1, so 0 is refused and the list's size is still valid. All three
            // numbers are required: a corner such as 1//1 stops the scan after the first.
            if (std::sscanf(corner.c_str(), "%lu/%lu/%lu", &a, &b, &c) != 3 || a < 1 ||
                a > points.size() || b < 1 || b > mesh.texCoords.size() || c < 1 ||
                c > mesh.normals.size())
                return failed("bad corner: " + corner);
            v[count] = std::uint32_t(a - 1);
            t[count] = std::uint32_t(b - 1);
            n[count] = std::uint32_t(c - 1);
            ++count;
        }
        if (count != 3)
            return failed("a face that is no triangle");
        mesh.indices.push_back(v);
        mesh.texCoordIndices.push_back(t);
        mesh.normalIndices.push_back(n);
        mesh.faces.push_back({points[v[0]], points[v[1]], points[v[2]]});
    }
    mesh.ok = true;
    return mesh;
}

ReadMesh readFile(const std::string& bytes, SolidFormat format)
{
    switch (format) {
    case SolidFormat::binaryStl:
        return readBinaryStl(bytes);
    case SolidFormat::asciiStl:
        return readAsciiStl(bytes);
    case SolidFormat::obj:
        return readObj(bytes);
    case SolidFormat::binaryPly:
        return readBinaryPly(bytes);
    }
    // Reached only by a value that is none of the four formats.
    return failed("no reader");
}

bool same(const Vec& v, const SolidPoint& p)
{
    // Exact equality, not a tolerance: the file has to give back the float nearest to the solid's
    // double, so the text formats need enough digits for that.
    return v.x == static_cast<float>(p.x) && v.y == static_cast<float>(p.y) &&
           v.z == static_cast<float>(p.z);
}

double volumeOf(const std::vector<std::array<Vec, 3>>& faces)
{
    // Adds a . (b x c) for each face, six times the signed volume of the tetrahedron it makes with
    // the origin. Corners (1,0,0), (0,1,0), (0,0,1) give 1, so a volume of 1/6; swapping two
    // corners changes the sign. For a closed surface the parts outside cancel, wherever the origin
    // is. The products are taken in double to keep rounding small.
    double sixTimes = 0.0;
    for (const auto& [a, b, c] : faces)
        sixTimes += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) +
                    double(a.y) * (double(b.z) * c.x - double(b.x) * c.z) +
                    double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    return sixTimes / 6.0;
}

RingSolid exported(int sides, int twist, int steps, double size)
{
    RingSolid solid = sweepRingSolid({sides, twist, steps});
    placeOnBed(solid, size);
    return solid;
}

// A number admesh reports on the line that begins with label.
bool admeshNumber(const QString& report, const QString& label, double* value)
{
    const QRegularExpression line(QRegularExpression::escape(label) +
                                  QStringLiteral("\\s*:\\s*([-0-9.]+)"));
    // Takes the first match. Without one, value is left as it was, so what the caller put there
    // survives.
    const QRegularExpressionMatch match = line.match(report);
    if (!match.hasMatch())
        return false;
    *value = match.captured(1).toDouble();
    return true;
}

} // namespace

class TestSolidFormats : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then the test of that name once for each row,
    // so the column names and types there have to match the QFETCH lines.
    void readBack_data();
    void readBack();
    void objKeepsTextureAndSideNormals();
    void admeshFindsNothingToRepair_data();
    void admeshFindsNothingToRepair();
    void titleStaysOnItsLine();
};

void TestSolidFormats::readBack_data()
{
    QTest::addColumn<SolidFormat>("format");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("steps");
    const std::pair<const char*, SolidFormat> formats[] = {{"binary STL", SolidFormat::binaryStl},
                                                           {"ASCII STL", SolidFormat::asciiStl},
                                                           {"OBJ", SolidFormat::obj},
                                                           {"PLY", SolidFormat::binaryPly}};
    for (auto [name, format] : formats) {
        QTest::addRow("%s, 5 sides, twist 2", name) << format << 5 << 2 << 360;
        QTest::addRow("%s, 7 sides, twist 3, 36 steps", name) << format << 7 << 3 << 36;
        // The largest case: 99 * 720 = 71280 corners and 142560 faces.
        QTest::addRow("%s, 99 sides, twist 99", name) << format << 99 << 99 << 720;
    }
}

// Every face back where it was, in its winding, with the volume it had.
void TestSolidFormats::readBack()
{
    QFETCH(SolidFormat, format);
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    const RingSolid solid = exported(sides, twist, steps, 80.0);
    const ReadMesh mesh = readFile(encodeSolid(solid, format, "Sarvell ring"), format);
    // Has to come first: the size check and the loops below mean nothing for a failed read.
    QVERIFY2(mesh.ok, mesh.problem.c_str());
    QCOMPARE(mesh.faces.size(), solid.triangles.size());
    for (std::size_t i = 0; i < mesh.faces.size(); ++i)
        for (int k = 0; k < 3; ++k)
            QVERIFY(same(mesh.faces[i][k], solid.positions[solid.triangles[i].position[k]]));

    // Where the format shares corners, it shares the solid's.
    if (format == SolidFormat::obj || format == SolidFormat::binaryPly)
        for (std::size_t i = 0; i < mesh.indices.size(); ++i)
            for (int k = 0; k < 3; ++k)
                QCOMPARE(mesh.indices[i][k], solid.triangles[i].position[k]);

    // A facet's normal is the unit normal of its corners' winding.
    for (std::size_t i = 0; i < mesh.facetNormals.size(); ++i) {
        const Vec& n = mesh.facetNormals[i];
        const auto& [a, b, c] = mesh.faces[i];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        // The dot product of the stored normal with the unit normal worked out from the corners: 1
        // when they agree, -1 for a reversed facet, 0 for a normal left at zero. The corners are
        // rounded to float, hence the tolerance.
        const double along =
            (n.x * cx + n.y * cy + n.z * cz) / std::sqrt(cx * cx + cy * cy + cz * cz);
        QVERIFY2(std::abs(along - 1.0) < 1e-4, qPrintable(QString::number(along)));
    }

    const double volume = volumeOf(mesh.faces);
    QVERIFY2(std::abs(volume - signedVolume(solid)) < 1e-5 * volume,
             qPrintable(QString("%1 read back, %2 written").arg(volume).arg(signedVolume(solid))));
}

void TestSolidFormats::objKeepsTextureAndSideNormals()
{
    const RingSolid solid = exported(6, 1, 72, 50.0);
    const ReadMesh mesh = readObj(encodeSolid(solid, SolidFormat::obj, "Sarvell ring"));
    QVERIFY2(mesh.ok, mesh.problem.c_str());
    QCOMPARE(mesh.texCoords.size(), solid.texCoords.size());
    QCOMPARE(mesh.normals.size(), solid.normals.size());
    for (std::size_t i = 0; i < solid.triangles.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            // Follows each side's own index to the value, so a wrong index fails as well as a
            // wrong number.
            const SolidTexCoord& t = solid.texCoords[solid.triangles[i].texCoord[k]];
            const auto& read = mesh.texCoords[mesh.texCoordIndices[i][k]];
            QCOMPARE(read[0], static_cast<float>(t.s));
            QCOMPARE(read[1], static_cast<float>(t.t));
            const Vec& n = mesh.normals[mesh.normalIndices[i][k]];
            QVERIFY(same(n, solid.normals[solid.triangles[i].normal[k]]));
            QVERIFY(std::abs(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) - 1.0f) < 1e-6f);
        }
    // The texture's seam stays where the ring closes: the last band's faces
    // reach s = 1 on the same corners that the first band's take at s = 0.
    const std::size_t lastBand = solid.triangles.size() - 2 * 6;
    // A band between two cross-sections has 2 * 6 triangles, so of the 2 * 6 * 72 = 864 the last
    // band starts at face 852. Its corner 2 lies on the closing cross-section, corner 0 of face 0
    // on the opening one.
    QCOMPARE(mesh.texCoords[mesh.texCoordIndices[lastBand][2]][0], 1.0f);
    QCOMPARE(mesh.texCoords[mesh.texCoordIndices[0][0]][0], 0.0f);
}

void TestSolidFormats::admeshFindsNothingToRepair_data()
{
    QTest::addColumn<SolidFormat>("format");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("size");
    QTest::newRow("binary, 5 sides, twist 2") << SolidFormat::binaryStl << 5 << 2 << 360 << 80.0;
    QTest::newRow("ASCII, 5 sides, twist 2") << SolidFormat::asciiStl << 5 << 2 << 360 << 80.0;
    QTest::newRow("binary, 7 sides, twist 3, 36 steps")
        << SolidFormat::binaryStl << 7 << 3 << 36 << 80.0;
    // Small facets: 720 steps round a 5 mm ring leave edges of about 5 * 3.14 / 720 = 0.02 mm at
    // the outer rim. STL repeats the corners in each facet, so neighbours have to be found from
    // coordinates alone.
    QTest::newRow("binary, 3 sides, no twist, 5 mm")
        << SolidFormat::binaryStl << 3 << 0 << 720 << 5.0;
    QTest::newRow("binary, 24 sides, twist 99")
        << SolidFormat::binaryStl << 24 << 99 << 720 << 80.0;
    QTest::newRow("binary, 99 sides, twist 99, 300 mm")
        << SolidFormat::binaryStl << 99 << 99 << 720 << 300.0;
}

void TestSolidFormats::admeshFindsNothingToRepair()
{
    QFETCH(SolidFormat, format);
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    QFETCH(double, size);
    // Deletes the directory when it goes out of scope, so it has to live until admesh has read the
    // file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("ring.stl");
    const RingSolid solid = exported(sides, twist, steps, size);
    {
        // The inner block closes the stream, and so writes out its buffer, before admesh opens the
        // file. Binary mode keeps line ends and bytes unchanged on every platform.
        std::ofstream out(path.toStdString(), std::ios::binary);
        out << encodeSolid(solid, format, "Sarvell ring");
        QVERIFY(out.good());
    }

    QString problem;
    const QString report = admeshReport(path, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    auto number = [&](const char* label) {
        // No count is negative, so a label absent from the report fails the comparisons below
        // instead of passing as 0.
        double value = -1;
        if (!admeshNumber(report, QString::fromLatin1(label), &value))
            qWarning("admesh said no \"%s\":\n%s", label, qPrintable(report));
        return value;
    };
    // Checks both ways: the phrase has to be there for binary and absent for ASCII.
    QCOMPARE(report.contains("Binary STL file"), format == SolidFormat::binaryStl);
    // Facets before and after its checks: none added, none removed.
    const QRegularExpression facets(QStringLiteral("Number of facets\\s*:\\s*(\\d+)\\s+(\\d+)"));
    const QRegularExpressionMatch counted = facets.match(report);
    QVERIFY2(counted.hasMatch(), qPrintable(report));
    // For 5 sides and 360 steps both columns have to say 3600.
    QCOMPARE(counted.captured(1).toULongLong(), qulonglong(solid.triangles.size()));
    QCOMPARE(counted.captured(2).toULongLong(), qulonglong(solid.triangles.size()));
    for (const char* label :
         {"Total disconnected facets", "Degenerate facets", "Edges fixed", "Facets removed",
          "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"})
        QVERIFY2(number(label) == 0.0, label);
    // The ring has to hang together as one shell.
    QCOMPARE(number("Number of parts"), 1.0);
    // admesh sums in single precision: its rounding, not a difference.
    const double volume = number("Volume");
    QVERIFY2(std::abs(volume - signedVolume(solid)) < 1e-4 * signedVolume(solid),
             qPrintable(QString("admesh %1, ours %2").arg(volume).arg(signedVolume(solid))));
}

// A title with line breaks must not break the text formats' structure.
void TestSolidFormats::titleStaysOnItsLine()
{
    const RingSolid solid = exported(4, 1, 36, 80.0);
    // Each piece would do harm on a line of its own: endsolid would end the ASCII solid early, be
    // an unknown line in OBJ and an extra header line in PLY, while the f line is a valid OBJ face
    // that only the face count below would show.
    const std::string title = "ring\nendsolid x\r\nf 1/1/1 2/2/2 3/3/3";
    for (SolidFormat format : {SolidFormat::asciiStl, SolidFormat::obj, SolidFormat::binaryPly,
                               SolidFormat::binaryStl}) {
        const ReadMesh mesh = readFile(encodeSolid(solid, format, title), format);
        QVERIFY2(mesh.ok, mesh.problem.c_str());
        QCOMPARE(mesh.faces.size(), solid.triangles.size());
    }
}

// Starts a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestSolidFormats)
#include "tst_solidformats.moc"
