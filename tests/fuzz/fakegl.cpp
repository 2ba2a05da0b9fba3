/*
 * Answers GL calls without drawing: the entry points check how they are called, read the memory GL
 * would read, and abort through breach() on misuse. One global Context, reached through gl(),
 * holds the state. Commands that change followed server state go through run(), which records them
 * in the list being compiled, executes them, or does both; callList() replays the record later.
 * Buffer objects and client arrays change the state directly, and glDrawRangeElements checks the
 * elements it would fetch against the stored buffers. A test calls reset(), takes settings() as a
 * snapshot, and afterwards uses the expect functions to find what was left open, changed or
 * undeleted.
 */
#include "fakegl.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace
{

// The smallest limits GL allows an implementation: a program within them
// works on every GL.
constexpr std::size_t modelviewStackDepth = 32;
// The depth counts the matrix in use as well, so 2 leaves room for one glPushMatrix; a second one
// before glPopMatrix is a breach.
constexpr std::size_t projectionStackDepth = 2;
constexpr std::size_t textureStackDepth = 2;
// Unlike a matrix stack this one starts empty: the number counts saved sets, so the sixteenth
// glPushAttrib still fits and the seventeenth does not.
constexpr std::size_t attribStackDepth = 16;
constexpr std::size_t clientAttribStackDepth = 16;
// Also what ends a list that calls itself: callList() turns back at this depth instead of
// recursing without end.
constexpr int maxListNesting = 64;
// Both the answer to GL_MAX_TEXTURE_SIZE and the bound that readImage() enforces, so a program
// that asks first is held to what it was told.
constexpr GLsizei maxTextureSize = 16384;

// What a display list holds of the commands that change what the fake
// checks; everything else in a list only needs checking once, when compiled.
enum class Op : std::uint8_t {
    matrixMode,
    pushMatrix,
    popMatrix,
    pushAttrib,
    popAttrib,
    enable,
    disable,
    depthMask,
    blendFunc,
    // Bindings of other texture targets leave no command, because the context follows the 2D
    // binding alone.
    bindTexture2D,
    lightModelTwoSide,
    callList
};

// One recorded command. The entry point has checked the arguments before it is made, so execute()
// takes them as they are. Commands without arguments leave a and b at 0; blendFunc is the one that
// uses both, for the source and the destination factor.
struct Command {
    Op op;
    GLuint a = 0;
    GLuint b = 0;
};

// What glCallList replays. Vertices, colours and matrix loads leave nothing in commands, so a list
// that draws a whole model can have an empty record here.
struct List {
    std::vector<Command> commands;
    // Holds a command that may not stand between glBegin and glEnd, so the
    // list may not be called there.
    bool outsideOnly = false;
};

// The list between glNewList and glEndList. It stays out of Context::lists until glEndList, so a
// call of the same name in the meantime still reaches the former list, if there is one.
struct Compiling {
    GLuint name = 0;
    GLenum mode = GL_COMPILE;
    List list;
    bool inBegin = false; // a list holds whole glBegin/glEnd pairs
};

// One glPushAttrib. The settings are copied whole whatever the mask says; restore() picks out the
// parts the mask covers when the set is popped.
struct Saved {
    GLbitfield mask;
    FakeGl::Settings settings;
    GLenum matrixMode;
};

// Everything the fake knows. Names of lists, textures, buffers and fences come from counters that
// start at 1 and are not turned back when something is deleted, so 0 is not handed out and a stale
// name is not mistaken for a newer object. A new member needs a default that suits a fresh
// context, since reset() relies on the defaults.
struct Context {
    FakeGl::Settings settings;
    GLenum matrixMode = GL_MODELVIEW;
    // Matrices pushed beyond the one in use, indexed by modeIndex(). 0 means that pushes and pops
    // are even, which expectIdle() asks for.
    std::array<std::size_t, 3> pushed{}; // per matrix mode
    std::vector<Saved> attribs;
    // Follows the commands that are executed; the list being compiled has its own flag in
    // Compiling. Under GL_COMPILE_AND_EXECUTE glBegin and glEnd set both.
    bool inBegin = false;
    // Empty while no list is being compiled; having a value is what makes run() record.
    std::optional<Compiling> compiling;
    std::unordered_map<GLuint, List> lists; // made and not deleted
    GLuint nextList = 1;
    GLuint nextTexture = 1;
    std::set<GLuint> textures; // made and not deleted
    // Whole copies of the client state: array sources, the enabled arrays and both buffer
    // bindings.
    std::vector<FakeGl::ClientArrays> clientAttribs;
    GLuint nextBuffer = 1;
    // Made and not deleted, each with the bytes last stored in it.
    std::unordered_map<GLuint, std::vector<unsigned char>> buffers;
    // Fences made and not deleted; a fence is a number, handed out as a
    // pointer that is never read through.
    std::set<std::uintptr_t> fences;
    // Starting at 1 keeps the pointer made from it from being null, which glDeleteSync takes to
    // mean that there is nothing to delete.
    std::uintptr_t nextFence = 1;
    // GL's own initial values: rows start at multiples of 4 bytes, and a row length of 0 means
    // that rows are as long as the image is wide.
    GLint unpackAlignment = 4;
    GLint unpackRowLength = 0;
    GLint unpackSkipRows = 0;
    GLint unpackSkipPixels = 0;
    // Goes up when a glVertex command is issued, also into a list, and by the index count in
    // glDrawRangeElements. Replaying a list adds nothing, because vertices are not recorded.
    std::uint64_t vertices = 0;
};

// The one context, made on first use. There is no locking, so GL calls must not come from two
// threads at once. reset() assigns to it in place, so references to it stay valid, though what
// they showed before is gone.
Context& gl()
{
    static Context context;
    return context;
}

// Pads to four digits, the way GL headers write their constants: 0x404 becomes "0x0404". Larger
// values grow to eight digits, which with the prefix and the final zero take 11 of the 16
// characters.
std::string hex(GLenum value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Folds every byte read into a value the compiler must keep, so the reads
// happen and a sanitizer checks each one.
volatile std::uint64_t readSink = 0;

// Touches exactly the given number of bytes, so that a sanitizer reports an array shorter than the
// GL call says it is. A count of 0 returns before the null check, as in glDeleteTextures(0,
// nullptr), where GL would read nothing either.
void readAll(const void* data, std::size_t bytes, const char* function)
{
    if (bytes == 0)
        return;
    if (!data)
        FakeGl::breach(std::string(function) + " is handed a null array");
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t sum = 0;
    std::size_t at = 0;
    // Eight bytes at a time for speed, and the rest singly so as not to read past the end: 19
    // bytes are two words and three bytes. The memcpy is there because the data need not be
    // aligned for a 64-bit read.
    for (; at + 8 <= bytes; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + at, 8);
        sum = sum * 31 + word;
    }
    for (; at < bytes; ++at)
        sum = sum * 31 + p[at];
    // Written out because compound assignment to a volatile is deprecated in C++20. The value
    // itself means nothing.
    readSink = readSink + sum;
}

// Turns a count of values into bytes by their type: a matrix of 16 values is 64 bytes as GLfloat
// and 128 as GLdouble.
template <typename T> void readValues(const T* values, std::size_t count, const char* function)
{
    readAll(values, count * sizeof(T), function);
}

// Whether the next command falls between glBegin and glEnd in the stream it is going to. While a
// list is compiled that is the list's own stream, whatever the context is doing.
bool streamInBegin()
{
    return gl().compiling ? gl().compiling->inBegin : gl().inBegin;
}

// False just under GL_COMPILE, where commands are recorded and the state must stay as it is until
// the list is called.
bool executing()
{
    return !gl().compiling || gl().compiling->mode == GL_COMPILE_AND_EXECUTE;
}

// For commands GL refuses between glBegin and glEnd.
void outsideBeginEnd(const char* function)
{
    if (streamInBegin())
        FakeGl::breach(std::string(function) + " between glBegin and glEnd");
    // Needed even for commands that leave no record, such as glLoadIdentity: when the list is
    // called later, this flag is what tells that it may not stand between glBegin and glEnd.
    if (gl().compiling)
        gl().compiling->list.outsideOnly = true;
}

// For commands that are never compiled into a list but run at once.
void immediate(const char* function)
{
    // Asks the context and not streamInBegin(): the command acts now, even while a list is
    // compiled, so a glBegin that is merely being recorded under GL_COMPILE does not count.
    if (gl().inBegin)
        FakeGl::breach(std::string(function) + " between glBegin and glEnd");
}

// The default stands for GL_TEXTURE because glMatrixMode has refused other modes before one can be
// stored. modeIndex() and stackDepth() rest on the same rule.
const char* modeName(GLenum mode)
{
    switch (mode) {
    case GL_MODELVIEW:
        return "GL_MODELVIEW";
    case GL_PROJECTION:
        return "GL_PROJECTION";
    default:
        return "GL_TEXTURE";
    }
}

// The place of a mode's counter in Context::pushed. stateValues() uses the numbers 0, 1 and 2
// directly, so the order must stay the same in both.
std::size_t modeIndex(GLenum mode)
{
    return mode == GL_MODELVIEW ? 0 : mode == GL_PROJECTION ? 1 : 2;
}

std::size_t stackDepth(GLenum mode)
{
    return mode == GL_MODELVIEW    ? modelviewStackDepth
           : mode == GL_PROJECTION ? projectionStackDepth
                                   : textureStackDepth;
}

// Whether glPushAttrib(mask) saves the enable state of cap.
bool savesEnable(GLbitfield mask, GLenum cap)
{
    // GL_ENABLE_BIT covers enable states of every kind. Without it a capability is saved by the
    // bit of the group it belongs to, so GL_DEPTH_TEST comes back with GL_DEPTH_BUFFER_BIT but not
    // with GL_COLOR_BUFFER_BIT.
    if (mask & GL_ENABLE_BIT)
        return true;
    switch (cap) {
    case GL_BLEND:
    case GL_ALPHA_TEST:
    case GL_DITHER:
    case GL_COLOR_LOGIC_OP:
        return (mask & GL_COLOR_BUFFER_BIT) != 0;
    case GL_DEPTH_TEST:
        return (mask & GL_DEPTH_BUFFER_BIT) != 0;
    case GL_LIGHTING:
    case GL_COLOR_MATERIAL:
        return (mask & GL_LIGHTING_BIT) != 0;
    case GL_CULL_FACE:
    case GL_POLYGON_SMOOTH:
    case GL_POLYGON_STIPPLE:
    case GL_POLYGON_OFFSET_FILL:
    case GL_POLYGON_OFFSET_LINE:
    case GL_POLYGON_OFFSET_POINT:
        return (mask & GL_POLYGON_BIT) != 0;
    case GL_NORMALIZE:
    case GL_RESCALE_NORMAL:
        return (mask & GL_TRANSFORM_BIT) != 0;
    case GL_FOG:
        return (mask & GL_FOG_BIT) != 0;
    case GL_SCISSOR_TEST:
        return (mask & GL_SCISSOR_BIT) != 0;
    case GL_STENCIL_TEST:
        return (mask & GL_STENCIL_BUFFER_BIT) != 0;
    case GL_LINE_SMOOTH:
    case GL_LINE_STIPPLE:
        return (mask & GL_LINE_BIT) != 0;
    case GL_POINT_SMOOTH:
        return (mask & GL_POINT_BIT) != 0;
    case GL_MULTISAMPLE:
        return (mask & GL_MULTISAMPLE_BIT) != 0;
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_3D:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
    case GL_TEXTURE_GEN_R:
    case GL_TEXTURE_GEN_Q:
        return (mask & GL_TEXTURE_BIT) != 0;
    default:
        // Lights and clip planes have consecutive numbers, so ranges serve in place of a case for
        // each.
        if (cap >= GL_LIGHT0 && cap <= GL_LIGHT7)
            return (mask & GL_LIGHTING_BIT) != 0;
        if (cap >= GL_CLIP_PLANE0 && cap <= GL_CLIP_PLANE5)
            return (mask & GL_TRANSFORM_BIT) != 0;
        // A capability not named above comes back only with GL_ENABLE_BIT. One that the program
        // starts to use inside a narrower glPushAttrib needs a case here, or expectSettings() may
        // find it changed after the pop.
        return false;
    }
}

// Undoes what changed since the push, but just in the groups the mask names; the rest keeps its
// present value. Client arrays and buffer bindings are left alone, since they belong to
// glPushClientAttrib.
void restore(const Saved& saved)
{
    FakeGl::Settings& now = gl().settings;
    // The union of what is on now and what was on then, since a capability may have gone either
    // way. Say GL_BLEND was on at the push, GL_FOG is on now and the mask is GL_COLOR_BUFFER_BIT:
    // GL_BLEND is switched on again, while GL_FOG, outside the mask, stays on. Being a copy, the
    // set can be walked while now.enabled changes.
    std::set<GLenum> caps = now.enabled;
    caps.insert(saved.settings.enabled.begin(), saved.settings.enabled.end());
    for (GLenum cap : caps) {
        if (!savesEnable(saved.mask, cap))
            continue;
        if (saved.settings.enabled.count(cap))
            now.enabled.insert(cap);
        else
            now.enabled.erase(cap);
    }
    if (saved.mask & GL_DEPTH_BUFFER_BIT)
        now.depthMask = saved.settings.depthMask;
    if (saved.mask & GL_COLOR_BUFFER_BIT) {
        now.blendSource = saved.settings.blendSource;
        now.blendDestination = saved.settings.blendDestination;
    }
    // The matrix mode belongs to the transform group, so a push without GL_TRANSFORM_BIT lets a
    // later glMatrixMode outlive the pop.
    if (saved.mask & GL_TRANSFORM_BIT)
        gl().matrixMode = saved.matrixMode;
    if (saved.mask & GL_TEXTURE_BIT)
        now.texture2D = saved.settings.texture2D;
    if (saved.mask & GL_LIGHTING_BIT)
        now.lightModelTwoSide = saved.settings.lightModelTwoSide;
}

void execute(const Command& command, int nesting);

// Replays a list's commands one level deeper than the call. run() starts at nesting 0, so levels 0
// to 63 are followed and a call at level 64 is dropped without a breach.
void callList(GLuint name, int nesting)
{
    if (nesting >= maxListNesting)
        return; // GL stops descending here
    const auto found = gl().lists.find(name);
    if (found == gl().lists.end())
        return; // calling a name that is no list does nothing
    // Tested when the call is executed, because the list may have been compiled long before and
    // outside a glBegin. glCallList makes its own test for calls that go into a list.
    if (gl().inBegin && found->second.outsideOnly)
        FakeGl::breach("glCallList(" + std::to_string(name) +
                       ") between glBegin and glEnd, of a list that may not be called there");
    // A copy: a list may be replaced while it runs only through glNewList,
    // which cannot stand in a list, but deleting one can.
    const std::vector<Command> commands = found->second.commands;
    for (const Command& command : commands)
        execute(command, nesting + 1);
}

// Applies one command to the context. Stack overflow and underflow are found here and not in the
// entry points, so a list compiled with GL_COMPILE breaches when it is called, on the stacks as
// they are then.
void execute(const Command& command, int nesting)
{
    Context& c = gl();
    switch (command.op) {
    case Op::matrixMode:
        c.matrixMode = command.a;
        return;
    case Op::pushMatrix: {
        std::size_t& pushed = c.pushed[modeIndex(c.matrixMode)];
        // One place is taken by the matrix in use. On the modelview stack of 32, 31 pushes pass;
        // at the next one pushed is 31, and 31 + 1 reaches the depth.
        if (pushed + 1 >= stackDepth(c.matrixMode))
            FakeGl::breach(std::string("glPushMatrix overflows the ") + modeName(c.matrixMode) +
                           " stack of " + std::to_string(stackDepth(c.matrixMode)));
        ++pushed;
        return;
    }
    case Op::popMatrix: {
        std::size_t& pushed = c.pushed[modeIndex(c.matrixMode)];
        if (pushed == 0)
            FakeGl::breach(std::string("glPopMatrix with nothing pushed on the ") +
                           modeName(c.matrixMode) + " stack");
        --pushed;
        return;
    }
    case Op::pushAttrib:
        if (c.attribs.size() >= attribStackDepth)
            FakeGl::breach("glPushAttrib overflows the attribute stack of " +
                           std::to_string(attribStackDepth));
        // The matrix mode is saved beside the settings because Settings does not hold it;
        // restore() gets it from there.
        c.attribs.push_back({command.a, c.settings, c.matrixMode});
        return;
    case Op::popAttrib:
        if (c.attribs.empty())
            FakeGl::breach("glPopAttrib with nothing pushed");
        // The set is read before it is popped, since back() refers into the vector and pop_back()
        // destroys it.
        restore(c.attribs.back());
        c.attribs.pop_back();
        return;
    case Op::enable:
        c.settings.enabled.insert(command.a);
        return;
    case Op::disable:
        c.settings.enabled.erase(command.a);
        return;
    case Op::depthMask:
        c.settings.depthMask = command.a != 0;
        return;
    case Op::blendFunc:
        c.settings.blendSource = command.a;
        c.settings.blendDestination = command.b;
        return;
    case Op::bindTexture2D:
        c.settings.texture2D = command.a;
        return;
    case Op::lightModelTwoSide:
        c.settings.lightModelTwoSide = command.a != 0;
        return;
    case Op::callList:
        callList(command.a, nesting);
        return;
    }
}

// The one way for a command to reach the state that lists can change. GL_COMPILE records it,
// GL_COMPILE_AND_EXECUTE records and executes it, and outside a list it is just executed. Entry
// points do their checks first, so a recorded command is not checked for its arguments again.
void run(const Command& command)
{
    if (gl().compiling)
        gl().compiling->list.commands.push_back(command);
    if (executing())
        execute(command, 0);
}

// Shared by the glVertex entry points. It asks the stream the vertex goes to, so a glBegin in the
// list being compiled is enough even if the context has none open.
void vertex(const char* function)
{
    if (!streamInBegin())
        FakeGl::breach(std::string(function) + " outside glBegin and glEnd");
    ++gl().vertices;
}

// Values per parameter of the glMaterial, glLight and glLightModel families.
std::size_t materialValues(GLenum face, GLenum pname, const char* function)
{
    // Returning the count together with the checks lets the callers that take an array read just
    // as much as GL would: 4 values for a colour, 1 for the shininess.
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK)
        FakeGl::breach(std::string(function) + " of face " + hex(face));
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_SHININESS:
        return 1;
    case GL_COLOR_INDEXES:
        return 3;
    default:
        // No return follows because breach() does not come back; the other defaults like this one
        // depend on that too.
        FakeGl::breach(std::string(function) + " of parameter " + hex(pname));
    }
}

