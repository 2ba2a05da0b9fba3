#include "glrequirements.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <GL/gl.h>

namespace
{

// The texts' translation context, named so that lupdate finds the tr() calls
// of these free functions as well.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(GlRequirements)
};

// Contexts of 3.2 and later come in profiles; before that every context
// has the fixed-function calls.
bool hasProfiles(const GlContextFacts& facts)
{
    // 3.1 gives false, 3.2 and 4.0 give true; the minor version counts only when the major one is
    // 3.
    return facts.majorVersion > 3 || (facts.majorVersion == 3 && facts.minorVersion >= 2);
}

QString profileName(QSurfaceFormat::OpenGLContextProfile profile)
{
    switch (profile) {
    case QSurfaceFormat::CoreProfile:
        return Text::tr("core profile");
    case QSurfaceFormat::CompatibilityProfile:
        return Text::tr("compatibility profile");
    case QSurfaceFormat::NoProfile:
        break;
    }
    return {};
}

// A driver can report a compatibility profile and still refuse the calls,
// so they are tried: the matrix stack and a display list, as the view uses.
bool fixedFunctionWorks()
{
    // Errors left by earlier calls would be blamed on the calls tried below, so they are drained
    // first. The bound of 32 ends the loop even if glGetError keeps reporting an error.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPopMatrix();
    const GLuint list = glGenLists(1);
    if (list == 0)
        return false;
    glDeleteLists(list, 1);
    // GL keeps an error flagged until it is read, so one reading here covers all the calls above.
    return glGetError() == GL_NO_ERROR;
}

} // namespace

QString glShortcoming(const GlContextFacts& facts)
{
    // The first test that fails gives the sentence, so the order matters: without a context the
    // other fields are only defaults, and ES comes before the fixed-function test because the
    // probe leaves fixedFunction false there.
    if (!facts.created)
        return Text::tr("No OpenGL context could be created at all.");
    if (facts.openGLES)
        return Text::tr("OpenGL ES has none of the fixed-function calls the view draws with.");
    if (hasProfiles(facts) && facts.profile == QSurfaceFormat::CoreProfile)
        return Text::tr(
            "A core-profile context has none of the fixed-function calls the view draws "
            "with.");
    if (!facts.fixedFunction)
        return Text::tr("The fixed-function calls the view draws with fail in this context.");
    if (!facts.framebufferObjects)
        return Text::tr("The context has no framebuffer objects, which the view draws into.");
    // QSurfaceFormat uses -1 for a size that was not set, so the test is not just for 0.
    if (facts.depthBufferBits <= 0)
        return Text::tr("The context has no depth buffer.");
    return {};
}

QString glNeeds()
{
    return Text::tr(
        "desktop OpenGL with its fixed-function calls (a version below 3.2, or a "
        "compatibility-profile context of 3.2 or later), framebuffer objects and a depth "
        "buffer");
}

QString describeGl(const GlContextFacts& facts)
{
    if (!facts.created)
        return Text::tr("no OpenGL context");
    QString text = (facts.openGLES ? Text::tr("OpenGL ES %1.%2") : Text::tr("OpenGL %1.%2"))
                       .arg(facts.majorVersion)
                       .arg(facts.minorVersion);
    const QString profile = profileName(facts.profile);
    if (!profile.isEmpty())
        text += QLatin1Char(' ') + profile;
    text += facts.depthBufferBits > 0
                ? Text::tr(", a %1-bit depth buffer").arg(facts.depthBufferBits)
                : Text::tr(", no depth buffer");
    if (!facts.framebufferObjects)
        text += Text::tr(", no framebuffer objects");
    if (!facts.openGLES && !facts.fixedFunction)
        text += Text::tr(", fixed-function calls failing");
    if (!facts.renderer.isEmpty())
        text += Text::tr(" (renderer: %1)").arg(facts.renderer);
    return text;
}

QString glRequirementsMessage(const GlContextFacts& facts)
{
    const QString shortcoming = glShortcoming(facts);
    if (shortcoming.isEmpty())
        return {};
    // The three texts go in with a single arg call, so a percent sign in the renderer's name is
    // not taken for a place to fill.
    return Text::tr("Sarvell cannot draw its view with the OpenGL it was given.\n"
                    "%1\n"
                    "It needs %2.\n"
                    "It got %3.")
        .arg(shortcoming, glNeeds(), describeGl(facts));
}

GlContextFacts probeViewContext()
{
    GlContextFacts facts;
    QOpenGLContext context;
    // The surface is made only once a context exists: without GL support
    // the platform has no offscreen surface either, and says so at length.
    if (!context.create())
        return facts;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, so that the two fit together in
    // makeCurrent.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return facts;

    const QSurfaceFormat format = context.format();
    facts.created = true;
    facts.openGLES = context.isOpenGLES();
    facts.majorVersion = format.majorVersion();
    facts.minorVersion = format.minorVersion();
    facts.profile = format.profile();
    facts.depthBufferBits = format.depthBufferSize();
    QOpenGLFunctions* gl = context.functions();
    facts.framebufferObjects = gl->hasOpenGLFeature(QOpenGLFunctions::Framebuffers);
    if (const GLubyte* renderer = gl->glGetString(GL_RENDERER))
        facts.renderer = QString::fromLatin1(reinterpret_cast<const char*>(renderer));
    // This runs GL calls, so it has to come while the context is current.
    facts.fixedFunction = !facts.openGLES && fixedFunctionWorks();
    context.doneCurrent();
    return facts;
}

bool isSoftwareRenderer(const QString& renderer)
{
    // llvmpipe also under zink on lavapipe ("zink (llvmpipe (LLVM ...))");
    // "Software Rasterizer" is the older swrast.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

void composeOpaque(QOpenGLWidget& view)
{
    view.setAttribute(Qt::WA_AlwaysStackOnTop);
    view.setTextureFormat(GL_RGB8);
}
