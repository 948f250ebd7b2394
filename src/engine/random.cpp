#include "engine/random.h"

#include <random>

namespace eng {
namespace {
struct Sources {
    std::mt19937 engine{20261227u};
    std::mt19937 arc{20261228u};
    std::function<int(int, int)> intHook;
    std::function<uint32_t()> arcHook;
};
Sources& sources() {
    static Sources s;
    return s;
}
}  // namespace

int randomInt(int lo, int hi) {
    Sources& s = sources();
    if (s.intHook) return s.intHook(lo, hi);
    if (hi < lo) std::swap(lo, hi);
    // Uniform without the distribution's implementation-defined algorithm, so runs repeat
    // across standard libraries.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // The first draw is the high word: two draws in one expression would join in whatever
    // order the compiler evaluates them.
    const uint64_t high = s.engine();
    const uint64_t low = s.engine();
    const uint64_t r = (high << 32) | low;
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

uint32_t arc4random() {
    Sources& s = sources();
    if (s.arcHook) return s.arcHook();
    return static_cast<uint32_t>(s.arc());
}

void seedRandom(uint64_t seed) {
    Sources& s = sources();
    s.engine.seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
    s.arc.seed(static_cast<uint32_t>((seed * 2654435761u) ^ 0x9e3779b9u));
}

void setRandomIntSource(std::function<int(int, int)> fn) {
    sources().intHook = std::move(fn);
}
void setArc4randomSource(std::function<uint32_t()> fn) {
    sources().arcHook = std::move(fn);
}
void resetRandom() {
    sources() = Sources{};
}

}  // namespace eng