std::size_t lightValues(GLenum light, GLenum pname, const char* function)
{
    // Eight lights, the number that GL_MAX_LIGHTS is answered with in stateValues(); the two must
    // change together.
    if (light < GL_LIGHT0 || light > GL_LIGHT7)
        FakeGl::breach(std::string(function) + " of light " + hex(light));
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
        return 1;
    default:
        FakeGl::breach(std::string(function) + " of parameter " + hex(pname));
    }
}

// The single-value forms use the count to refuse GL_LIGHT_MODEL_AMBIENT, and the array forms use
// it to know how much to read.
std::size_t lightModelValues(GLenum pname, const char* function)
{
    switch (pname) {
    case GL_LIGHT_MODEL_AMBIENT:
        return 4;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
    case GL_LIGHT_MODEL_TWO_SIDE:
    case GL_LIGHT_MODEL_COLOR_CONTROL:
        return 1;
    default:
        FakeGl::breach(std::string(function) + " of parameter " + hex(pname));
    }
}

std::size_t texParameterValues(GLenum target, GLenum pname, const char* function)
{
    if (target != GL_TEXTURE_1D && target != GL_TEXTURE_2D && target != GL_TEXTURE_3D &&
        target != GL_TEXTURE_CUBE_MAP)
        FakeGl::breach(std::string(function) + " of target " + hex(target));
    // The border colour is the one parameter with four values. Other names are not checked but
    // taken as single values.
    return pname == GL_TEXTURE_BORDER_COLOR ? 4 : 1;
}

