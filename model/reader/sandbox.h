#pragma once

#include <string>

// What the reader may still do once it has shut itself in: read files at
// or below one folder, write on its standard output and error, and use
// memory. It gains no privileges (no set-user-ID program can raise them),
// and the kernel refuses sockets, starting programs, new processes, tracing
// and opening any file for writing; where the kernel has Landlock, files
// outside the folder are not opened at all.
struct Confinement {
    bool filtered = false; // the system-call filter is in place
    int landlockAbi = 0;   // 0: the kernel has no Landlock, the folder is not enforced
    std::string failure;   // why the confinement could not be made; empty when it was
};

// Shuts the calling process in for good, with its threads made after this
// (there are none before). folder: the model's resolved folder.
Confinement confineTo(const std::string& folder);
