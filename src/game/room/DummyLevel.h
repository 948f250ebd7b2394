// The room chooser: four buttons open the single deluxe, double deluxe, single VIP or double VIP
// room. It has no overlay, no hint layer and no banner fit, and ignores the back key.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"

namespace eng {
class Sprite;
struct Touch;
}  // namespace eng

class DummyLevel : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<DummyLevel> create() { return eng::createNode<DummyLevel>(); }
    bool init() override;
    const char* screenClass() const override { return "DummyLevel"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch);

    eng::Vec2 touchPoint;
    eng::Sprite* roomButton[5] = {};  // 1..4, the Which_bed each sets
};