// Works like texParameterValues(): the target is checked, and the environment colour is the
// parameter with four values.
std::size_t texEnvValues(GLenum target, GLenum pname, const char* function)
{
    if (target != GL_TEXTURE_ENV)
        FakeGl::breach(std::string(function) + " of target " + hex(target));
    return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1;
}

// Bytes per pixel of image data in format and type.
std::size_t pixelBytes(GLenum format, GLenum type, const char* function)
{
    // First the components per pixel, then their size. GL_RGB as GL_UNSIGNED_BYTE gives 3 bytes,
    // GL_RGBA as GL_FLOAT gives 16.
    std::size_t components = 0;
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_DEPTH_COMPONENT:
        components = 1;
        break;
    case GL_LUMINANCE_ALPHA:
        components = 2;
        break;
    case GL_RGB:
    case GL_BGR:
        components = 3;
        break;
    case GL_RGBA:
    case GL_BGRA:
        components = 4;
        break;
    default:
        FakeGl::breach(std::string(function) + " of format " + hex(format));
    }
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return components;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
        return 2 * components;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        return 4 * components;
    // Packed types hold a whole pixel in one value, so their size does not depend on the component
    // count.
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1:
        return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
        return 4;
    default:
        FakeGl::breach(std::string(function) + " of type " + hex(type));
    }
}

// Reads the pixels of a width x height image as GL unpacks them from
// client memory: rows padded to the unpack alignment, after the skipped
// rows and pixels.
void readImage(GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels,
               const char* function)
{
    // Negative sizes must be refused first, since the later conversions to std::size_t would turn
    // them into huge counts.
    if (width < 0 || height < 0 || width > maxTextureSize || height > maxTextureSize)
        FakeGl::breach(std::string(function) + " of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
    // Worked out before the null test, so an unknown format or type is a breach even when no data
    // is given.
    const std::size_t bytes = pixelBytes(format, type, function);
    if (!pixels || width == 0 || height == 0)
        return; // no data: GL makes the image without reading any
    const Context& c = gl();
    // The row length says how far apart rows lie in memory, which may be more than the image's
    // width when a part of a larger picture is uploaded.
    const std::size_t rowPixels = c.unpackRowLength > 0 ? std::size_t(c.unpackRowLength) : width;
    const std::size_t alignment = std::size_t(c.unpackAlignment);
    // Rounds a row up to the alignment. Three GL_RGB pixels of bytes are 9 bytes; with alignment 4
    // that is (9 + 3) / 4 * 4 = 12 from one row to the next.
    const std::size_t stride = (rowPixels * bytes + alignment - 1) / alignment * alignment;
    const auto* first = static_cast<const unsigned char*>(pixels) +
                        std::size_t(c.unpackSkipRows) * stride +
                        std::size_t(c.unpackSkipPixels) * bytes;
    // Row by row, so the padding is not touched: in that example two rows read bytes 0 to 8 and 12
    // to 20. An array that ends right after its last pixel passes, as it does in GL.
    for (GLsizei row = 0; row < height; ++row)
        readAll(first + std::size_t(row) * stride, std::size_t(width) * bytes, function);
}

// Answers the glGet family in doubles, which hold a GLuint exactly, and getValues() converts them.
// The number of values must be what GL writes for pname, since the caller's array is sized for
// that. Some answers follow the context; others, such as the colour and the viewport, are fixed.
std::vector<double> stateValues(GLenum pname, const char* function)
{
    const Context& c = gl();
    const auto flag = [](bool b) { return std::vector<double>{b ? 1.0 : 0.0}; };
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX: // no matrix values are kept
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
        return {1, 1, 1, 1};
    case GL_CURRENT_NORMAL:
        return {0, 0, 1};
    case GL_LIGHT_MODEL_AMBIENT:
        return {0.2, 0.2, 0.2, 1};
    case GL_COLOR_CLEAR_VALUE:
        return {0, 0, 0, 0};
    case GL_VIEWPORT:
        return {0, 0, 640, 480};
    case GL_DEPTH_RANGE:
        return {0, 1};
    case GL_MATRIX_MODE:
        return {double(c.matrixMode)};
    case GL_MODELVIEW_STACK_DEPTH:
        // GL counts the matrix in use, so the depth is 1 with nothing pushed. The attribute stack
        // below has no such entry and starts at 0.
        return {double(c.pushed[0] + 1)};
    case GL_PROJECTION_STACK_DEPTH:
        return {double(c.pushed[1] + 1)};
    case GL_TEXTURE_STACK_DEPTH:
        return {double(c.pushed[2] + 1)};
    case GL_ATTRIB_STACK_DEPTH:
        return {double(c.attribs.size())};
    case GL_MAX_MODELVIEW_STACK_DEPTH:
        return {double(modelviewStackDepth)};
    case GL_MAX_PROJECTION_STACK_DEPTH:
        return {double(projectionStackDepth)};
    case GL_MAX_TEXTURE_STACK_DEPTH:
        return {double(textureStackDepth)};
    case GL_MAX_ATTRIB_STACK_DEPTH:
        return {double(attribStackDepth)};
    case GL_MAX_LIST_NESTING:
        return {double(maxListNesting)};
    case GL_MAX_TEXTURE_SIZE:
        return {double(maxTextureSize)};
    case GL_MAX_LIGHTS:
        return {8};
    case GL_LIST_INDEX:
        return {double(c.compiling ? c.compiling->name : 0)};
    case GL_LIST_MODE:
        return {double(c.compiling ? c.compiling->mode : 0)};
    case GL_TEXTURE_BINDING_2D:
        return {double(c.settings.texture2D)};
    case GL_LIGHT_MODEL_TWO_SIDE:
        return flag(c.settings.lightModelTwoSide);
    case GL_UNPACK_ALIGNMENT:
        return {double(c.unpackAlignment)};
    case GL_DEPTH_WRITEMASK:
        return flag(c.settings.depthMask);
    case GL_BLEND_SRC:
        return {double(c.settings.blendSource)};
    case GL_BLEND_DST:
        return {double(c.settings.blendDestination)};
    case GL_LIGHTING:
    case GL_COLOR_MATERIAL:
    case GL_NORMALIZE:
    case GL_DEPTH_TEST:
    case GL_BLEND:
    case GL_ALPHA_TEST:
    case GL_CULL_FACE:
    case GL_TEXTURE_2D:
    case GL_FOG:
        // A capability's name serves as pname too, so it can be looked up directly in the enabled
        // set.
        return flag(c.settings.enabled.count(pname) != 0);
    default:
        if (pname >= GL_LIGHT0 && pname <= GL_LIGHT7)
            return flag(c.settings.enabled.count(pname) != 0);
        // Refused instead of answered with a guess, on which the program would then go on to act.
        // A query the program newly makes needs a case above.
        FakeGl::breach(std::string(function) + " of " + hex(pname) +
                       ", a value the fake GL does not know");
    }
}

