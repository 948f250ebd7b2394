// The light-bulb fitting: the broken bulb is dragged into the bin, a new one slides in and is
// dragged into the socket, where it lights up; the screen pops 2 s later. Drops are decided by the
// dragged bulb's own box covering a fixed point.
#pragma once

#include <memory>

#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class Sprite;
struct Touch;
}  // namespace eng

class LightFit : public ActivityView {
  public:
    enum Stage { OldBulbWaits = 0, OldBulbHeld = 1, NewBulbWaits = 2, NewBulbHeld = 3, Done = 4 };
    static constexpr eng::Vec2 kBinPoint{957.f, 158.f};
    static constexpr eng::Vec2 kSocketPoint{438.f, 326.f};
    static constexpr eng::Vec2 kSocket{575.f, 404.f};
    static constexpr float kNewBulbScale = 0.3f;

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LightFit> create() { return eng::createNode<LightFit>(); }
    bool init() override;
    const char* screenClass() const override { return "LightFit"; }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void ToolCome(int n) override;
    void ToolOut(int n) override;
    void touch_manage(float dt);

    eng::Sprite* oldBulb = nullptr;
    eng::Sprite* newBulb = nullptr;
    eng::Sprite* binClosed = nullptr;
    eng::Sprite* binOpenFront = nullptr;
    eng::Sprite* popupTop = nullptr;
    eng::ParticleSystem* burst = nullptr;  // the latest

  private:
    void throwAway();
    void fit();
    void sparkle(eng::Vec2 at);
    eng::Vec2 socketHint() const;
};
