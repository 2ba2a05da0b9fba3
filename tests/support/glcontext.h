#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

// A current compatibility-profile GL context on an offscreen surface, for
// tests that call fixed-function GL outside a widget.
class TestGLContext
{
public:
    TestGLContext();
    ~TestGLContext();
    bool isValid() const { return valid; }

private:
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    bool valid = false;
};