// Shared by the four glGet entry points, which differ in the type they write. Queries run at once
// even while a list is compiled, so they show the state that has been executed.
template <typename T> void getValues(GLenum pname, T* out, const char* function)
{
    immediate(function);
    const std::vector<double> values = stateValues(pname, function);
    if (!out)
        FakeGl::breach(std::string(function) + " is handed a null array");
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = static_cast<T>(values[i]);
}


// Buffer objects and vertex arrays: client state, run at once and never
// compiled into a list.
void clientCommand(const char* function)
{
    // Both tests are needed: immediate() looks at the context's glBegin, while the second refuses
    // the whole time between glNewList and glEndList.
    immediate(function);
    if (gl().compiling)
        FakeGl::breach(std::string(function) + " while a list is compiled, which the fake "
                       "does not follow");
}

// Hands out a reference so that glBindBuffer can write the binding and the other callers can read
// it. It lies in the client state, so glPushClientAttrib saves it and expectSettings() compares
// it.
GLuint& bindingOf(GLenum target, const char* function)
{
    FakeGl::ClientArrays& client = gl().settings.client;
    if (target == GL_ARRAY_BUFFER)
        return client.arrayBuffer;
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return client.elementBuffer;
    FakeGl::breach(std::string(function) + " of target " + hex(target));
}

// Where the source of an array is kept. glEnableClientState and glDisableClientState call it just
// for its check that the array is one of the four followed here.
FakeGl::ArraySource* arrayOf(GLenum array, const char* function)
{
    FakeGl::ClientArrays& client = gl().settings.client;
    switch (array) {
    case GL_VERTEX_ARRAY:
        return &client.vertex;
    case GL_NORMAL_ARRAY:
        return &client.normal;
    case GL_TEXTURE_COORD_ARRAY:
        return &client.texCoord;
    case GL_COLOR_ARRAY:
        return &client.colour;
    default:
        FakeGl::breach(std::string(function) + " of array " + hex(array));
    }
}

// An array of size floats per element read from the buffer bound to
// GL_ARRAY_BUFFER; the player keeps its arrays in buffers, so the fake
// refuses client memory it could not check.
void setArray(GLenum array, GLint size, GLenum type, GLsizei stride, const void* pointer,
              const char* function)
{
    clientCommand(function);
    // With floats alone, the size of an element is the number of components times sizeof(GLfloat),
    // 12 bytes for three.
    if (type != GL_FLOAT)
        FakeGl::breach(std::string(function) + " of type " + hex(type));
    if (size < 1 || size > 4 || stride < 0)
        FakeGl::breach(std::string(function) + " of size " + std::to_string(size) +
                       ", stride " + std::to_string(stride));
    // With a buffer bound, pointer is a byte offset into it and no address. The buffer's number is
    // stored with the array, so binding another buffer afterwards does not move an array that is
    // already set.
    const GLuint buffer = gl().settings.client.arrayBuffer;
    if (buffer == 0)
        FakeGl::breach(std::string(function) + " with no buffer bound to GL_ARRAY_BUFFER");
    *arrayOf(array, function) = {buffer, reinterpret_cast<std::size_t>(pointer),
                                 std::size_t(stride), std::size_t(size) * sizeof(GLfloat)};
}

// Every element of an enabled array that index names lies inside its buffer.
void checkArrayElement(GLenum array, std::uint32_t index, const char* function)
{
    const Context& c = gl();
    // A disabled array is not fetched, so a stale source in it does no harm.
    if (!c.settings.client.enabled.count(array))
        return;
    const FakeGl::ArraySource& source = *arrayOf(array, function);
    const auto buffer = c.buffers.find(source.buffer);
    // glDeleteBuffers clears the bindings but leaves array sources alone, so an enabled array can
    // still name a buffer that is gone. Looking it up at the draw finds that.
    if (buffer == c.buffers.end())
        FakeGl::breach(std::string(function) + " reads array " + hex(array) +
                       " from a buffer that was deleted");
    // A stride of 0 means that elements follow each other without a gap.
    const std::size_t stride = source.stride != 0 ? source.stride : source.elementBytes;
    // One past the last byte the element takes. For three floats at offset 12 with stride 32,
    // index 1 ends at 12 + 32 + 12 = 56, so a buffer of 56 bytes passes and one of 55 does not.
    const std::size_t end = source.offset + std::size_t(index) * stride + source.elementBytes;
    if (end > buffer->second.size())
        FakeGl::breach(std::string(function) + ": index " + std::to_string(index) +
                       " reads array " + hex(array) + " up to byte " + std::to_string(end) +
                       " of a buffer of " + std::to_string(buffer->second.size()));
}

} // namespace

namespace FakeGl
{

// Where misuse ends. It does not return, and the callers count on that: they go on without a test
// of their own, and functions with a result have no return after it.
void breach(const std::string& what)
{
    std::fprintf(stderr, "fake GL: %s\n", what.c_str());
    std::fflush(stderr);
    // An abort and not an exit, so that the fuzzer or a debugger sees a crash with the offending
    // GL call still on the stack.
    std::abort();
}

// Drops every list, texture, buffer and fence without a check, so leaks must be looked for before
// it is called. Numbering starts from 1 again, which makes names kept from before meaningless.
void reset()
{
    gl() = Context{};
}

// Checks that nothing begun is still unfinished: a glBegin, a list, pushed matrices or attributes,
// or a fence. Objects that may rightly live longer, such as textures and buffers, have checks of
// their own below. The text in when ends the message, as in "after drawing".
void expectIdle(const char* when)
{
    const Context& c = gl();
    if (c.inBegin)
        breach(std::string("a glBegin is still open ") + when);
    if (c.compiling)
        breach("list " + std::to_string(c.compiling->name) + " is still being compiled " + when);
    for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE})
        if (c.pushed[modeIndex(mode)] != 0)
            breach(std::to_string(c.pushed[modeIndex(mode)]) +
                   " matrices are still pushed on the " + modeName(mode) + " stack " + when);
    if (!c.attribs.empty())
        breach(std::to_string(c.attribs.size()) + " attribute sets are still pushed " + when);
    if (!c.clientAttribs.empty())
        breach(std::to_string(c.clientAttribs.size()) +
               " client attribute sets are still pushed " + when);
    if (!c.fences.empty())
        breach(std::to_string(c.fences.size()) + " fences are still there " + when);
}

// Compares the state with a snapshot that settings() gave earlier, to show that drawing code put
// back what it changed.
void expectSettings(const Settings& before, const char* when)
{
    const Settings& now = gl().settings;
    // This comparison decides; what follows just words the message. A member added to Settings
    // should get a line below, or a change in it would be reported without saying what it was.
    if (now == before)
        return;
    std::string changed;
    // Two passes, since a capability can be missing now or be new. Each is named by its number, so
    // the message shows which glEnable or glDisable had no counterpart.
    for (GLenum cap : before.enabled)
        if (!now.enabled.count(cap))
            changed += " " + hex(cap) + " disabled;";
    for (GLenum cap : now.enabled)
        if (!before.enabled.count(cap))
            changed += " " + hex(cap) + " enabled;";
    if (now.depthMask != before.depthMask)
        changed += " depth mask changed;";
    if (now.blendSource != before.blendSource || now.blendDestination != before.blendDestination)
        changed += " blend function changed;";
    if (now.texture2D != before.texture2D)
        changed += " texture " + std::to_string(now.texture2D) + " bound instead of " +
                   std::to_string(before.texture2D) + ";";
    if (now.lightModelTwoSide != before.lightModelTwoSide)
        changed += " two-sided lighting changed;";
    if (now.client.enabled != before.client.enabled)
        changed += " client arrays enabled changed;";
    if (now.client.arrayBuffer != before.client.arrayBuffer ||
        now.client.elementBuffer != before.client.elementBuffer)
        changed += " buffer bindings changed;";
    if (now.client.vertex != before.client.vertex || now.client.normal != before.client.normal ||
        now.client.texCoord != before.client.texCoord || now.client.colour != before.client.colour)
        changed += " array pointers changed;";
    breach(std::string("settings changed ") + when + ":" + changed);
}

