// The first bytes of a PNG file, read for the picture's size.
#include <cstddef>
#include <cstdint>

#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto s = eng::Assets::pngHeaderSize(data, size)) {
        if (!(s->width >= 1.f) || s->width > eng::Assets::kLargestSide || !(s->height >= 1.f) ||
            s->height > eng::Assets::kLargestSide) {
            __builtin_trap();
        }
    }
    return 0;
}
