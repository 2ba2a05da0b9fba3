/*
 * Binds, clears and sets up a framebuffer for the object's lifetime, so that drawing done
 * meanwhile lands in it and picture() and depth() read it back through the current binding.
 */
#include "offscreentarget.h"

#include <GL/gl.h>

OffscreenTarget::OffscreenTarget(QRgb clear) : target(size, size, QOpenGLFramebufferObject::Depth)
{
    target.bind();
    glViewport(0, 0, size, size);
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glClearColor(qRed(clear) / 255.0f, qGreen(clear) / 255.0f, qBlue(clear) / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

OffscreenTarget::~OffscreenTarget()
{
    target.release();
}

// The colours as they are in the framebuffer, its alpha left out: what the
// view's picture shows. (Qt's own readback takes the alpha as
// premultiplying the colours.)
QImage OffscreenTarget::picture()
{
    QImage rgba(size, size, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.bits());
    // GL delivers the bottom row first while a QImage starts at the top, so the picture is
    // flipped.
    return rgba.convertToFormat(QImage::Format_RGBX8888)
        .mirrored()
        .convertToFormat(QImage::Format_RGB32);
}

float OffscreenTarget::depth(int x, int y)
{
    // Depths lie in 0 to 1, so -1 shows that the read delivered nothing.
    GLfloat value = -1.0f;
    // GL counts rows from the bottom.
    glReadPixels(x, size - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &value);
    return value;
}

QPoint OffscreenTarget::pixelOf(float x, float y)
{
    // The centre (0, 0) gives pixel (100, 100); x = 1 gives 200, one past the last column.
    return QPoint(static_cast<int>((x + 1) * size / 2), static_cast<int>((1 - y) * size / 2));
}

void lightFromTheViewer()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    const GLfloat towardsViewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // With w = 0 this is a direction, turned by the current modelview matrix, so the identity view
    // must already be set.
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}
