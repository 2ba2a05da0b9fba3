/*
 * Draws into renderbuffers, with a second, single-sampled framebuffer beside the first when
 * samples are wanted, since glReadPixels cannot read multisampled pixels. create() checks GL's
 * limits, notes the binding it replaces, then builds and binds; read() and copyInto() rely on its
 * having succeeded. Both resolve by blitting and leave the drawing framebuffer bound, so drawing
 * can go on after them. The destructor undoes whatever create() got done, after a late failure
 * too.
 */
#include "offscreenframe.h"

#include <QCoreApplication>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

static_assert(OffscreenFrame::rgba8 == GL_RGBA8);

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
    // This query itself came with 3.0: an older context raises an error and leaves major at 0.
    // Reading the error below also clears it, so that create() does not meet it later.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return glGetError() == GL_NO_ERROR && major >= 3;
}

} // namespace

OffscreenFrame::~OffscreenFrame()
{
    // Still 0 when create() was not called or stopped at its first checks; previousBinding then
    // holds nothing to restore.
    if (!framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousBinding));
    if (resolved) {
        glDeleteRenderbuffers(1, &resolvedColour);
        glDeleteFramebuffers(1, &resolved);
    }
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
}

bool OffscreenFrame::create(QSize wanted, QString* problem, int wantedSamples,
                            unsigned int colourFormat)
{
    // Errors left by earlier GL calls would otherwise be taken for this function's own in the
    // checks below.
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
    // With renderbuffers up to 16384 and viewports up to 32768 × 32768, the side is 16384.
    const int side = std::min({int(largest), int(viewport[0]), int(viewport[1])});
    if (wanted.isEmpty() || wanted.width() > side || wanted.height() > side) {
        *problem = Text::tr("OpenGL here draws pictures of at most %1 × %1 pixels, not %2 × %3.")
                       .arg(side)
                       .arg(wanted.width())
                       .arg(wanted.height());
        return false;
    }

    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // Asking for 8 where GL has 4 gives 4; a negative number gives 0.
    sampleCount = std::clamp(wantedSamples, 0, int(mostSamples));

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousBinding);
    // Set before any attachedRenderbuffer() call, which takes its dimensions from here.
    size = wanted;
    bool complete = true;
    if (sampleCount > 0) {
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
        resolvedColour = attachedRenderbuffer(colourFormat, GL_COLOR_ATTACHMENT0, 0);
        // Completeness is told of the framebuffer bound, so this one is asked before the next is
        // bound.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    colour = attachedRenderbuffer(colourFormat, GL_COLOR_ATTACHMENT0, sampleCount);
    // Depth and stencil together, as the window's own framebuffer has them.
    depth = attachedRenderbuffer(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, sampleCount);

    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (glGetError() != GL_NO_ERROR || !complete) {
        // Out of memory, most likely, for a picture this large.
        *problem = Text::tr("OpenGL could not make a picture of %1 × %2 pixels.")
                       .arg(size.width())
                       .arg(size.height());
        // What was made stays bound until the destructor frees it and restores the earlier
        // binding.
        return false;
    }
    return true;
}

unsigned int OffscreenFrame::attachedRenderbuffer(unsigned int format, unsigned int attachment,
                                                  int samples) const
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // With 0 samples this gives ordinary single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width(),
                                     size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

void OffscreenFrame::copyInto(unsigned int target) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and draw bindings together, ending the split made above.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

QImage OffscreenFrame::read() const
{
    QImage image(size, QImage::Format_RGBA8888);
    if (image.isNull())
        return image;
    if (resolved) {
        copyInto(resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    }
    // Rows of four-byte pixels are packed without padding, as QImage lays them out: 3 pixels take
    // 12 bytes in both.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    if (resolved)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // GL's rows run bottom to top; alpha is whatever the clear left.
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}
