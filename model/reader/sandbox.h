#pragma once

#include <string>

// What the reader may still do once it has shut itself in: read files at
// or below one folder, write on its standard output and error, and use
// memory. It gains no privileges (no set-user-ID program can raise them),
// and the kernel refuses sockets, starting programs, new processes, tracing
// and opening any file for writing; where the kernel has Landlock, files
// outside the folder are not opened at all.
//
// confineTo shuts the calling process in so, for good, with the threads it
// makes afterwards (there are none before). folder: the model's resolved
// folder. Empty when it is shut in, else why it could not be; a kernel
// without Landlock shuts it in all the same, the folder then kept by the
// reader's own file access alone.
std::string confineTo(const std::string& folder);
