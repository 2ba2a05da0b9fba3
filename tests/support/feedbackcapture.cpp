/*
 * Has GL write what is drawn into a float buffer, then parses that buffer into triangles. Call
 * begin before drawing and end after it, with the same context current.
 */
#include "feedbackcapture.h"

#include <GL/gl.h>

FeedbackCapture::FeedbackCapture(std::size_t floats) : buffer(floats) {}

void FeedbackCapture::begin()
{
    // GL wants the buffer set before feedback mode starts, and keeps the pointer, so the vector
    // must not be resized until end.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
}

std::vector<FedTriangle> FeedbackCapture::end()
{
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FedTriangle> triangles;
    // GL returns a negative count when the buffer overflowed; the loop below then never runs.
    overflowed = used < 0;
    const auto vertexAt = [&](GLint pos) {
        FedVertex v;
        for (int i = 0; i < 3; ++i)
            v.window[i] = buffer[pos + i];
        for (int i = 0; i < 4; ++i) {
            v.colour[i] = buffer[pos + 3 + i];
            v.texture[i] = buffer[pos + 7 + i];
        }
        return v;
    };
    // 3 window, 4 colour and 4 texture floats; with token and corner count a triangle takes 2 + 33
    // = 35.
    constexpr GLint vertexFloats = 11;
    for (GLint pos = 0; pos < used;) {
        const auto token = static_cast<GLint>(buffer[pos]);
        if (token != GL_POLYGON_TOKEN || static_cast<GLint>(buffer[pos + 1]) != 3) {
            overflowed = true; // clipped, or not a triangle
            break;
        }
        triangles.push_back({vertexAt(pos + 2), vertexAt(pos + 2 + vertexFloats),
                             vertexAt(pos + 2 + 2 * vertexFloats)});
        pos += 2 + 3 * vertexFloats;
    }
    return triangles;
}