void expectNoLists(const char* when)
{
    // The list named is whichever the hash map yields first, not necessarily the lowest. For
    // textures, kept in a sorted set, it is the lowest.
    if (!gl().lists.empty())
        breach(std::to_string(gl().lists.size()) + " display lists are still there " + when +
               ", the first " + std::to_string(gl().lists.begin()->first));
}

void expectNoTextures(const char* when)
{
    if (!gl().textures.empty())
        breach(std::to_string(gl().textures.size()) + " textures are still there " + when +
               ", the first " + std::to_string(*gl().textures.begin()));
}

void expectNoBuffers(const char* when)
{
    if (!gl().buffers.empty())
        breach(std::to_string(gl().buffers.size()) + " buffer objects are still there " + when);
}

// The live counts let a test compare numbers before and after, where the expect functions above
// ask for none at all. A generated name counts even if it was not used yet.
std::size_t liveBuffers()
{
    return gl().buffers.size();
}

std::size_t liveTextures()
{
    return gl().textures.size();
}

// A copy, so it stays as it is while the program goes on and can be handed to expectSettings()
// later.
Settings settings()
{
    return gl().settings;
}

std::size_t liveLists()
{
    return gl().lists.size();
}

// Counts from the last reset(), so a test can tell whether anything was drawn at all.
std::uint64_t vertices()
{
    return gl().vertices;
}

} // namespace FakeGl

// The entry points, with the prototypes of <GL/gl.h>.
extern "C" {

// Sets flags and records no command, and glEnd does the same. glEndList refuses a list with an
// open glBegin, so calling a finished list can leave the context's flag as it was.
void glBegin(GLenum mode)
{
    // The primitive modes are numbered from GL_POINTS, 0, up to GL_POLYGON, so one comparison
    // covers them.
    if (mode > GL_POLYGON)
        FakeGl::breach("glBegin of mode " + hex(mode));
    if (streamInBegin())
        FakeGl::breach("glBegin inside glBegin");
    if (gl().compiling)
        gl().compiling->inBegin = true;
    if (executing())
        gl().inBegin = true;
}

void glEnd()
{
    if (!streamInBegin())
        FakeGl::breach("glEnd without glBegin");
    if (gl().compiling)
        gl().compiling->inBegin = false;
    if (executing())
        gl().inBegin = false;
}

// Reserves names that follow each other and makes an empty list for each, so they count as live
// and may be called before they are compiled.
GLuint glGenLists(GLsizei range)
{
    immediate("glGenLists");
    if (range < 0)
        FakeGl::breach("glGenLists of " + std::to_string(range));
    Context& c = gl();
    // Compares by subtraction because nextList + range could wrap round. 0 is GL's answer when no
    // names are given out, so the caller has to test for it.
    if (range == 0 || c.nextList > ~GLuint{0} - GLuint(range))
        return 0;
    const GLuint first = c.nextList;
    for (GLuint name = first; name < first + GLuint(range); ++name)
        c.lists.emplace(name, List{});
    // With nextList at 1 and a range of 3, the names are 1, 2 and 3 and the next call starts at 4.
    c.nextList += GLuint(range);
    return first;
}

void glDeleteLists(GLuint list, GLsizei range)
{
    immediate("glDeleteLists");
    if (range < 0)
        FakeGl::breach("glDeleteLists of " + std::to_string(range));
    auto& lists = gl().lists;
    // In 64 bits, so that a range reaching beyond the largest name does not wrap to a small end.
    const std::uint64_t end = std::uint64_t{list} + std::uint64_t(range);
    // Takes the shorter way: name by name for a small range, and through the existing lists when
    // the range is larger than their number. A call with a huge range thus costs no more than the
    // lists there are. Names that are no list are passed over, as in GL.
    if (std::uint64_t(range) <= lists.size()) {
        for (std::uint64_t name = list; name < end; ++name)
            lists.erase(GLuint(name));
        return;
    }
    std::erase_if(lists,
                  [&](const auto& entry) { return entry.first >= list && entry.first < end; });
}

GLboolean glIsList(GLuint list)
{
    immediate("glIsList");
    return gl().lists.count(list) ? GL_TRUE : GL_FALSE;
}

// Does not touch a list that already has this name; glEndList puts the new one in its place. The
// name need not come from glGenLists.
void glNewList(GLuint list, GLenum mode)
{
    immediate("glNewList");
    // Lists cannot be compiled inside one another, and the context has room for one.
    if (gl().compiling)
        FakeGl::breach("glNewList(" + std::to_string(list) + ") while list " +
                       std::to_string(gl().compiling->name) + " is being compiled");
    if (list == 0)
        FakeGl::breach("glNewList of list 0");
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)
        FakeGl::breach("glNewList of mode " + hex(mode));
    gl().compiling = Compiling{list, mode, {}, false};
}

void glEndList()
{
    immediate("glEndList");
    Context& c = gl();
    if (!c.compiling)
        FakeGl::breach("glEndList without glNewList");
    // Reached under GL_COMPILE; under GL_COMPILE_AND_EXECUTE the context's own glBegin is open as
    // well and immediate() has already refused.
    if (c.compiling->inBegin)
        FakeGl::breach("list " + std::to_string(c.compiling->name) +
                       " ends between glBegin and glEnd");
    // Replaces the former list or makes the entry if there is none. The name is read from
    // compiling, so reset() has to come after this.
    c.lists[c.compiling->name] = std::move(c.compiling->list);
    c.compiling.reset();
}

void glCallList(GLuint list)
{
    if (gl().compiling) {
        const auto found = gl().lists.find(list);
        // The mark passes from the called list to the one that calls it. Otherwise wrapping a list
        // in another would hide that it may not stand between glBegin and glEnd.
        if (found != gl().lists.end() && found->second.outsideOnly)
            gl().compiling->list.outsideOnly = true;
        if (gl().compiling->inBegin && gl().compiling->list.outsideOnly)
            FakeGl::breach("glCallList(" + std::to_string(list) +
                           ") between glBegin and glEnd, of a list that may not be called there");
    }
    // Records the name and not the contents, so a list that is compiled anew later is called in
    // its new form, as GL does.
    run({Op::callList, list});
}

// Takes the names one by one, each read in the width its type gives, so an array that is too short
// is found at the first missing name. With n at 0 nothing is read.
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    if (n < 0)
        FakeGl::breach("glCallLists of " + std::to_string(n));
    for (GLsizei i = 0; i < n; ++i) {
        GLuint name = 0;
        switch (type) {
        case GL_UNSIGNED_BYTE:
            readValues(static_cast<const GLubyte*>(lists) + i, 1, "glCallLists");
            name = static_cast<const GLubyte*>(lists)[i];
            break;
        case GL_UNSIGNED_SHORT:
            readValues(static_cast<const GLushort*>(lists) + i, 1, "glCallLists");
            name = static_cast<const GLushort*>(lists)[i];
            break;
        case GL_UNSIGNED_INT:
            readValues(static_cast<const GLuint*>(lists) + i, 1, "glCallLists");
            name = static_cast<const GLuint*>(lists)[i];
            break;
        default:
            FakeGl::breach("glCallLists of type " + hex(type));
        }
        // Through the entry point and not callList(), so a list being compiled gets one command
        // for each name and the checks apply to each.
        glCallList(name);
    }
}

void glMatrixMode(GLenum mode)
{
    outsideBeginEnd("glMatrixMode");
    // Modes let through here are what modeName(), modeIndex() and stackDepth() can tell apart.
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE)
        FakeGl::breach("glMatrixMode of " + hex(mode));
    run({Op::matrixMode, mode});
}

void glPushMatrix()
{
    outsideBeginEnd("glPushMatrix");
    run({Op::pushMatrix});
}

void glPopMatrix()
{
    outsideBeginEnd("glPopMatrix");
    run({Op::popMatrix});
}

// Matrix values are not followed. The loading, multiplying and moving commands therefore check
// their place in the stream, read their array if they have one, and record nothing.
void glLoadIdentity()
{
    outsideBeginEnd("glLoadIdentity");
}

void glLoadMatrixf(const GLfloat* m)
{
    outsideBeginEnd("glLoadMatrixf");
    // Reads the 16 values when the call is made, also for a list, because GL copies them at that
    // time and not when the list is called.
    readValues(m, 16, "glLoadMatrixf");
}

void glLoadMatrixd(const GLdouble* m)
{
    outsideBeginEnd("glLoadMatrixd");
    readValues(m, 16, "glLoadMatrixd");
}

