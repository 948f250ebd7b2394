// The wire joining: three broken cables, each mended by dragging one loose end onto its partner
// with a spark and a hum; the screen pops 2 s after the third join. Each end's state is its
// opacity: free, held or joined.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class Sprite;
struct Touch;
}  // namespace eng

class WireFix : public ActivityView {
  public:
    static constexpr uint8_t kFree = 255;
    static constexpr uint8_t kHeld = 254;
    static constexpr uint8_t kJoined = 253;
    static constexpr int kCables = 3;
    static constexpr int kEnds = 2 * kCables;
    static constexpr int kAllJoined = 10;  // joinCount once the third join has been handled
    static constexpr eng::Vec2 kParked{2000.f, 2000.f};

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<WireFix> create() { return eng::createNode<WireFix>(); }
    bool init() override;
    const char* screenClass() const override { return "WireFix"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void touch_manage(float dt);

    int joinCount = 0;
    // Ends, cables and pieces are counted from 0 here: end k + 1, cable c + 1, piece p + 1.
    std::array<eng::Sprite*, kEnds> cableEnds{};
    std::array<eng::Sprite*, kCables> newCables{};
    std::array<eng::Sprite*, kEnds> brokenPieces{};
    eng::ParticleSystem* spark = nullptr;
    eng::Sprite* probe = nullptr;

  private:
    void join(int cable);
};
