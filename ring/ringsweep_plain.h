#pragma once

class RingMesh;
class RingProfile;

// What RingMesh::sweep gives, worked out one vertex and one face at a time
// with Point3, Matrix4x4 and RingFace: slow, and the one to read first. The
// fast sweep takes the same sums in the same order, eight points or edges at
// a time, and its tests hold it to this one bit for bit.
//
// Cross-section j (0 to steps) is the profile turned by j / steps of the
// twist about z, moved out by sweepRadius along x and turned by j / steps of
// a full turn about y; its vertices are the profile's points in order, at
// texture s = j / steps and t = the length along the profile's edges over
// its perimeter. Between sections j and j + 1 every edge of the profile
// whose ends differ gives two faces.
void sweepPlainly(RingMesh& mesh, const RingProfile& profile, int steps, float sweepRadius,
                  float twistDegrees);
