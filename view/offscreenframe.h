#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A framebuffer of its own in the current GL context, with colour and depth,
// for drawing a picture at another size than the window's. It binds itself
// on creation and gives the context back the framebuffer bound before when
// it goes; the context must stay current meanwhile.
class OffscreenFrame
{
public:
    OffscreenFrame() = default;
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
    ~OffscreenFrame();

    // Makes and binds a framebuffer of size pixels; false, with the reason,
    // when the context has no framebuffer objects or none that large.
    bool create(QSize size, QString* problem);
    // What has been drawn, top row first, without alpha.
    QImage read() const;

private:
    QSize size;
    int previousBinding = 0;
    unsigned int framebuffer = 0;
    unsigned int colour = 0;
    unsigned int depth = 0;
};
