#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// A GL of our own, for running the model player with no context, display
// or driver. It defines the fixed-function entry points the player calls,
// reads every array it is handed in full (so a sanitizer sees one that is
// too short) and writes every array it fills, and it aborts with a message
// on any use a real GL would refuse or that leaves a stack unbalanced:
// glBegin/glEnd, matrix and attribute pushes and pops, glNewList/glEndList,
// and indexed draws from buffer objects, whose every index it checks
// against the range given and the arrays' buffers. It keeps no matrix
// values and draws nothing.
namespace FakeGl
{

// Where one vertex array reads from: a buffer, at offset, stride bytes
// apart (0: tightly packed), bytes per element.
struct ArraySource {
    GLuint buffer = 0;
    std::size_t offset = 0;
    std::size_t stride = 0;
    std::size_t elementBytes = 0;
    bool operator==(const ArraySource&) const = default;
};

// What glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT) saves.
struct ClientArrays {
    std::set<GLenum> enabled;
    ArraySource vertex, normal, texCoord, colour;
    GLuint arrayBuffer = 0;
    GLuint elementBuffer = 0;
    bool operator==(const ClientArrays&) const = default;
};

// The settings a draw must leave as it found them.
struct Settings {
    ClientArrays client;
    std::set<GLenum> enabled;
    bool depthMask = true;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    GLuint texture2D = 0; // bound to GL_TEXTURE_2D
    bool lightModelTwoSide = false;
    bool operator==(const Settings&) const = default;
};

// Forgets everything: no lists, no textures, empty stacks, default settings,
// matrix mode GL_MODELVIEW.
void reset();

// Aborts unless no glBegin or glNewList is open and every stack is empty.
void expectIdle(const char* when);
// Aborts unless the settings are still before.
void expectSettings(const Settings& before, const char* when);
// Aborts unless every display list made has been deleted.
void expectNoLists(const char* when);
// Aborts unless every texture made has been deleted.
void expectNoTextures(const char* when);
// Aborts unless every buffer object made has been deleted.
void expectNoBuffers(const char* when);

Settings settings();
std::size_t liveLists();
std::size_t liveTextures();
std::size_t liveBuffers();
// Vertices sent since reset, drawn or compiled into a list.
std::uint64_t vertices();

// Prints "fake GL: what" and aborts.
[[noreturn]] void breach(const std::string& what);

} // namespace FakeGl
