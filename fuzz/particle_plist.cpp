// A particle system's property list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/particles.h"
#include "quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    eng::ParticleSystem::Config cfg;
    const char* why = "";
    if (eng::parseParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "fuzz.plist", cfg, why)) {
        // Refusing the input is a normal outcome, so the ranges are checked only once the parser
        // has returned true. A NaN or infinite duration or life traps, while a finite negative
        // duration passes.
        if (cfg.maxParticles < 0 || cfg.startSize < 0.f || cfg.endSize < 0.f ||
            !std::isfinite(cfg.duration) || !std::isfinite(cfg.life)) {
            __builtin_trap();
        }
    }
    return 0;
}
