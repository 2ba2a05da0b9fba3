// libFuzzer's entry: one scene description, as sarvell-reader writes them,
// read and played the way the viewer does.
#include "modelrun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    runSceneDescription({data, size});
    return 0;
}
