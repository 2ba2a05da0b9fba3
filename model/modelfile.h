#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads a 3DS file's main chunk and nothing past it, after its header says
// what that is, so a file of gigabytes that is no model costs one small
// read; of a file cut short, what there is. Only regular files, opened without blocking: a pipe or device of
// that name neither stalls nor streams without end. Nothing, and reason
// (when given) set to why, when the file cannot be a model the player reads.
std::optional<std::vector<std::uint8_t>> readMainChunk(const char* path, std::string* reason);
