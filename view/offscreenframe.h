#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A framebuffer of its own in the current GL context, with colour and depth,
// for drawing a picture at another size than the window's, with as many
// samples as were asked for where GL has them (none where it has none). It binds itself
// on creation and gives the context back the framebuffer bound before when
// it goes; the context must stay current meanwhile.
class OffscreenFrame
{
public:
    OffscreenFrame() = default;
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
    ~OffscreenFrame();

    // GL_RGBA8, the colour format unless another is asked for.
    static constexpr unsigned int rgba8 = 0x8058;

    // Makes and binds a framebuffer of size pixels, its colour in
    // colourFormat (a sized GL format); false, with the reason, when the
    // context has no framebuffer objects or none that large.
    bool create(QSize size, QString* problem, int samples = 0,
                unsigned int colourFormat = rgba8);
    // What has been drawn, top row first, without alpha.
    QImage read() const;
    // Copies what has been drawn, its samples resolved, into framebuffer
    // (of the same size and single-sampled) and leaves this one bound.
    void copyInto(unsigned int framebuffer) const;
    QSize pictureSize() const noexcept { return size; }
    // The samples GL gave, 0 for none.
    int samples() const noexcept { return sampleCount; }

private:
    // A renderbuffer of format and samples at the frame's size, attached to
    // the framebuffer bound.
    unsigned int attachedRenderbuffer(unsigned int format, unsigned int attachment,
                                      int samples) const;

    QSize size;
    int previousBinding = 0;
    unsigned int framebuffer = 0;
    unsigned int colour = 0;
    unsigned int depth = 0;
    int sampleCount = 0;
    // Where the samples are resolved into single pixels to be read.
    unsigned int resolved = 0;
    unsigned int resolvedColour = 0;
};
