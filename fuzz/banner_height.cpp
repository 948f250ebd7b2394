// The advertising SDK's answer to the banner height.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/services/Velmora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)Velmora::parseBannerHeight(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
