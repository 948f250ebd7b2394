// The title: the play button leads to the package selection; any key ends the program.
#pragma once

#include <memory>

#include "engine/node.h"

namespace eng {
class Sprite;
class ParticleSystem;
struct Touch;
}  // namespace eng

class coin_panal;

// The node tree owns the children through addChild. The raw pointers here only borrow them and are
// null until init has run.
class MainScreen : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<MainScreen> create() { return eng::createNode<MainScreen>(); }
    ~MainScreen() override;
    bool init() override;
    const char* screenClass() const override { return "MainScreen"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    void Redirect_Method(float dt);

    eng::Sprite* background = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::ParticleSystem* playBurst = nullptr;
    // The latest touch position in this layer's coordinates, updated by all three touch handlers.
    eng::Vec2 touchPoint;

  private:
    void toolsComes();
    void playRises();
    void playTurns();
    void titleIdles();

    // Also reachable through the global Coin_Main from init until the destructor, so both must be
    // kept in step.
    coin_panal* coin_ = nullptr;
};
