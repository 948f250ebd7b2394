// The shape that the activity screens share: touch point, stage and touch lock, the hint layer and
// overlay, the progress bar, and the common steps (a tool's arrival and pick-up, the snap back, a
// scrub move, the closing celebration).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {
class Sprite;
class ParticleSystem;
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
    eng::ParticleSystem* latestBurst = nullptr;  // the latest dirt-cleared burst
    // The screen's own hint layer and overlay (also published in its slots).
    Hand_Indication* hand_ = nullptr;
    coin_panal* coin_ = nullptr;

    struct ScrubTool {
        double scrubStep = 0.1;
        double scrubLimit = 97.0;
        int floor = 10;
        int opacityStep = 1;
        eng::Node* effect = nullptr;  // working effect shown while it rubs
        // Dirt is worked while it reads at least this; 0: while it reads above the floor.
        int threshold = 0;
        // The spot rule: dirt that reads spotTrigger (-1: the floor) is set to spotFinal, its
        // marker put away, with a chime and a burst of burstScale.
        bool spotRule = true;
        int spotTrigger = -1;
        int spotFinal = 0;
        float burstScale = 1.f;
        // False: each move only adds to the bar; the dirt keeps its opacity.
        bool lowers = true;
        // False: completion sets the bar to 100 and stops the loop and the effect, and leaves the
        // chime, the markers and the dirt to the screen.
        bool clearsAtEnd = true;
        // Sprites under the hit box that fade by fadeStep a move while above the floor, without
        // adding to the bar or resuming the sound.
        std::span<eng::Sprite* const> faded{};
        int fadeStep = 5;
        // tied[i] is cleared together with dirt i (by the spot rule and at completion).
        std::span<eng::Sprite* const> tied{};
    };
    // How a finished scrubbing tool leaves, timed from the completing move: it goes home in 1 s
    // with "return_tool.mp3", and 2 s after the completion it leaves for parked in 1 s with
    // back-in easing and "tool_back_to_place.mp3"; the bar leaves after 1 s and next runs after
    // 3 s.
    struct StepEnd {
        eng::Node* tool = nullptr;
        eng::Vec2 parked{};
        // When set, the tool is hidden at home, the panel shows 1 s after the completion and it is
        // the panel that leaves.
        eng::Node* panel = nullptr;
        const char* burst = nullptr;  // Particle(burstAt, 1, burstDelay, burst) when set
        eng::Vec2 burstAt{};
        float burstDelay = 0.5f;
        std::function<void()> next;
        int doneStage = -1;     // set at once when not -1
        int lock = -1;          // touchLock set at once when not -1
        bool doneMark = false;  // the tool turns faintly transparent (250)
        bool bar = true;        // the bar leaves after 1 s
    };
    // How a tool comes: an elastic-out slide of 0.5 s, or a served tool's back-in-out move of 1 s.
    enum class Arrival { Elastic, Served };
    enum class ScrubResult { Nothing, Worked, Completed };

    // A hint the hand gives when a step is armed or a tool comes back: a drag from one point to
    // another, or marker 1 over a point.
    struct Hint {
        enum class Kind { None, Drag, Marker };
        Kind kind = Kind::None;
        eng::Vec2 from{};  // where a marker stands
        eng::Vec2 to{};
        int rotation = 100;
        float delay = 1.0f;
    };
    // One row of a screen's arrival table: the step's tool slides to place (or nothing arrives);
    // the wait stage and the unlock follow after delay, 0 meaning the next update.
    struct ArrivalRow {
        bool slides = true;
        eng::Vec2 place{};
        int waitStage = 0;
        float delay = 1.0f;
        Hint hint{};
        bool bar = false;  // the progress bar slides in after 1 s
    };
    // Which targets of a pick-up are still live: untouched (255) or not yet cleared (not 0).
    enum class Live { Untouched, NotCleared };
    struct PickUp {
        int depth = -1;                           // raised to this depth; -1 keeps it
        const char* loop = nullptr;               // looping tool sound, started paused
        eng::Node* effect = nullptr;              // working effect shown from the pick-up on
        std::span<eng::Sprite* const> targets{};  // marker i + 1 over each live target i
        Live live = Live::NotCleared;
        const char* sound = "pick_up_tool.mp3";
    };
    struct SnapBack {
        int markers = 0;  // markers 1 to markers are put away
        float unlockDelay = 0.6f;
        eng::Node* effect = nullptr;   // hidden
        eng::Node* resting = nullptr;  // shows 0.5 s after the release; the tool hides once home
        bool stopActions = false;      // the tool's own actions stop first
        int depth = -1;                // put back to this depth; -1 keeps it
        Hint hint{};                   // shown again
        const char* sound = "tool_back_to_place.mp3";
    };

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

    // A tool slides in; after waitDelay its wait stage is set (in waitField when given, else in
    // stage) and the lock is released.
    void toolArrives(eng::Node* tool, eng::Vec2 place, int waitStage, float waitDelay = 1.0f,
                     int* waitField = nullptr, Arrival move = Arrival::Elastic);
    // Pick-up: held stage and lock set, hint hand away, home remembered, pick-up sound.
    void pickUp(eng::Node* tool, int heldStage);
    // The same with the tool's own preparations and the markers over the live targets.
    void pickUp(eng::Node* tool, int heldStage, const PickUp& how);
    // A step comes from its row: the tool (null when nothing slides), the hint and the bar.
    void arrive(eng::Node* tool, const ArrivalRow& row);
    // True the first time step n comes: a step that has come already does not come again.
    bool comesFirstTime(int n);
    // The hand shows a hint (nothing for Kind::None).
    void showHint(const Hint& hint);
    // Starts a looping tool sound paused; moves that work resume it.
    void startToolLoop(const std::string& file);
    void stopToolLoop();
    // A tool released away from its target goes home; the lock is released unlockDelay later.
    // With a resting sprite, the tool is hidden when home and resting shows 0.5 s after release.
    void snapBack(eng::Node* tool, int waitStage, int markers, float unlockDelay = 0.6f,
                  eng::Node* resting = nullptr);
    void snapBack(eng::Node* tool, int waitStage, const SnapBack& how);

    // One move of a rubbing tool whose hit box is in place; on completion every dirt sprite is
    // cleared, its markers put away and the bar set to 100 (the screen sets its own stage).
    ScrubResult scrubMove(const ScrubTool& tool, std::span<eng::Sprite* const> dirt);
    // The step end of a scrubbing tool.
    void scrubStepEnd(const StepEnd& end);

  private:
    uint32_t arrived_ = 0;
    Hand_Indication** handSlot_ = nullptr;
    coin_panal** coinSlot_ = nullptr;
    eng::Vec2 progressHome_ = kProgressHome;
    eng::Vec2 progressParked_{kProgressHome.x - kProgressPark, kProgressHome.y};
};
