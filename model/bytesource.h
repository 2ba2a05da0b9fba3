#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// Bytes handed on in order, from wherever they come: a buffer, or a
// reader's output as it arrives.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Copies up to most bytes into into and says how many; 0 only once
    // there are no more (the stream has ended, or had to be given up).
    virtual std::size_t read(std::uint8_t* into, std::size_t most) = 0;
};

// The bytes of a buffer, front to back.
class BufferSource final : public ByteSource
{
public:
    explicit BufferSource(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t read(std::uint8_t* into, std::size_t most) override
    {
        const std::size_t count = std::min(most, bytes.size() - at);
        if (count > 0)
            std::memcpy(into, bytes.data() + at, count);
        at += count;
        return count;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};
