// libFuzzer target: the save reader, each record kind, and the dump.
#include "tests/fuzz/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SaveFile(data, size);
    return 0;
}
