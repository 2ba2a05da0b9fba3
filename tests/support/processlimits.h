#pragma once

#include <sys/resource.h>

// Makes files larger than limit bytes impossible to write, as a full disk
// would, for as long as it exists.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
};

// Root may write anywhere; for as long as this exists a root test process
// acts as the unprivileged user "nobody" on files.
class UnprivilegedUser
{
public:
    UnprivilegedUser();
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

private:
    bool dropped = false;
};
