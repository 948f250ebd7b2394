// The splash: title, a loading bar that fills in 0.1-s ticks, then the play button rises.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {
class Sprite;
class Label;
class ProgressBar;
struct Touch;
}  // namespace eng

// The sprites, label and bar are owned by the node tree; the pointers are null until init has
// filled them.
class loading_screen : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<loading_screen> create() { return eng::createNode<loading_screen>(); }
    ~loading_screen() override;
    bool init() override;
    const char* screenClass() const override { return "loading_screen"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    // Runs once, after the title's sequence, and only starts the repeating tick; dt is not used.
    void progressbar_fill_start(float dt);
    // Each call either adds one step or, with the bar already full, ends the fill and unschedules
    // itself.
    void progress_done(float dt);

    // "  2%", " 50%", "100%".
    static std::string percentText(float percentage);

    eng::Sprite* background = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* moreGames = nullptr;
    eng::Sprite* progressFrame = nullptr;
    // Its percentage is the sole record of progress: the tick, the label's text and the reported
    // stage all read it from here.
    eng::ProgressBar* progressBar = nullptr;
    eng::Label* percentLabel = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* loadingAnimation = nullptr;
    eng::Vec2 touchPoint;
};
