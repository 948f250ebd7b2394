// The between-chapter loading screen: a rectangle ad while the bar fills, then an interstitial and
// the scene of the chapter.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"

namespace eng {
class Sprite;
class Label;
class ProgressBar;
struct Touch;
}  // namespace eng

class Loading_AD : public eng::Layer {
  public:
    static constexpr int kChapters = 6;

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<Loading_AD> create() { return eng::createNode<Loading_AD>(); }
    ~Loading_AD() override;
    bool init() override;
    const char* screenClass() const override { return "Loading_AD"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    void progressbar_fill_start(float dt);
    void progress_done(float dt);

    // The chapter that a chapter count opens: 1..6, and round again.
    static int chapterFor(int levelNo);

    eng::Sprite* background = nullptr;
    eng::Sprite* barFrame = nullptr;
    eng::ProgressBar* bar = nullptr;
    eng::Sprite* loadingText = nullptr;
    std::array<eng::Sprite*, 3> dots{};
    eng::Sprite* moreGames = nullptr;
    eng::Label* numberLabel = nullptr;
    eng::Label* percentLabel = nullptr;
    int percentage = 0;
    eng::Vec2 touchPoint;
};
