// Places, depths and timings that more than one of the camp fire's files use.
#pragma once

#include <cstdint>

#include "engine/geometry.h"

namespace campfire {

constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButtonPlace{886.f, 708.f};
constexpr eng::Vec2 kMoreGamesPlace{972.f, 708.f};

// A panel tool's opacity only shows whose turn it is.
constexpr uint8_t kItsTurn = 255;
constexpr uint8_t kNotItsTurn = 150;

constexpr eng::Vec2 kPanelAway{-221.f, 295.f};
constexpr eng::Vec2 kTentPlace{534.f, 486.f};
constexpr eng::Vec2 kStickAway{-336.f, 162.f};
constexpr eng::Vec2 kStringAway{1264.f, 234.f};
constexpr eng::Vec2 kDustInRake{21.450806f, 60.60018f};
constexpr eng::Vec2 kFireParticlePlace{569.f, 213.f};
constexpr eng::Vec2 kSparkPlace{554.f, 189.f};
constexpr int kFireStoneDepth = 11;

constexpr const char* kFireFrames[] = {"CFfire_0000_1.png", "CFfire_0000_2.png",
                                       "CFfire_0000_3.png", "CFfire_0000_4.png",
                                       "CFfire_0000_5.png", "CFfire_0000_6.png"};
constexpr float kFireFrameSeconds = 0.1f;

// Hints point a little beside what they name.
constexpr eng::Vec2 kTapHintShift{-20.f, -20.f};
constexpr eng::Vec2 kPegHintShift{-50.f, -10.f};

// The marshmallows' places on the stick (element 0 unused).
constexpr eng::Vec2 kOnStick[3] = {{}, {132.50691f, 180.00023f}, {77.520935f, 200.4002f}};

constexpr float kReleaseUnlock = 0.6f;
constexpr float kReturnSeconds = 0.5f;
constexpr float kBurstSeconds = 0.5f;
constexpr int kBurstDepth = 10;

// A jump that the steps give no time for.
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = 50.f;

}  // namespace campfire
