// Holds the place of the room chooser: a tap in its middle opens the room. It has no overlay,
// no hint layer and no banner fit, and ignores the back key.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"

namespace eng {
class Label;
struct Touch;
}  // namespace eng

class DummyLevel : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<DummyLevel> create() { return eng::createNode<DummyLevel>(); }
    bool init() override;
    const char* screenClass() const override { return "DummyLevel"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override {
        out.emplace_back("stage", 0);
        out.emplace_back("touchLock", 0);
    }

    eng::Vec2 touchPoint;
    eng::Label* nameLabel = nullptr;
};
