// A line of the driver's script, parsed as the headless program parses it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        const app::Command c =
            app::parseCommand(line, [](std::string_view word) { return word == "shot"; });
        // What reaches the game is finite and counts are never negative.
        for (double v : {c.x, c.y, c.x2, c.y2}) {
            if (!std::isfinite(v)) __builtin_trap();
        }
        if (c.count < 0) __builtin_trap();
    } catch (const app::ScriptError&) {
        // A line that does not parse is an answer, not a fault.
    }
    return 0;
}
