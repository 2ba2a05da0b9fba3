/*
 * Lowers the process's file size limit or effective user in constructors and restores them in
 * destructors.
 */
#include "processlimits.h"

#include <QtGlobal>

#include <csignal>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t limit)
{
    // Ignored, so that a write past the limit fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit l = saved;
    // Only the soft limit drops, so an unprivileged process can raise it again.
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &saved);
}

UnprivilegedUser::UnprivilegedUser()
{
    if (geteuid() == 0)
        dropped = seteuid(65534) == 0;
}

UnprivilegedUser::~UnprivilegedUser()
{
    if (dropped && seteuid(0) != 0)
        qFatal("could not return to the root user");
}
