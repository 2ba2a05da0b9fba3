// Mipmap levels made on the processor, against the filter they stand in for:
// GL's own generation of the same levels.
#define GL_GLEXT_PROTOTYPES
#include "glcontext.h"
#include "imagelevels.h"

#include <QTest>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <random>
#include <vector>

// Lets std::vector<int> be a column of a test table; addColumn and QFETCH need the type declared.
Q_DECLARE_METATYPE(std::vector<int>)

namespace
{

// An image of grey texels (the same value in all four channels), rows
// bottom first.
ModelImage greyImage(int width, int height, const std::vector<int>& values)
{
    // values must hold width times height entries; nothing here checks that.
    ModelImage image;
    image.width = width;
    image.height = height;
    image.status = ModelImage::Status::read;
    for (int value : values)
        for (int channel = 0; channel < 4; ++channel)
            image.rgba.push_back(std::uint8_t(value));
    return image;
}

ModelImage noiseImage(int width, int height, unsigned seed)
{
    // The standard fixes what mt19937 yields for a seed, so a failing size fails again with the
    // same texels.
    std::mt19937 random(seed);
    ModelImage image;
    image.width = width;
    image.height = height;
    image.status = ModelImage::Status::read;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::uint8_t& byte : image.rgba)
        byte = std::uint8_t(random() & 0xff);
    return image;
}

// Level of the bound texture as GL holds it.
ModelImage levelOf(int level)
{
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    ModelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    // No padding between rows, to match the tightly sized buffer made just above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

// The largest gap between two bytes at the same place. It stops at the end of the shorter image,
// so callers compare the sizes first.
int largestDifference(const ModelImage& a, const ModelImage& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}

} // namespace

class TestImageLevels : public QObject
{
    Q_OBJECT

private slots:
    void halved_data();
    void halved();
    void chainAsGlMakesIt_data();
    void chainAsGlMakesIt();
};

// Expected values are worked out by hand. In the 5x1 row a result texel covers 2.5 source texels,
// giving 0.25 x 0 + 0.75 x 100 = 75 and 0.75 x 200 + 0.25 x 40 = 160.
void TestImageLevels::halved_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<std::vector<int>>("texels");
    QTest::addColumn<std::vector<int>>("expected");

    // 555 / 4 = 138.75, which rounds to 139; cutting off the fraction would give 138.
    QTest::newRow("2x2: the four's mean, rounded")
        << 2 << 2 << std::vector<int>{0, 100, 200, 255} << std::vector<int>{139};
    // The rows are 0, 10, 200, 200 and 20, 30, 100, 100: the left block's mean is 60 / 4 = 15, the
    // right one's 600 / 4 = 150.
    QTest::newRow("4x2: pairs of columns")
        << 4 << 2 << std::vector<int>{0, 10, 200, 200, 20, 30, 100, 100}
        << std::vector<int>{15, 150};
    QTest::newRow("3x1: the middle texel's centre")
        << 3 << 1 << std::vector<int>{0, 90, 180} << std::vector<int>{90};
    // Centres at 0.75 and 3.25 texels: a quarter of one, three of the next.
    QTest::newRow("5x1: between texels")
        << 5 << 1 << std::vector<int>{0, 100, 0, 200, 40} << std::vector<int>{75, 160};
    // The width is already 1, so only rows are averaged. 50 and 51 give 50.5, which rounds up to
    // 51.
    QTest::newRow("1x4: rows alone") << 1 << 4 << std::vector<int>{10, 20, 50, 51}
                                     << std::vector<int>{15, 51};
    QTest::newRow("1x1 stays") << 1 << 1 << std::vector<int>{77} << std::vector<int>{77};
}

void TestImageLevels::halved()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(std::vector<int>, texels);
    QFETCH(std::vector<int>, expected);

    const ModelImage smaller = halvedImage(greyImage(width, height, texels));
    // A side of 1 would halve to 0; it stays at 1 instead.
    QCOMPARE(smaller.width, std::max(width / 2, 1));
    QCOMPARE(smaller.height, std::max(height / 2, 1));
    QVERIFY(!smaller.isNull());
    std::vector<int> got;
    // A step of four bytes is one texel. Its first channel is kept for the comparison, and the
    // other three must equal it, as they did in the grey source.
    for (std::size_t i = 0; i < smaller.rgba.size(); i += 4) {
        got.push_back(smaller.rgba[i]);
        for (std::size_t channel = 1; channel < 4; ++channel)
            QCOMPARE(smaller.rgba[i + channel], smaller.rgba[i]);
    }
    QCOMPARE(got, expected);
}

// The tolerance is the largest gap allowed in a channel, in steps of 0 to 255.
void TestImageLevels::chainAsGlMakesIt_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tolerance");
    // Halves of whole texels: the same bytes as GL's.
    QTest::newRow("256x256, the knot's map") << 256 << 256 << 0;
    // The height reaches 1 at 4x1 while the width still has two halvings to go.
    QTest::newRow("64x16") << 64 << 16 << 0;
    // Weights between texels, which GL may round to 256ths another way.
    QTest::newRow("37x20, odd sides") << 37 << 20 << 2;
    QTest::newRow("1x9") << 1 << 9 << 2;
}

// Uploads noise as level 0, has GL make the remaining levels, then halves the same noise step by
// step and compares level by level.
void TestImageLevels::chainAsGlMakesIt()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, tolerance);
    // The context must exist before the first GL call and outlive the last.
    TestGLContext gl;
    QVERIFY(gl.isValid());

    ModelImage level = noiseImage(width, height, unsigned(width * 1000 + height));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // GL keeps an error until it is asked for, so this one check covers the upload and the
    // generation.
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));

    int levels = 1;
    while (level.width > 1 || level.height > 1) {
        // Halves the level made here, not the one GL made, so rounding differences can carry on
        // down the chain; the tolerance has to cover that too.
        level = halvedImage(level);
        const ModelImage made = levelOf(levels);
        // Equal sizes first: largestDifference would pass over the texels that only one image has.
        QCOMPARE(made.width, level.width);
        QCOMPARE(made.height, level.height);
        QVERIFY2(largestDifference(made, level) <= tolerance,
                 qPrintable(QStringLiteral("level %1 of %2x%3: %4 apart")
                                .arg(levels)
                                .arg(width)
                                .arg(height)
                                .arg(largestDifference(made, level))));
        ++levels;
    }
    glDeleteTextures(1, &texture);
}

QTEST_MAIN(TestImageLevels)
#include "tst_imagelevels.moc"
