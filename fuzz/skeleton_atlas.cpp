// A skeleton's atlas: its page names must stay flat names in the assets folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets.h"
#include "engine/skeleton.h"
#include "quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    for (const std::string& page : eng::parseAtlasPages(
             std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.atlas")) {
        if (!eng::Assets::isFlatName(page)) __builtin_trap();
    }
    return 0;
}