void glMultMatrixf(const GLfloat* m)
{
    outsideBeginEnd("glMultMatrixf");
    readValues(m, 16, "glMultMatrixf");
}

void glMultMatrixd(const GLdouble* m)
{
    outsideBeginEnd("glMultMatrixd");
    readValues(m, 16, "glMultMatrixd");
}

void glTranslatef(GLfloat, GLfloat, GLfloat)
{
    outsideBeginEnd("glTranslatef");
}

void glTranslated(GLdouble, GLdouble, GLdouble)
{
    outsideBeginEnd("glTranslated");
}

void glScalef(GLfloat, GLfloat, GLfloat)
{
    outsideBeginEnd("glScalef");
}

void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat)
{
    outsideBeginEnd("glRotatef");
}

// Any mask is accepted here; its effect shows in restore() when the set is popped.
void glPushAttrib(GLbitfield mask)
{
    outsideBeginEnd("glPushAttrib");
    run({Op::pushAttrib, mask});
}

void glPopAttrib()
{
    outsideBeginEnd("glPopAttrib");
    run({Op::popAttrib});
}

// The capability's number is not checked but simply put into the set. One that nothing else knows
// still shows up in expectSettings() if it is left on.
void glEnable(GLenum cap)
{
    outsideBeginEnd("glEnable");
    run({Op::enable, cap});
}

void glDisable(GLenum cap)
{
    outsideBeginEnd("glDisable");
    run({Op::disable, cap});
}

// Shows the executed state: a glEnable that was just recorded under GL_COMPILE does not count yet.
GLboolean glIsEnabled(GLenum cap)
{
    immediate("glIsEnabled");
    return gl().settings.enabled.count(cap) ? GL_TRUE : GL_FALSE;
}

void glDepthMask(GLboolean flag)
{
    outsideBeginEnd("glDepthMask");
    run({Op::depthMask, flag});
}

void glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    outsideBeginEnd("glBlendFunc");
    run({Op::blendFunc, sfactor, dfactor});
}

// From here to glHint the values set are not followed. The calls are checked for their place in
// the stream, and they mark a list as one that may not be called between glBegin and glEnd.
void glDepthFunc(GLenum)
{
    outsideBeginEnd("glDepthFunc");
}

void glAlphaFunc(GLenum, GLclampf)
{
    outsideBeginEnd("glAlphaFunc");
}

void glShadeModel(GLenum)
{
    outsideBeginEnd("glShadeModel");
}

void glCullFace(GLenum)
{
    outsideBeginEnd("glCullFace");
}

void glFrontFace(GLenum)
{
    outsideBeginEnd("glFrontFace");
}

void glPolygonMode(GLenum, GLenum)
{
    outsideBeginEnd("glPolygonMode");
}

void glPolygonOffset(GLfloat, GLfloat)
{
    outsideBeginEnd("glPolygonOffset");
}

void glLineWidth(GLfloat)
{
    outsideBeginEnd("glLineWidth");
}

void glPointSize(GLfloat)
{
    outsideBeginEnd("glPointSize");
}

void glHint(GLenum, GLenum)
{
    outsideBeginEnd("glHint");
}

void glColorMaterial(GLenum face, GLenum)
{
    outsideBeginEnd("glColorMaterial");
    // Called for its check of the face; GL_AMBIENT is there as a parameter that passes, and the
    // count is not used.
    materialValues(face, GL_AMBIENT, "glColorMaterial");
}

// No check of the place: GL allows glMaterial between glBegin and glEnd, where the material can
// change from vertex to vertex. Of the parameters known here, just GL_SHININESS has a single
// value.
void glMaterialf(GLenum face, GLenum pname, GLfloat)
{
    if (materialValues(face, pname, "glMaterialf") != 1)
        FakeGl::breach("glMaterialf of parameter " + hex(pname) + ", which takes several values");
}

// Goes through the float form for its checks, so a breach names glMaterialf. glLighti and
// glLightModeli do the same with theirs.
void glMateriali(GLenum face, GLenum pname, GLint param)
{
    glMaterialf(face, pname, GLfloat(param));
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    readValues(params, materialValues(face, pname, "glMaterialfv"), "glMaterialfv");
}

void glMaterialiv(GLenum face, GLenum pname, const GLint* params)
{
    readValues(params, materialValues(face, pname, "glMaterialiv"), "glMaterialiv");
}

// Lights, unlike materials, may not change between glBegin and glEnd. The single-value form takes
// the spot exponent and cutoff and the three attenuations; positions and colours need the array
// form.
void glLightf(GLenum light, GLenum pname, GLfloat)
{
    outsideBeginEnd("glLightf");
    if (lightValues(light, pname, "glLightf") != 1)
        FakeGl::breach("glLightf of parameter " + hex(pname) + ", which takes several values");
}

void glLighti(GLenum light, GLenum pname, GLint param)
{
    glLightf(light, pname, GLfloat(param));
}

void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    outsideBeginEnd("glLightfv");
    readValues(params, lightValues(light, pname, "glLightfv"), "glLightfv");
}

void glLightiv(GLenum light, GLenum pname, const GLint* params)
{
    outsideBeginEnd("glLightiv");
    readValues(params, lightValues(light, pname, "glLightiv"), "glLightiv");
}

void glLightModelf(GLenum pname, GLfloat)
{
    outsideBeginEnd("glLightModelf");
    if (lightModelValues(pname, "glLightModelf") != 1)
        FakeGl::breach("glLightModelf of parameter " + hex(pname) + ", which takes several values");
}

// The float form has checked the place and the parameter by the time the command is run. Two-sided
// lighting is the part of the light model that is followed, with the value reduced to 0 or 1.
void glLightModeli(GLenum pname, GLint param)
{
    glLightModelf(pname, GLfloat(param));
    if (pname == GL_LIGHT_MODEL_TWO_SIDE)
        run({Op::lightModelTwoSide, GLuint(param != 0)});
}

void glLightModelfv(GLenum pname, const GLfloat* params)
{
    outsideBeginEnd("glLightModelfv");
    readValues(params, lightModelValues(pname, "glLightModelfv"), "glLightModelfv");
}

void glLightModeliv(GLenum pname, const GLint* params)
{
    outsideBeginEnd("glLightModeliv");
    readValues(params, lightModelValues(pname, "glLightModeliv"), "glLightModeliv");
}

// Colours, normals and texture coordinates may be set inside glBegin and outside it, and their
// values are not kept, so the forms that take plain numbers have nothing to check. The forms that
// take an array still read it.
void glColor3f(GLfloat, GLfloat, GLfloat) {}

void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}

void glColor3ub(GLubyte, GLubyte, GLubyte) {}

void glColor4ub(GLubyte, GLubyte, GLubyte, GLubyte) {}

void glColor3fv(const GLfloat* v)
{
    readValues(v, 3, "glColor3fv");
}

void glColor4fv(const GLfloat* v)
{
    readValues(v, 4, "glColor4fv");
}

void glColor3ubv(const GLubyte* v)
{
    readValues(v, 3, "glColor3ubv");
}

void glColor4ubv(const GLubyte* v)
{
    readValues(v, 4, "glColor4ubv");
}

void glNormal3f(GLfloat, GLfloat, GLfloat) {}

void glNormal3fv(const GLfloat* v)
{
    readValues(v, 3, "glNormal3fv");
}

void glTexCoord2f(GLfloat, GLfloat) {}

void glTexCoord2fv(const GLfloat* v)
{
    readValues(v, 2, "glTexCoord2fv");
}

void glVertex2f(GLfloat, GLfloat)
{
    vertex("glVertex2f");
}

void glVertex3f(GLfloat, GLfloat, GLfloat)
{
    vertex("glVertex3f");
}

// The array is read first, so a null pointer is reported as such even when the call is also
// outside glBegin.
void glVertex3fv(const GLfloat* v)
{
    readValues(v, 3, "glVertex3fv");
    vertex("glVertex3fv");
}

void glVertex4fv(const GLfloat* v)
{
    readValues(v, 4, "glVertex4fv");
    vertex("glVertex4fv");
}

// Names count as textures from here on, not from their first binding, so a name that is generated
// and then forgotten is found by expectNoTextures().
void glGenTextures(GLsizei n, GLuint* textures)
{
    immediate("glGenTextures");
    if (n < 0)
        FakeGl::breach("glGenTextures of " + std::to_string(n));
    if (n > 0 && !textures)
        FakeGl::breach("glGenTextures is handed a null array");
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = gl().nextTexture++;
        gl().textures.insert(textures[i]);
    }
}

