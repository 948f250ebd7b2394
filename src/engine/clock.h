// Game time is counted in whole units of 1/60000 s, so a 1/60-s frame is exactly 1000 units
// and every duration written with up to three decimals is exact: no drift over a long run.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

using Units = int64_t;

inline constexpr Units kUnitsPerSecond = 60000;
inline constexpr Units kUnitsPerFrame = 1000;
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

inline Units toUnits(double seconds) {
    return static_cast<Units>(std::llround(seconds * kUnitsPerSecond));
}
inline constexpr double toSeconds(Units u) {
    return static_cast<double>(u) / kUnitsPerSecond;
}

}  // namespace eng
