#pragma once

#include "ringvertex.h"

#include <vector>

class RingProfile;
struct SweepVariant;

class RingMesh
{
public:
    // Declared in this order so that destruction releases the faces, which
    // point into the vertices, before the vertices.
    std::vector<RingVertex> vertexArray;
    std::vector<RingFace> faceArray;

    // Regenerates the mesh: the profile swept in steps round a circle of
    // radius sweepRadius about the y axis, turning by twistDegrees in all.
    // Eight points at a time; sweepPlainly (ringsweep_plain.h) gives the same
    // mesh one vertex at a time, and says where each vertex and face goes.
    // Runs the stages of chosenSweepVariant (sweepvariants.h).
    void sweep(const RingProfile& profile, int steps, float sweepRadius, float twistDegrees);
    // The same with the stages of variant, which must run on this processor.
    void sweep(const SweepVariant& variant, const RingProfile& profile, int steps,
               float sweepRadius, float twistDegrees);

    // Sends every face as immediate-mode GL triangles; needs a current context.
    void draw() const;
};
