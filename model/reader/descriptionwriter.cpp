/*
 * Gathers bytes in a buffer that put empties through flush each time it fills; finish must come
 * last, to write the remainder and report whether a write failed.
 */
#include "descriptionwriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// A size of 0 becomes 1, since with no room put would loop forever.
DescriptionWriter::DescriptionWriter(int fd, std::size_t bufferBytes)
    : fd(fd), flushAt(bufferBytes > 0 ? bufferBytes : 1)
{
    bytes.reserve(flushAt);
}

void DescriptionWriter::f32(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void DescriptionWriter::put(const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        // With flushAt 8 and 6 bytes held, 4 more go in as 2, a flush, then 2.
        const std::size_t room = flushAt - std::min(flushAt, bytes.size());
        const std::size_t piece = std::min(size, room);
        bytes.insert(bytes.end(), data, data + piece);
        data += piece;
        size -= piece;
        if (bytes.size() >= flushAt)
            flush();
    }
}

void DescriptionWriter::flush()
{
    // After a failed write the rest has nowhere to go; it is dropped so
    // that the buffer stays its size.
    std::size_t written = 0;
    while (!failed && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failed = true;
        else
            written += std::size_t(n);
    }
    bytes.clear();
}

bool DescriptionWriter::finish()
{
    // Without a descriptor, a flush would fail and clear the bytes the caller is to read.
    if (fd >= 0)
        flush();
    return !failed;
}
