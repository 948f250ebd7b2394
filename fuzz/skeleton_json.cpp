// A skeleton's JSON file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton.h"
#include "quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    eng::SkeletonData out;
    const char* why = "";
    // Accepting and refusing are both fine here: the result, the skeleton and the reason are
    // dropped, so the parser is merely exercised.
    eng::parseSkeletonJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                           out, why);
    return 0;
}
