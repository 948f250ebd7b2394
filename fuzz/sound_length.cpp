// A sound file (WAVE or MP3), read for its length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const double length = eng::soundLength(bytes);
    // A length in seconds, or below 0 for none.
    if (!std::isfinite(length)) __builtin_trap();
    return 0;
}
