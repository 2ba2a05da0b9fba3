#pragma once

#include <QString>
#include <QSurfaceFormat>

class QOpenGLWidget;

// What a GL context turned out to be, as far as the view cares. Filled by
// probeViewContext, or by hand where the judgement is tested.
struct GlContextFacts {
    bool created = false; // false: no context could be made; nothing below holds
    bool openGLES = false;
    int majorVersion = 0;
    int minorVersion = 0;
    QSurfaceFormat::OpenGLContextProfile profile = QSurfaceFormat::NoProfile;
    int depthBufferBits = 0;
    bool fixedFunction = false;      // matrix-stack calls ran without a GL error
    bool framebufferObjects = false; // QOpenGLWidget draws into one
    QString renderer;                // GL_RENDERER, only for the message
};

// Empty when the view can draw in such a context; otherwise one sentence
// saying what is missing.
QString glShortcoming(const GlContextFacts& facts);

// What the view needs, and what facts describe, in words for the user.
QString glNeeds();
QString describeGl(const GlContextFacts& facts);

// The message for a context the view cannot use: a headline, then what is
// missing, what is needed and what was got. Empty when the context will do.
QString glRequirementsMessage(const GlContextFacts& facts);

// Makes a context in the default format (setDefaultViewFormat) on an
// offscreen surface and reads what it is. Needs the application object.
GlContextFacts probeViewContext();

// Whether renderer (GL_RENDERER) is one of Mesa's renderers that draw on
// the processor, where every sample of a multisampled frame costs time.
bool isSoftwareRenderer(const QString& renderer);

// Makes view's picture cover its place in the window on every screen depth.
// Qt normally draws the view's framebuffer first and the window's own pixels
// over it, through a hole left transparent; a 16-bit window has no alpha
// for that hole, which then hides the view under black. Drawn last instead,
// from a framebuffer without alpha (the view clears to alpha 0), the view
// shows the same on every depth. Call before the view is first shown.
void composeOpaque(QOpenGLWidget& view);
