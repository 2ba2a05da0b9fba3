#pragma once

#include "gltfimages.h"

#include <assimp/IOSystem.hpp>

#include <memory>
#include <string>

// Reads length bytes of fd from offset into into, fewer only at its end or
// on an error; how many it read.
std::size_t readAt(int fd, char* into, std::size_t length, std::size_t offset);

// The library's file access for one model: it opens regular files at or
// below the model's folder for reading, and nothing else. A path is
// resolved first ("..", symbolic links), so a file the model names outside
// its folder, by a path that climbs out or by a link that leads out, is
// not found; a pipe, device or socket is not opened either, and nothing is
// written, made or removed.
class FolderIOSystem : public Assimp::IOSystem
{
public:
    // folder: the model's folder as the kernel resolves it (realpath),
    // without a slash at the end unless it is "/".
    explicit FolderIOSystem(std::string folder);

    bool Exists(const char* path) const override;
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;
    bool ComparePaths(const char* one, const char* second) const override;

    bool CreateDirectory(const std::string&) override { return false; }
    bool ChangeDirectory(const std::string&) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }

    // The path resolved, when it is at or below the folder; empty otherwise.
    std::string resolvedInside(const char* path) const;
    // A descriptor of the regular file at path open for reading, or -1:
    // opened without blocking (a pipe is seen for what it is, not waited
    // on) and checked for being a regular file once open.
    int openRegularFile(const char* path) const;

    // The file at path read with its first bytes replaced, from now on.
    void replaceHead(const std::string& path, ModelHead head);

private:
    std::string folder;
    std::string replacedPath;
    std::shared_ptr<const ModelHead> replaced;
};
