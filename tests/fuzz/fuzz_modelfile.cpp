// libFuzzer's entry: one model file, run the way the viewer runs it.
#include "modelrun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    runModelFile({data, size});
    return 0;
}
