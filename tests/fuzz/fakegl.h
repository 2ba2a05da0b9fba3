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
// glBegin/glEnd, matrix and attribute pushes and pops, glNewList/glEndList.
// It keeps no matrix values and draws nothing.
namespace FakeGl
{

// The settings a draw must leave as it found them.
struct Settings {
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

Settings settings();
std::size_t liveLists();
std::size_t liveTextures();
// Vertices sent since reset, drawn or compiled into a list.
std::uint64_t vertices();

// Prints "fake GL: what" and aborts.
[[noreturn]] void breach(const std::string& what);

} // namespace FakeGl
