#pragma once

#include <QString>

// A desktop OpenGL context with no window, no display and no X server: an
// EGL context on Mesa's surfaceless platform (the default EGL display where
// that platform is missing), current on this thread while it lives. It
// draws only into framebuffer objects.
class HeadlessGl
{
public:
    HeadlessGl() = default;
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;
    ~HeadlessGl();

    // False, with the reason, when no such context can be had.
    bool create(QString* problem);

private:
    void* display = nullptr;
    void* context = nullptr;
};
