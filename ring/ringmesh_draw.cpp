/*
 * Sends faceArray to GL, reading corners through pointers into vertexArray.
 */
#include "ringmesh.h"

#include <GL/gl.h>

void RingMesh::draw() const
{
    glBegin(GL_TRIANGLES);
    for (const RingFace& face : faceArray) {
        for (const RingVertex* corner : face.corner) {
            glNormal3fv(corner->normal.data());
            glTexCoord3fv(corner->texCoord.data());
            // Must come last: it emits the vertex with the normal and texture coordinate current.
            glVertex3fv(corner->position.data());
        }
    }
    glEnd();
}
