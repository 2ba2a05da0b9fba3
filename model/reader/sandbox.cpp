#include "sandbox.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace
{

std::string failed(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

int landlockAbi()
{
    const long abi =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

// Every access to files the kernel's Landlock of that version knows, so
// that all of them are refused but those given to the folder.
std::uint64_t handledAccess(int abi)
{
    std::uint64_t access =
        LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
        LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR |
        LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
        LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
        LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2)
        access |= LANDLOCK_ACCESS_FS_REFER;
    // Truncating (version 3) is a write the system-call filter refuses.
    return access;
}

std::string restrictFilesTo(const std::string& folder, int abi)
{
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handledAccess(abi);
    const int ruleset =
        static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0)
        return failed("landlock_create_ruleset");
    std::string failure;
    landlock_path_beneath_attr beneath{};
    beneath.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    beneath.parent_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (beneath.parent_fd < 0)
        failure = failed(folder.c_str());
    else if (::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) !=
             0)
        failure = failed("landlock_add_rule");
    else if (::syscall(SYS_landlock_restrict_self, ruleset, 0) != 0)
        failure = failed("landlock_restrict_self");
    if (beneath.parent_fd >= 0)
        ::close(beneath.parent_fd);
    ::close(ruleset);
    return failure;
}

// The calls reading a model and writing its description need, found by
// running the reader over models of every format; anything else is refused
// with EPERM, which the library and the C library take as a failed call.
constexpr int allowedCalls[] = {
    SCMP_SYS(read),           SCMP_SYS(pread64),
    SCMP_SYS(readv),          SCMP_SYS(lseek),
    SCMP_SYS(close),          SCMP_SYS(fstat),
    SCMP_SYS(newfstatat),     SCMP_SYS(statx),
    SCMP_SYS(lstat),          SCMP_SYS(stat),
    SCMP_SYS(readlink),       SCMP_SYS(readlinkat),
    SCMP_SYS(getcwd),         SCMP_SYS(getdents64),
    SCMP_SYS(fcntl),          SCMP_SYS(mmap),
    SCMP_SYS(munmap),         SCMP_SYS(mremap),
    SCMP_SYS(mprotect),       SCMP_SYS(brk),
    SCMP_SYS(madvise),        SCMP_SYS(futex),
    SCMP_SYS(sched_yield),    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction),
    SCMP_SYS(sigaltstack),    SCMP_SYS(getpid),
    SCMP_SYS(gettid),         SCMP_SYS(getrandom),
    SCMP_SYS(clock_gettime),  SCMP_SYS(clock_nanosleep),
    SCMP_SYS(nanosleep),      SCMP_SYS(exit),
    SCMP_SYS(exit_group),     SCMP_SYS(set_robust_list),
    SCMP_SYS(rseq),           SCMP_SYS(sched_getaffinity),
};

std::string addRule(scmp_filter_ctx filter, std::uint32_t action, int call,
                    std::initializer_list<scmp_arg_cmp> arguments = {})
{
    const int result =
        seccomp_rule_add_array(filter, action, call, static_cast<unsigned>(arguments.size()),
                               arguments.size() ? arguments.begin() : nullptr);
    if (result == 0)
        return {};
    errno = -result;
    return failed("seccomp_rule_add");
}

std::string addRules(scmp_filter_ctx filter)
{
    std::string failure;
    const auto add = [&](std::uint32_t action, int call,
                         std::initializer_list<scmp_arg_cmp> arguments) {
        if (failure.empty())
            failure = addRule(filter, action, call, arguments);
    };
    for (int call : allowedCalls)
        add(SCMP_ACT_ALLOW, call, {});
    // Writing: the description and the reasons, nowhere else.
    add(SCMP_ACT_ALLOW, SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, STDOUT_FILENO)});
    add(SCMP_ACT_ALLOW, SCMP_SYS(write), {SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)});
    // Opening for reading only: no flag that writes, makes or truncates.
    const scmp_datum_t writing = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_TMPFILE;
    add(SCMP_ACT_ALLOW, SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, writing, 0)});
    add(SCMP_ACT_ALLOW, SCMP_SYS(open), {SCMP_A1(SCMP_CMP_MASKED_EQ, writing, 0)});
    // openat2 hides its flags where the filter cannot look: the C library
    // falls back to openat when it is missing.
    add(SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), {});
    // Threads, not processes: clone3's flags cannot be looked at either.
    add(SCMP_ACT_ALLOW, SCMP_SYS(clone), {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)});
    add(SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), {});
    // A signal to itself only (abort), so that a failed check still ends
    // the reader as a crash the viewer tells.
    add(SCMP_ACT_ALLOW, SCMP_SYS(tgkill),
        {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(::getpid()))});
    add(SCMP_ACT_ALLOW, SCMP_SYS(kill),
        {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(::getpid()))});
    return failure;
}

std::string filterCalls()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter)
        return "seccomp_init failed";
    std::string failure = addRules(filter);
    if (failure.empty()) {
        const int loaded = seccomp_load(filter);
        if (loaded != 0) {
            errno = -loaded;
            failure = failed("seccomp_load");
        }
    }
    seccomp_release(filter);
    return failure;
}

} // namespace

std::string confineTo(const std::string& folder)
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return failed("no_new_privs");
    if (const int abi = landlockAbi(); abi > 0)
        if (std::string failure = restrictFilesTo(folder, abi); !failure.empty())
            return failure;
    return filterCalls();
}
