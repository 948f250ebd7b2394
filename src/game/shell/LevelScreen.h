// The developer level picker: three buttons that open the breakfast hub, the laundry and
// reception. Nothing in the game opens it.
#pragma once

#include <array>
#include <memory>

#include "engine/button.h"
#include "engine/node.h"

namespace eng {
class Sprite;
}  // namespace eng

class LevelScreen : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LevelScreen> create() { return eng::createNode<LevelScreen>(); }
    ~LevelScreen() override;
    bool init() override;
    const char* screenClass() const override { return "LevelScreen"; }

    eng::Sprite* background = nullptr;
    // Breakfast hub, laundry, reception.
    std::array<eng::Button*, 3> buttons{};
};
