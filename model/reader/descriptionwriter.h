#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian bytes of a scene description, as SceneDescription reads
// them back: kept whole in bytes, or written to a descriptor as they are
// made, a buffer at a time, so that a large description is never held.
class DescriptionWriter
{
public:
    // Keeps every byte in bytes.
    DescriptionWriter() = default;
    // Writes to fd each time bufferBytes have been made, and the rest at
    // finish().
    explicit DescriptionWriter(int fd, std::size_t bufferBytes = std::size_t(1) << 20);

    void u8(std::uint8_t value)
    {
        bytes.push_back(value);
        if (bytes.size() >= flushAt)
            flush();
    }
    void u32(std::uint32_t value)
    {
        const std::array<std::uint8_t, 4> little{
            std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
        put(little.data(), little.size());
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value);
    void count(std::size_t value) { u32(static_cast<std::uint32_t>(value)); }
    void text(const std::string& value)
    {
        count(value.size());
        put(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    }
    void blob(const std::uint8_t* data, std::size_t size)
    {
        count(size);
        put(data, size);
    }

    // Writes what is still held; false when any write to the descriptor
    // failed. A writer without one keeps its bytes and says true.
    bool finish();

    std::vector<std::uint8_t> bytes;

private:
    void put(const std::uint8_t* data, std::size_t size);
    void flush();

    int fd = -1;
    std::size_t flushAt = SIZE_MAX;
    bool failed = false;
};
