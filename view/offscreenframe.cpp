#include "offscreenframe.h"

#include <QCoreApplication>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace
{

// The texts' translation context, named so that lupdate finds the tr() calls
// of these free functions as well.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(OffscreenFrame)
};

bool hasFramebufferObjects()
{
    // Core since 3.0; before that only as an extension with other entry
    // points, which the view's contexts never need.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return glGetError() == GL_NO_ERROR && major >= 3;
}

} // namespace

OffscreenFrame::~OffscreenFrame()
{
    if (!framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousBinding));
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
}

bool OffscreenFrame::create(QSize wanted, QString* problem)
{
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!hasFramebufferObjects()) {
        *problem = Text::tr("OpenGL here has no framebuffer objects.");
        return false;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const int side = std::min({int(largest), int(viewport[0]), int(viewport[1])});
    if (wanted.isEmpty() || wanted.width() > side || wanted.height() > side) {
        *problem = Text::tr("OpenGL here draws pictures of at most %1 × %1 pixels, not %2 × %3.")
                       .arg(side)
                       .arg(wanted.width())
                       .arg(wanted.height());
        return false;
    }

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousBinding);
    size = wanted;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Depth and stencil together, as the window's own framebuffer has them.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (glGetError() != GL_NO_ERROR || !complete) {
        // Out of memory, most likely, for a picture this large.
        *problem = Text::tr("OpenGL could not make a picture of %1 × %2 pixels.")
                       .arg(size.width())
                       .arg(size.height());
        return false;
    }
    return true;
}

QImage OffscreenFrame::read() const
{
    QImage image(size, QImage::Format_RGBA8888);
    if (image.isNull())
        return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // GL's rows run bottom to top; alpha is whatever the clear left.
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}
