// A line of the driver's script, parsed as the headless program parses it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        (void)app::parseCommand(line, [](std::string_view word) { return word == "shot"; });
    } catch (const app::ScriptError&) {
        // A line that does not parse is an answer, not a fault.
    }
    return 0;
}
