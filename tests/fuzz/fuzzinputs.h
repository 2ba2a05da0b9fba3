#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedFile {
    std::string name; // a file name, with its suffix
    std::vector<std::uint8_t> bytes;
};

// Every scene of the fixture generator, playable or not, as lib3ds saves it.
std::vector<NamedFile> fixtureFiles();

// Files that crashed the viewer, made with the fixture generator or byte by
// byte: repeating tracks whose keys leave lib3ds's wrap-around without a
// key to evaluate.
std::vector<NamedFile> crashReproducers();

// Writes each file into folder; false, with a message on standard error,
// when one cannot be written.
bool writeFiles(const std::vector<NamedFile>& files, const std::string& folder);
