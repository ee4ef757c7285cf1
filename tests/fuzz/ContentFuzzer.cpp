// libFuzzer target: the content loader and the checker on one file.
#include "tests/fuzz/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ContentFile(data, size);
    return 0;
}
