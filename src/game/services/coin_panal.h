// The per-screen overlay: level button (leave-level popup), more-games button, the NEXT button that
// leads to the next chapter, and the back key.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {
class Sprite;
struct Touch;
class KeyListener;
}  // namespace eng

class coin_panal : public eng::Layer {
  public:
    static constexpr eng::Vec2 kLevelButtonHome{755.f, 704.f};
    static constexpr eng::Vec2 kMoreGamesHome{855.f, 704.f};
    static constexpr eng::Vec2 kNextButtonHome{955.f, -300.f};
    static constexpr float kKeyBackDelay = 1.5f;
    static constexpr float kKeyBackDebounce = 2.0f;
    static constexpr int kPopupDepth = 200;

    static std::unique_ptr<coin_panal> create() { return eng::createNode<coin_panal>(); }
    ~coin_panal() override;
    bool init() override;
    void onKeyReleased(int keyCode);
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    // Opens the leave-level popup unless one is open (or the screen is about to change).
    void Replace_Level();
    // LEVELNO + 1, then the between-chapter loading screen.
    void Replace_Next();
    void EnabledKeyBack(float dt);

    eng::Sprite* BackKeyTimer = nullptr;
    eng::Sprite* NextButton = nullptr;
    eng::Sprite* LevelButton = nullptr;
    eng::Sprite* MoreGamesButton = nullptr;
    eng::Vec2 touchPoint;

  private:
    void pressPulse(eng::Sprite* button, void (coin_panal::*then)());
    eng::KeyListener* keys_ = nullptr;
};
