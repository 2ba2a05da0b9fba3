/*
 * Sends a float's bit pattern through u32, so 1.0f becomes 00 00 80 3f.
 */
#include "descriptionwriter.h"

#include <cstring>

void DescriptionWriter::f32(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}
