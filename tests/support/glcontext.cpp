/*
 * Creates an offscreen surface and a context of the same format, and keeps the context current
 * until destruction.
 */
#include "glcontext.h"

#include <QSurfaceFormat>

TestGLContext::TestGLContext()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);

    surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(format);
    surface->create();
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    valid = context->create() && context->makeCurrent(surface.get());
}

TestGLContext::~TestGLContext()
{
    // Members are destroyed in reverse order, surface first, so the context releases it here.
    if (context)
        context->doneCurrent();
}
