// The package selection: a single guest, a couple or a family; the lead guest is drawn at random
// before reception opens.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"

namespace eng {
class Sprite;
struct Touch;
}  // namespace eng

class coin_panal;

class Level_Screen : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<Level_Screen> create() { return eng::createNode<Level_Screen>(); }
    ~Level_Screen() override;
    bool init() override;
    const char* screenClass() const override { return "Level_Screen"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    void rendom_Single(float dt);
    void rendom_Couple(float dt);
    void rendom_Family(float dt);

    eng::Sprite* background = nullptr;
    eng::Sprite* homeButton = nullptr;
    std::array<eng::Sprite*, 3> packages{};
    eng::Vec2 touchPoint;
    // Set by the first package tap: the day is chosen, later taps are not taken.
    int touchLock = 0;

  private:
    coin_panal* coin_ = nullptr;
};
