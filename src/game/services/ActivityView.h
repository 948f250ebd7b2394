// The shape that the activity screens share: touch point, stage and touch lock, the hint layer and
// overlay, the progress bar, and the common steps (a tool's arrival and pick-up, the snap back, a
// scrub move, the closing celebration).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {
class Sprite;
class ProgressBar;
struct Touch;
}  // namespace eng

class Hand_Indication;
class coin_panal;

class ActivityView : public eng::Layer {
  public:
    ~ActivityView() override;

    // Reports "stage" and "touchLock" to the driver.
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    // The three touch handlers; the touch point is stored before they are called.
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // The back key belongs to the overlay; a screen's own handler does nothing.
    virtual void onKeyReleased(int keyCode);

    virtual void ToolCome(int n);
    virtual void ToolOut(int n);
    // Celebration, then a pop 3 s later.
    virtual void EndView(float dt);
    void progressbar_Come(float dt);
    void progressbar_go(float dt);
    void touchmanage(float dt);

    eng::Vec2 touchPoint;
    int stage = 0;
    int touchLock = 0;
    eng::Vec2 toolHome;
    unsigned toolSoundId = 0;
    eng::Sprite* hitBox = nullptr;
    eng::Sprite* progressFrame = nullptr;
    eng::ProgressBar* progressFill = nullptr;
    // The screen's own hint layer and overlay (also published in its slots).
    Hand_Indication* hand_ = nullptr;
    coin_panal* coin_ = nullptr;

    struct ScrubTool {
        double scrubStep = 0.1;
        double scrubLimit = 97.0;
        int floor = 10;
        int opacityStep = 1;
        eng::Node* effect = nullptr;  // working effect shown while it rubs
    };
    enum class ScrubResult { Nothing, Worked, Completed };

  protected:
    static constexpr eng::Vec2 kProgressHome{40.f, 360.f};
    static constexpr float kProgressPark = 300.f;

    // Builds the hint layer into the screen, published in slot (cleared again by the destructor).
    Hand_Indication* addHintLayer(Hand_Indication*& slot, int depth = 10);
    // Builds the overlay, publishes it and moves its level and more-games buttons.
    coin_panal* addOverlay(coin_panal*& slot, int depth, eng::Vec2 levelButton,
                           eng::Vec2 moreGames);
    // Touch listener bound to the three handlers; key listener bound to onKeyReleased.
    void listenForTouches(bool swallow = true);
    void listenForKeys();

    // Frame and bar, parked at home moved by park along x (negative: to the left).
    void buildProgressBar(eng::Vec2 home = kProgressHome, float park = -kProgressPark);
    // The invisible box that stands for a dragged tool's working end.
    eng::Sprite* buildHitBox(const std::string& picture = "CloseNormal.png");

    // A tool slides in; after waitDelay its wait stage is set and the lock is released.
    void toolArrives(eng::Node* tool, eng::Vec2 place, int waitStage, float waitDelay = 1.0f);
    // Pick-up: held stage and lock set, hint hand away, home remembered, pick-up sound.
    void pickUp(eng::Node* tool, int heldStage);
    // Starts a looping tool sound paused; moves that work resume it.
    void startToolLoop(const std::string& file);
    void stopToolLoop();
    // A tool released away from its target goes home; the lock is released unlockDelay later.
    void snapBack(eng::Node* tool, int waitStage, int markers, float unlockDelay = 0.6f);

    // One move of a rubbing tool whose hit box is in place; on completion every dirt sprite is
    // cleared, its markers put away and the bar set to 100 (the screen sets its own stage).
    ScrubResult scrubMove(const ScrubTool& tool, std::span<eng::Sprite* const> dirt);

  private:
    Hand_Indication** handSlot_ = nullptr;
    coin_panal** coinSlot_ = nullptr;
    eng::Vec2 progressHome_ = kProgressHome;
    eng::Vec2 progressParked_{kProgressHome.x - kProgressPark, kProgressHome.y};
};
