#pragma once

#include <string>

// The reader's library explains a refusal in its own terms ("Validation
// failed: aiScene::mNumMeshes is 0. At least one mesh must be there",
// "FBX-Tokenize (offset 0x23) block offset is out of range"). The user is
// told one of a few sentences of the viewer's own, in their language:
// that it holds no meshes, that it is not a file of that format, that a
// part of it could not be read, or else that the file is damaged; the
// library's words stay behind it as the reason's details (withDetails).
std::string libraryRefusal(const std::string& libraryWords);

// A reason with details for a user who asks for them: the reason's first
// line is its sentence, what follows its details, on one line.
std::string withDetails(const std::string& sentence, const std::string& details);
// The sentence of a reason, and its details (empty when it has none).
std::string sentenceOf(const std::string& reason);
std::string detailsOf(const std::string& reason);
