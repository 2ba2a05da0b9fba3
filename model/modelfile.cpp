/*
 * Turns a path into the bytes of one 3DS main chunk, or into an empty optional with a reason. The
 * checks run from cheap to costly: open, file type, six header bytes, chunk id, declared length,
 * and only then the allocation and the full read. Each refusal leaves through the same helper, and
 * the descriptor is held by a FileHandle across all of these returns.
 */
#include "modelfile.h"

#include "chunkcheck.h"
#include "filehandle.h"
#include "reasontext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace
{

// Succeeds only when all count bytes were read; pread may deliver fewer than asked, so the loop
// advances until none are left. The offset is passed explicitly and the descriptor's own position
// is never used, so the header can be read again with the rest.
bool readAt(int fd, std::uint8_t* into, std::size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t n = ::pread(fd, into, count, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before count bytes, which fails just as an error does.
        if (n <= 0)
            return false;
        into += n;
        count -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Gives callers the empty result to return in the same statement; a null reason is skipped.
std::optional<std::vector<std::uint8_t>> fail(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readMainChunk(const char* path, std::string* reason)
{
    const FileHandle file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason", "it cannot be opened (%1)"),
                                       {std::strerror(errno)}));
    struct stat status {
    };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is not a regular file")));
    const auto size = static_cast<std::uint64_t>(status.st_size);

    std::uint8_t header[6];
    if (size < sizeof header || !readAt(file.get(), header, sizeof header, 0))
        return fail(reason,
                    reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is too short to be a 3DS file")));
    // The header is little-endian, a two-byte id and then a four-byte length: 4D 4D 10 00 00 00
    // gives id 0x4D4D and declared 16.
    const auto id = static_cast<std::uint16_t>(header[0] | header[1] << 8);
    const std::uint32_t declared =
        static_cast<std::uint32_t>(header[2]) | static_cast<std::uint32_t>(header[3]) << 8 |
        static_cast<std::uint32_t>(header[4]) << 16 | static_cast<std::uint32_t>(header[5]) << 24;
    if (!ChunkCheck::isMainChunk(id))
        return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                      "it does not begin with a 3DS main chunk")));
    // Tested before anything is allocated, so a header's claim cannot ask for more than
    // maxFileSize.
    if (declared > ChunkCheck::maxFileSize)
        return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                         "it is too large: its main chunk "
                                                         "declares %1 bytes, and at most %2 are "
                                                         "read"),
                                       {ChunkCheck::withThousands(declared),
                                        ChunkCheck::withThousands(ChunkCheck::maxFileSize)}));
    try {
        // A file cut short is read as far as it goes, for the check to keep
        // what lies whole of it.
        const std::uint64_t held = std::min<std::uint64_t>(declared, size);
        // A declared length below six still yields the six header bytes, which the size test above
        // has shown to exist.
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(held, sizeof header));
        if (!readAt(file.get(), bytes.data(), bytes.size(), 0))
            return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason", "it cannot be read (%1)"),
                                           {std::strerror(errno)}));
        return bytes;
    } catch (const std::bad_alloc&) {
        return fail(reason, reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                      "there is not enough memory to read it")));
    }
}
