// The engine's random-integer generator and a stand-in for the system's arc4random; both
// seedable and replaceable in tests.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

// Uniform in [lo, hi], both ends included.
int randomInt(int lo, int hi);
uint32_t arc4random();
// Seeds both sources.
void seedRandom(uint64_t seed);
// Replaces a source (an empty function restores the seeded one).
void setRandomIntSource(std::function<int(int lo, int hi)> fn);
void setArc4randomSource(std::function<uint32_t()> fn);
// Both sources as at start-up: seeded as then, replacements gone.
void resetRandom();

}  // namespace eng
