#pragma once

#include <QImage>
#include <QOpenGLFramebufferObject>

// A framebuffer with a depth buffer to draw a model into for real, with an
// identity view: a point at (x, y, z) in [-1, 1] lands on pixel
// ((x + 1) size / 2, (1 - y) size / 2) of picture(), at depth (z + 1) / 2.
// Needs a current GL context.
class OffscreenTarget
{
public:
    static constexpr int size = 200;

    // Binds the framebuffer, clears it to clear and sets the identity view.
    OffscreenTarget(QRgb clear = qRgb(0, 0, 0));
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    QImage picture();
    // The depth at a pixel of picture().
    float depth(int x, int y);
    // The pixel a model point lands on.
    static QPoint pixelOf(float x, float y);

private:
    QOpenGLFramebufferObject target;
};

// One white light from +z, where GL's eye looks from, and no ambient
// light at all: a face turned to it shows its diffuse colour as it is.
// Depth test on.
void lightFromTheViewer();