void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    immediate("glDeleteTextures");
    if (n < 0)
        FakeGl::breach("glDeleteTextures of " + std::to_string(n));
    // Read as a whole before anything is deleted, so a short or null array is found while the
    // state is still untouched. The name 0 and unknown names are passed over below.
    readValues(textures, std::size_t(n), "glDeleteTextures");
    for (GLsizei i = 0; i < n; ++i) {
        if (textures[i] != 0 && textures[i] == gl().settings.texture2D)
            gl().settings.texture2D = 0; // GL binds 0 in place of a deleted texture
        gl().textures.erase(textures[i]);
    }
}

GLboolean glIsTexture(GLuint texture)
{
    immediate("glIsTexture");
    return gl().textures.count(texture) ? GL_TRUE : GL_FALSE;
}

// Any number may be bound, as in GL, where binding an unused name makes the texture.
void glBindTexture(GLenum target, GLuint texture)
{
    outsideBeginEnd("glBindTexture");
    // Borrowed for its check of the target; the parameter is one that passes and the count is
    // dropped.
    texParameterValues(target, GL_TEXTURE_MIN_FILTER, "glBindTexture");
    if (target == GL_TEXTURE_2D)
        run({Op::bindTexture2D, texture});
}

// Checks the call and reads the pixels, but keeps no image, so size and contents cannot be asked
// for later.
void glTexImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels)
{
    outsideBeginEnd("glTexImage2D");
    if (target == GL_PROXY_TEXTURE_2D)
        pixels = nullptr; // a proxy only asks whether the image would fit
    else if (target != GL_TEXTURE_2D &&
             (target < GL_TEXTURE_CUBE_MAP_POSITIVE_X || target > GL_TEXTURE_CUBE_MAP_NEGATIVE_Z))
        FakeGl::breach("glTexImage2D of target " + hex(target));
    // A border is none or one pixel wide.
    if (level < 0 || (border != 0 && border != 1))
        FakeGl::breach("glTexImage2D of level " + std::to_string(level) + ", border " +
                       std::to_string(border));
    // A null pointer is fine here: GL then makes the image with undefined contents, to be filled
    // by glTexSubImage2D. Size, format and type are checked all the same.
    readImage(width, height, format, type, pixels, "glTexImage2D");
}

// The offsets are left out of the checks, since no image size is kept to hold them against. The
// pixels are read just as for glTexImage2D.
void glTexSubImage2D(GLenum target, GLint level, GLint, GLint, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels)
{
    outsideBeginEnd("glTexSubImage2D");
    if (target != GL_TEXTURE_2D &&
        (target < GL_TEXTURE_CUBE_MAP_POSITIVE_X || target > GL_TEXTURE_CUBE_MAP_NEGATIVE_Z))
        FakeGl::breach("glTexSubImage2D of target " + hex(target));
    if (level < 0)
        FakeGl::breach("glTexSubImage2D of level " + std::to_string(level));
    readImage(width, height, format, type, pixels, "glTexSubImage2D");
}

void glTexParameteri(GLenum target, GLenum pname, GLint)
{
    outsideBeginEnd("glTexParameteri");
    texParameterValues(target, pname, "glTexParameteri");
}

void glTexParameterf(GLenum target, GLenum pname, GLfloat)
{
    outsideBeginEnd("glTexParameterf");
    texParameterValues(target, pname, "glTexParameterf");
}

void glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params)
{
    outsideBeginEnd("glTexParameterfv");
    readValues(params, texParameterValues(target, pname, "glTexParameterfv"), "glTexParameterfv");
}

void glTexParameteriv(GLenum target, GLenum pname, const GLint* params)
{
    outsideBeginEnd("glTexParameteriv");
    readValues(params, texParameterValues(target, pname, "glTexParameteriv"), "glTexParameteriv");
}

void glTexEnvi(GLenum target, GLenum pname, GLint)
{
    outsideBeginEnd("glTexEnvi");
    texEnvValues(target, pname, "glTexEnvi");
}

void glTexEnvf(GLenum target, GLenum pname, GLfloat)
{
    outsideBeginEnd("glTexEnvf");
    texEnvValues(target, pname, "glTexEnvf");
}

void glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params)
{
    outsideBeginEnd("glTexEnvfv");
    readValues(params, texEnvValues(target, pname, "glTexEnvfv"), "glTexEnvfv");
}

// Sets how readImage() steps through client memory. It takes effect at once even while a list is
// compiled, because GL unpacks the pixels when the call is made.
void glPixelStorei(GLenum pname, GLint param)
{
    immediate("glPixelStorei");
    Context& c = gl();
    switch (pname) {
    case GL_UNPACK_ALIGNMENT:
        if (param != 1 && param != 2 && param != 4 && param != 8)
            FakeGl::breach("glPixelStorei of unpack alignment " + std::to_string(param));
        c.unpackAlignment = param;
        return;
    // The three are counts and share one check; the conditional below picks the member that is
    // assigned.
    case GL_UNPACK_ROW_LENGTH:
    case GL_UNPACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_PIXELS:
        if (param < 0)
            FakeGl::breach("glPixelStorei of " + hex(pname) + " " + std::to_string(param));
        (pname == GL_UNPACK_ROW_LENGTH  ? c.unpackRowLength
         : pname == GL_UNPACK_SKIP_ROWS ? c.unpackSkipRows
                                        : c.unpackSkipPixels) = param;
        return;
    default:
        return; // packing into client memory: the fake never writes pixels
    }
}

void glGetFloatv(GLenum pname, GLfloat* params)
{
    getValues(pname, params, "glGetFloatv");
}

void glGetDoublev(GLenum pname, GLdouble* params)
{
    getValues(pname, params, "glGetDoublev");
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    getValues(pname, params, "glGetIntegerv");
}

void glGetBooleanv(GLenum pname, GLboolean* params)
{
    getValues(pname, params, "glGetBooleanv");
}

GLenum glGetError()
{
    immediate("glGetError");
    return GL_NO_ERROR; // the fake aborts where GL would record an error
}

void glFlush()
{
    immediate("glFlush");
}

void glFinish()
{
    immediate("glFinish");
}

GLsync glFenceSync(GLenum condition, GLbitfield flags)
{
    immediate("glFenceSync");
    // GL defines this one condition and no flags for fences.
    if (condition != GL_SYNC_GPU_COMMANDS_COMPLETE || flags != 0)
        FakeGl::breach("glFenceSync of a condition or flags GL does not take");
    // The number becomes the pointer the program holds. Nothing lies at that address, so it is
    // good just for handing back to the calls below.
    const std::uintptr_t fence = gl().nextFence++;
    gl().fences.insert(fence);
    return reinterpret_cast<GLsync>(fence);
}

namespace
{

// Refuses a fence that was already deleted or was not made here, null included. glDeleteSync
// therefore lets null pass before it asks.
void expectFence(GLsync sync, const char* function)
{
    if (!gl().fences.count(reinterpret_cast<std::uintptr_t>(sync)))
        FakeGl::breach(std::string(function) + " of a fence that is not there");
}

} // namespace

GLenum glClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout)
{
    immediate("glClientWaitSync");
    expectFence(sync, "glClientWaitSync");
    if ((flags & ~GLbitfield(GL_SYNC_FLUSH_COMMANDS_BIT)) != 0)
        FakeGl::breach("glClientWaitSync of flags GL does not take");
    (void)timeout;
    return GL_ALREADY_SIGNALED; // the fake draws nothing to wait for
}

void glDeleteSync(GLsync sync)
{
    immediate("glDeleteSync");
    if (sync == nullptr)
        return;
    expectFence(sync, "glDeleteSync");
    gl().fences.erase(reinterpret_cast<std::uintptr_t>(sync));
}

// Takes a null array as a breach even for a count of 0, unlike glGenTextures.
void glGenBuffers(GLsizei n, GLuint* buffers)
{
    clientCommand("glGenBuffers");
    if (n < 0 || !buffers)
        FakeGl::breach("glGenBuffers of " + std::to_string(n));
    for (GLsizei i = 0; i < n; ++i) {
        buffers[i] = gl().nextBuffer++;
        // The lookup alone makes the entry, with no bytes in it. From then on glBindBuffer accepts
        // the name, and draws from it are out of bounds until glBufferData gives it a size.
        gl().buffers[buffers[i]];
    }
}

void glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    clientCommand("glDeleteBuffers");
    if (n < 0)
        FakeGl::breach("glDeleteBuffers of " + std::to_string(n));
    readValues(buffers, std::size_t(n), "glDeleteBuffers");
    FakeGl::ClientArrays& client = gl().settings.client;
    for (GLsizei i = 0; i < n; ++i) {
        gl().buffers.erase(buffers[i]);
        // GL puts 0 in place of a deleted buffer that is bound, so later calls breach for want of
        // a buffer instead of reaching one that is gone.
        for (GLuint* bound : {&client.arrayBuffer, &client.elementBuffer})
            if (*bound == buffers[i])
                *bound = 0;
    }
}

