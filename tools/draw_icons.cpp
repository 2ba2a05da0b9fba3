// Draws the ten 22x22 tool-bar pictures into app/icons as PNG files. Each is
// a pixel map, one character a pixel, so every edge lands exactly where it is
// meant to at this size and alpha is only ever fully off or fully on.
#include <QDir>
#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <cstring>

namespace
{

// The width and height of a picture: rows in a map, characters in a row and pixels in the image. A
// 23rd row in a map does not compile, but a missing one does and leaves a null pointer, which
// wellFormed would pass to strlen, so count the rows when editing.
constexpr int side = 22;
using PixelMap = std::array<const char*, side>;

// Turns one map character into its pixel. The palette is shared, so changing a shade here changes
// it in each picture that uses the letter; 'm', for one, colours both the clipboard and the
// magnifier's handle.
QRgb colourOf(char c)
{
    switch (c) {
    case 'k':
        return qRgba(0x20, 0x20, 0x20, 0xff); // outline
    case 'w':
        return qRgba(0xff, 0xff, 0xff, 0xff);
    case 'g':
        return qRgba(0xc8, 0xc8, 0xc8, 0xff); // light grey
    case 'd':
        return qRgba(0x80, 0x80, 0x80, 0xff); // mid grey
    case 'y':
        return qRgba(0xf6, 0xca, 0x45, 0xff); // folder front
    case 'o':
        return qRgba(0xc4, 0x92, 0x2c, 0xff); // folder inside
    case 'b':
        return qRgba(0x35, 0x6f, 0xd0, 0xff); // blue
    case 'n':
        return qRgba(0x14, 0x34, 0x78, 0xff); // navy
    case 'l':
        return qRgba(0xb4, 0xdc, 0xfa, 0xff); // glass
    case 'r':
        return qRgba(0xd0, 0x34, 0x34, 0xff); // red
    case 'e':
        return qRgba(0x30, 0xc0, 0x40, 0xff); // green light
    case 'm':
        return qRgba(0x9c, 0x62, 0x2c, 0xff); // brown
    // The maps write the empty background as '.', which has no case of its own. A mistyped letter
    // lands here too and shows as a transparent hole, not as an error.
    default:
        return qRgba(0, 0, 0, 0);
    }
}

// Rows run left to right, three to a source line, so the second source line holds rows 3 to 5.
// There the turned corner widens by one 'g' a row.
const PixelMap fileNew = {
    "......................", "....kkkkkkkkkk........", "....kwwwwwwwwkk.......",
    "....kwwwwwwwwkgk......", "....kwwwwwwwwkggk.....", "....kwwwwwwwwkgggk....",
    "....kwwwwwwwwkkkkkk...", "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...",
    "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...",
    "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...",
    "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...",
    "....kwwwwwwwwwwwwwk...", "....kwwwwwwwwwwwwwk...", "....kkkkkkkkkkkkkkk...",
    "......................",
};

// The front's left edge slants: it moves from column 5 in row 11 to column 1 in row 18, one column
// every two rows.
const PixelMap fileOpen = {
    "......................", "......................", "......................",
    "......................", ".kkkkkk...............", ".koooook..............",
    ".kooooookkkkkkkkk.....", ".kooooooooooooook.....", ".kooooooooooooook.....",
    ".kooooooooooooook.....", ".koookkkkkkkkkkkkkkkk.", ".koookyyyyyyyyyyyyyyk.",
    ".kookyyyyyyyyyyyyyyk..", ".kookyyyyyyyyyyyyyyk..", ".kokyyyyyyyyyyyyyyk...",
    ".kokyyyyyyyyyyyyyyk...", ".kkyyyyyyyyyyyyyyk....", ".kkyyyyyyyyyyyyyyk....",
    ".kyyyyyyyyyyyyyyk.....", ".kyyyyyyyyyyyyyyk.....", ".kkkkkkkkkkkkkkkk.....",
    "......................",
};

// Row 2 stops one column short of the rows below it, which clips the top right corner.
const PixelMap fileSave = {
    "......................", "......................", "..kkkkkkkkkkkkkkkkk...",
    "..kbbbkgggggddgkbbbk..", "..kbbbkgggggddgkbbbk..", "..kbbbkgggggddgkbbbk..",
    "..kbbbkgggggddgkbbbk..", "..kbbbkgggggddgkbbbk..", "..kbbbkkkkkkkkkkbbbk..",
    "..kbbbbbbbbbbbbbbbbk..", "..kbbbbbbbbbbbbbbbbk..", "..kbbkkkkkkkkkkkkbbk..",
    "..kbbkwwwwwwwwwwkbbk..", "..kbbkwddddddddwkbbk..", "..kbbkwwwwwwwwwwkbbk..",
    "..kbbkwddddddddwkbbk..", "..kbbkwwwwwwwwwwkbbk..", "..kbbkwddddddddwkbbk..",
    "..kbbkwwwwwwwwwwkbbk..", "..kkkkkkkkkkkkkkkkkk..", "......................",
    "......................",
};

// The two 'e' pixels in row 10 are the lamp, and no other map uses that letter.
const PixelMap print = {
    "......................", "......kkkkkkkkkk......", "......kwwwwwwwwk......",
    "......kwddddddwk......", "......kwwwwwwwwk......", "......kwddddddwk......",
    "......kwwwwwwwwk......", ".kkkkkkkkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwwwwwwwk.",
    ".kggggggggggggggggggk.", ".kgggggggggggggeegggk.", ".kggggggggggggggggggk.",
    ".kddddddddddddddddddk.", ".kddkkkkkkkkkkkkkkddk.", ".kdddkwwwwwwwwwwkdddk.",
    ".kkkkkwddddddddwkkkkk.", ".....kwwwwwwwwwwk.....", ".....kwddddddddwk.....",
    ".....kwwwwwwwwwwk.....", ".....kkkkkkkkkkkk.....", "......................",
    "......................",
};

// Redo is this picture mirrored.
const PixelMap undo = {
    "......................", "......................", "......................",
    "......................", "........kkkkkkk.......", "......kkkbbbbbkkk.....",
    ".....kkbbbbbbbbbkk....", "....kkbbbbbbbbbbbkk...", "....kbbbbkkkkkbbbbk...",
    "...kkbbbkk...kkbbbkk..", "...kbbbkk.....kkbbbk..", "...kbbbk.......kbbbk..",
    "kkkkbbbkkkk....kbbbk..", "kbbbbbbbbbk....kbbbk..", "kkbbbbbbbkk....kbbbk..",
    ".kkbbbbbkk.....kbbbk..", "..kkbbbkk......kbbbk..", "...kkbkk.......kbbbk..",
    "....kkk........kkkkk..", "......................", "......................",
    "......................",
};

// Each row reads the same from either end, so a change on one side needs its twin on the other.
// The holes in the handles are '.', so the tool bar shows through them.
const PixelMap editCut = {
    "......................", ".....kk........kk.....", ".....kgk......kgk.....",
    ".....kggk....kggk.....", "......kggk..kggk......", "......kggk..kggk......",
    ".......kggkkggk.......", ".......kggkkggk.......", "........kggggk........",
    "........kgddgk........", "........kgddgk........", "........kggggk........",
    ".......kggkkggk.......", "......kggk..kggk......", "...kkkkggk..kggkkkk...",
    "..krrrrrrk..krrrrrrk..", ".krrkkkrrk..krrkkkrrk.", ".krk...krk..krk...krk.",
    ".krk...krk..krk...krk.", ".krrkkkrrk..krrkkkrrk.", "..krrrrrk....krrrrrk..",
    "...kkkkk......kkkkk...",
};

// A map has one layer, so the overlap is drawn by hand: the front sheet is the back one moved 6
// columns right and 5 rows down, and hides what lies under it.
const PixelMap editCopy = {
    "......................", "..kkkkkkkkkkkk........", "..kwwwwwwwwwwk........",
    "..kwddddddddwk........", "..kwwwwwwwwwwk........", "..kwddddddddwk........",
    "..kwwwwwkkkkkkkkkkkk..", "..kwddddkwwwwwwwwwwk..", "..kwwwwwkwddddddddwk..",
    "..kwddddkwwwwwwwwwwk..", "..kwwwwwkwddddddddwk..", "..kwddddkwwwwwwwwwwk..",
    "..kwwwwwkwddddddddwk..", "..kwddddkwwwwwwwwwwk..", "..kwwwwwkwddddddddwk..",
    "..kkkkkkkwwwwwwwwwwk..", "........kwddddddddwk..", "........kwwwwwwwwwwk..",
    "........kwddddddddwk..", "........kwwwwwwwwwwk..", "........kkkkkkkkkkkk..",
    "......................",
};

const PixelMap editPaste = {
    "......................", "........kkkkkk........", "...kkkkkggggggkkkkk...",
    "...kmmmkggggggkmmmk...", "...kmmmkkkkkkkkmmmk...", "...kmmmmmmmmmmmmmmk...",
    "...kmmkkkkkkkkkkmmk...", "...kmmkwwwwwwwwkmmk...", "...kmmkwddddddwkmmk...",
    "...kmmkwwwwwwwwkmmk...", "...kmmkwddddddwkmmk...", "...kmmkwwwwwwwwkmmk...",
    "...kmmkwddddddwkmmk...", "...kmmkwwwwwwwwkmmk...", "...kmmkwddddddwkmmk...",
    "...kmmkwwwwwwwwkmmk...", "...kmmkwddddddwkmmk...", "...kmmkwwwwwwwwkmmk...",
    "...kmmkkkkkkkkkkmmk...", "...kmmmmmmmmmmmmmmk...", "...kkkkkkkkkkkkkkkk...",
    "......................",
};

// The lens is opaque like the rest, its shine being the few 'w' pixels in rows 5 to 7.
const PixelMap searchFind = {
    "......................", ".....kkkkkkk..........", "...kkkdddddkkk........",
    "..kkdddddddddkk.......", "..kdddllllldddk.......", ".kkddwwlllllddkk......",
    ".kddwllllllllddk......", ".kddwllllllllddk......", ".kddlllllllllddk......",
    ".kddlllllllllddk......", ".kddlllllllllddk......", ".kkddlllllllddkk......",
    "..kdddllllldddmkk.....", "..kkdddddddddmmmkk....", "...kkkdddddkmmmmmkk...",
    ".....kkkkkkkkmmmmmkk..", "............kkmmmmmkk.", ".............kkmmmmmk.",
    "..............kkmmmmk.", "...............kkmmkk.", "................kkkk..",
    "......................",
};

// The map is held by reference, not copied, so it has to outlive the entry; the maps above do,
// being namespace constants. The name is the file name without its extension.
struct Picture {
    const char* name;
    const PixelMap& pixels;
    bool mirrored;
};

// Files are written in this order. A new picture needs its map above and an entry here, and main
// picks it up from the table.
const Picture pictures[] = {
    {"filenew", fileNew, false},     {"fileopen", fileOpen, false},
    {"filesave", fileSave, false},   {"print", print, false},
    {"undo", undo, false},           {"redo", undo, true},
    {"editcut", editCut, false},     {"editcopy", editCopy, false},
    {"editpaste", editPaste, false}, {"searchfind", searchFind, false},
};

// Has to pass before draw, which reads 22 characters of each row unchecked and would run past the
// end of a shorter one. It looks at lengths only, not at whether the letters are in the palette.
bool wellFormed(const PixelMap& pixels)
{
    for (const char* row : pixels)
        if (std::strlen(row) != side)
            return false;
    return true;
}

QImage draw(const Picture& picture)
{
    // A new QImage holds uninitialised pixels, so the loops below set every one, transparent ones
    // included.
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Mirrored, x = 0 reads column 21 and x = 21 reads column 0. Row 12 of undo starts
            // with 'k' at column 0, so redo has that pixel at its right edge.
            const int column = picture.mirrored ? side - 1 - x : x;
            image.setPixel(x, y, colourOf(picture.pixels[y][column]));
        }
    return image;
}

} // namespace

// Exits with 2 for a wrong command line, 1 for a malformed map or a failed write, and 0 once all
// pictures are saved.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // QDir only names the folder and does not create it; if it is missing, the first save fails.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Picture& picture : pictures) {
        // Each map is checked just before it is drawn, so the pictures ahead of a malformed one
        // are already on disk when the program stops.
        if (!wellFormed(picture.pixels)) {
            std::fprintf(stderr, "%s: every row must be %d pixels\n", picture.name, side);
            return 1;
        }
        const QString path = folder.filePath(QString::fromUtf8(picture.name) + ".png");
        if (!draw(picture).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
