// A line of a picture manifest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::ManifestLine got =
        eng::Assets::parseManifestLine(std::string_view(reinterpret_cast<const char*>(data), size));
    if (got.size && (!(got.size->width > 0.f) || got.size->width > eng::Assets::kLargestSide ||
                     !(got.size->height > 0.f) || got.size->height > eng::Assets::kLargestSide)) {
        __builtin_trap();  // a size the engine can't draw got through
    }
    return 0;
}