GLboolean glIsBuffer(GLuint buffer)
{
    clientCommand("glIsBuffer");
    return gl().buffers.count(buffer) ? GL_TRUE : GL_FALSE;
}

void glBindBuffer(GLenum target, GLuint buffer)
{
    clientCommand("glBindBuffer");
    // Stricter than for textures: the name must come from glGenBuffers and not have been deleted.
    // 0 unbinds.
    if (buffer != 0 && !gl().buffers.count(buffer))
        FakeGl::breach("glBindBuffer of " + std::to_string(buffer) + ", which is no buffer");
    bindingOf(target, "glBindBuffer") = buffer;
}

void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    clientCommand("glBufferData");
    const GLuint buffer = bindingOf(target, "glBufferData");
    if (buffer == 0)
        FakeGl::breach("glBufferData with no buffer bound to " + hex(target));
    if (size < 0)
        FakeGl::breach("glBufferData of " + std::to_string(size) + " bytes");
    if (usage != GL_STATIC_DRAW && usage != GL_DYNAMIC_DRAW && usage != GL_STREAM_DRAW)
        FakeGl::breach("glBufferData of usage " + hex(usage));
    readAll(data, std::size_t(size), "glBufferData");
    std::vector<unsigned char>& bytes = gl().buffers[buffer];
    // Gives the buffer its new size and drops what it held. Array sources keep their offsets, so
    // one that suited a larger buffer before may breach at the next draw.
    bytes.assign(std::size_t(size), 0);
    if (data)
        std::memcpy(bytes.data(), data, std::size_t(size));
}

void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    clientCommand("glBufferSubData");
    const GLuint buffer = bindingOf(target, "glBufferSubData");
    if (buffer == 0)
        FakeGl::breach("glBufferSubData with no buffer bound to " + hex(target));
    std::vector<unsigned char>& bytes = gl().buffers[buffer];
    // Signs are tested before the conversions, which would make negative values huge. The sum is
    // tested and not just the offset: 48 bytes at offset 16 end at 64 and do not fit in a buffer
    // of 60. The size itself cannot be changed here.
    if (offset < 0 || size < 0 || std::size_t(offset) + std::size_t(size) > bytes.size() || !data)
        FakeGl::breach("glBufferSubData of " + std::to_string(size) + " bytes at " +
                       std::to_string(offset) + " into a buffer of " +
                       std::to_string(bytes.size()));
    readAll(data, std::size_t(size), "glBufferSubData");
    std::memcpy(bytes.data() + offset, data, std::size_t(size));
}

void glGetBufferParameteriv(GLenum target, GLenum pname, GLint* params)
{
    clientCommand("glGetBufferParameteriv");
    const GLuint buffer = bindingOf(target, "glGetBufferParameteriv");
    if (buffer == 0)
        FakeGl::breach("glGetBufferParameteriv with no buffer bound to " + hex(target));
    // The size is the one property kept of a buffer, so it is the one that can be asked for.
    if (pname != GL_BUFFER_SIZE || !params)
        FakeGl::breach("glGetBufferParameteriv of " + hex(pname));
    *params = static_cast<GLint>(gl().buffers[buffer].size());
}

// Copies stored bytes back, with the same bounds as glBufferSubData. It gives real contents
// because the buffers are kept in full.
void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data)
{
    clientCommand("glGetBufferSubData");
    const GLuint buffer = bindingOf(target, "glGetBufferSubData");
    if (buffer == 0)
        FakeGl::breach("glGetBufferSubData with no buffer bound to " + hex(target));
    const std::vector<unsigned char>& bytes = gl().buffers[buffer];
    if (offset < 0 || size < 0 || std::size_t(offset) + std::size_t(size) > bytes.size() || !data)
        FakeGl::breach("glGetBufferSubData of " + std::to_string(size) + " bytes at " +
                       std::to_string(offset) + " from a buffer of " +
                       std::to_string(bytes.size()));
    std::memcpy(data, bytes.data() + offset, std::size_t(size));
}

void glEnableClientState(GLenum array)
{
    clientCommand("glEnableClientState");
    // Called for its check alone, before the array is put into the set.
    arrayOf(array, "glEnableClientState");
    gl().settings.client.enabled.insert(array);
}

void glDisableClientState(GLenum array)
{
    clientCommand("glDisableClientState");
    arrayOf(array, "glDisableClientState");
    gl().settings.client.enabled.erase(array);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setArray(GL_VERTEX_ARRAY, size, type, stride, pointer, "glVertexPointer");
}

// A normal has three components, so GL takes no size here and 3 is passed on.
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setArray(GL_NORMAL_ARRAY, 3, type, stride, pointer, "glNormalPointer");
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setArray(GL_TEXTURE_COORD_ARRAY, size, type, stride, pointer, "glTexCoordPointer");
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setArray(GL_COLOR_ARRAY, size, type, stride, pointer, "glColorPointer");
}

// Saves the array sources, the enabled arrays and the buffer bindings. The settings of
// glPixelStorei lie outside the client state kept here, so they stay as they are at the pop.
void glPushClientAttrib(GLbitfield mask)
{
    clientCommand("glPushClientAttrib");
    if ((mask & GL_CLIENT_VERTEX_ARRAY_BIT) == 0)
        FakeGl::breach("glPushClientAttrib of mask " + hex(mask) + ", which the fake does not save");
    if (gl().clientAttribs.size() >= clientAttribStackDepth)
        FakeGl::breach("glPushClientAttrib overflows the client attribute stack of " +
                       std::to_string(clientAttribStackDepth));
    gl().clientAttribs.push_back(gl().settings.client);
}

void glPopClientAttrib()
{
    clientCommand("glPopClientAttrib");
    if (gl().clientAttribs.empty())
        FakeGl::breach("glPopClientAttrib with nothing pushed");
    // Copied back whole, in contrast to restore(), because no part of the client state is left out
    // by a mask. The copy has to come before pop_back().
    gl().settings.client = gl().clientAttribs.back();
    gl().clientAttribs.pop_back();
}

// Reads every index from the bound element buffer, and the elements each
// names of every enabled array.
void glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                         const GLvoid* indices)
{
    const char* function = "glDrawRangeElements";
    clientCommand(function);
    if (mode > GL_POLYGON)
        FakeGl::breach("glDrawRangeElements of mode " + hex(mode));
    // The range includes both ends, so start may equal end. A count of 0 passes, but the buffer
    // and the vertex array must still be in place.
    if (count < 0 || end < start)
        FakeGl::breach("glDrawRangeElements of count " + std::to_string(count) + ", range " +
                       std::to_string(start) + " to " + std::to_string(end));
    if (type != GL_UNSIGNED_INT)
        FakeGl::breach("glDrawRangeElements of type " + hex(type));
    const Context& c = gl();
    if (!c.settings.client.enabled.count(GL_VERTEX_ARRAY))
        FakeGl::breach("glDrawRangeElements with no vertex array enabled");
    const auto buffer = c.buffers.find(c.settings.client.elementBuffer);
    if (c.settings.client.elementBuffer == 0 || buffer == c.buffers.end())
        FakeGl::breach("glDrawRangeElements with no buffer bound to GL_ELEMENT_ARRAY_BUFFER");
    // With an element buffer bound, indices is a byte offset into it.
    const std::size_t offset = reinterpret_cast<std::size_t>(indices);
    const std::size_t bytes = std::size_t(count) * sizeof(GLuint);
    // An offset that is not a multiple of the index size would split indices. Six indices from
    // offset 0 take 24 bytes, so the buffer needs at least 24.
    if (offset % sizeof(GLuint) != 0 || offset + bytes > buffer->second.size())
        FakeGl::breach("glDrawRangeElements reads indices " + std::to_string(offset) + " to " +
                       std::to_string(offset + bytes) + " of a buffer of " +
                       std::to_string(buffer->second.size()) + " bytes");
    for (GLsizei i = 0; i < count; ++i) {
        GLuint index;
        // Copied out because the buffer is a vector of bytes, which may not be read as GLuint
        // directly.
        std::memcpy(&index, buffer->second.data() + offset + std::size_t(i) * sizeof index,
                    sizeof index);
        // GL may prepare just the vertices from start to end, so an index outside leads to
        // undefined results even if the arrays reach that far. For the range 0 to 3, indices 0, 1,
        // 2, 2, 3, 0 pass and a 4 does not.
        if (index < start || index > end)
            FakeGl::breach("glDrawRangeElements: index " + std::to_string(index) +
                           " outside the range given, " + std::to_string(start) + " to " +
                           std::to_string(end));
        // Each array is checked by itself, because they can lie in different buffers with
        // different strides: the index may fit the vertices and still run past the normals.
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
            checkArrayElement(array, index, function);
    }
    // Counts indices, not distinct vertices: the six above add 6, though they name four vertices.
    gl().vertices += std::uint64_t(count);
}

} // extern "C"
