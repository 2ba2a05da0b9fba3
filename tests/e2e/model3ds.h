#pragma once

#include <QByteArray>

// Small 3DS files written byte by byte: a valid scene of one triangle that
// slides to and fro, and the same scene broken in the ways outside files
// break (counts and indexes past the data, chunk lengths that lie, a
// hierarchy that loops).
enum class ModelFault {
    None,
    FaceIndexPastPoints,   // a face corner names a point the mesh does not have
    PointCountPastChunk,   // the point array claims more points than it holds
    MaterialFacePastFaces, // a material group names a face the mesh does not have
    ZeroLengthChunk,       // a chunk says it is 0 bytes long, shorter than its header
    ChunkPastParent,       // a chunk runs on past the end of the chunk holding it
    MainChunkPastFile,     // the file's own chunk claims far more bytes than there are
    NodeIsOwnParent,       // the keyframer node names itself as its parent
};

QByteArray triangleModel(ModelFault fault = ModelFault::None);

// The file's first bytes only, cut at its middle.
QByteArray truncatedModel();
