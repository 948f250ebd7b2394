// The swimming pool: the player cleans the guests' pool, repairs its tile, refills it, mends the
// chair beside it and serves the guests their wishes; the scene then pops back to what lay below.
// Its steps are tables (the layout, the drag steps and their timelines) played by one mechanism.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class ProgressBar;
class Sprite;
}  // namespace eng

namespace pool {
struct Cue;
struct DragStep;
struct Params;
struct Ref;
}  // namespace pool

class Swimming_Pool : public ActivityView {
  public:
    // Numbered sprites (garbage, leaves, patches, guests ...) sit at their number, 1 to 9.
    using Group = std::array<eng::Sprite*, 10>;

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<Swimming_Pool> create() { return eng::createNode<Swimming_Pool>(); }
    ~Swimming_Pool() override;
    bool init() override;
    const char* screenClass() const override { return "Swimming_Pool"; }
    // stage, thrown (garbage in the bin), caught (leaves in the net), sprayed (chair cracks),
    // drink (the drawn drink, -1 before the draw).
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // The scene's own hint hand: 1 drags from pointerFrom to pointerTo, 2 bobs on pointerTap.
    void GenRightPointer_Method(int mode);

    // Scheduled callbacks (the elapsed time is ignored).
    void ToolBack_Sound(float dt);
    void ToolCome_Sound(float dt);
    void Touchwood_Sound(float dt);
    void ThrowTrash_Sound(float dt);
    void Dustbin_Sound(float dt);
    void rendomsound(float dt);
    void rendomdrink(float dt);
    void DustParticle_Method(float dt);
    void WaterShowHide(float dt);
    void Trash_Particle1(float dt);
    void Trash_Particle2(float dt);
    void Trash_Particle3(float dt);
    void Trash_Particle4(float dt);
    void Trash_Particle5(float dt);
    void Trash_Particle6(float dt);
    void Trash_Particle7(float dt);
    void Trash_Particle8(float dt);
    void Trash_Particle9(float dt);
    void TrashZorder_Decrease(float dt);
    void Dustbin_Particle(float dt);
    void Etc_Method(float dt);

    // --- state ---
    eng::Vec2 pointerFrom, pointerTo, pointerTap;
    std::array<int, 10> trashState{};      // 1..9: 0 in the pool, 1 held, 2 thrown, 3 all thrown
    std::array<int, 3> chairCrackState{};  // 1..2: 0 cracked, 1 sprayed, 2 chair finished
    int drawnDrink = -1;                   // 0 orange, 1 lemon, 2 coconut
    eng::ParticleSystem* effectParticle = nullptr;
    eng::ParticleSystem* dustParticle = nullptr;

    // --- the scene (owned by the scene graph), in the order it is built ---
    eng::Sprite* background = nullptr;
    eng::Sprite* poolCrack = nullptr;
    eng::Sprite* poolBase = nullptr;
    eng::Sprite* poolWater = nullptr;
    Group greenPatch{};
    eng::Sprite* drainCover = nullptr;
    eng::Sprite* dirtyWater = nullptr;
    eng::ProgressBar* refillWater = nullptr;
    eng::Sprite* waterRipple = nullptr;
    eng::Node* drainParticle = nullptr;
    Group defaultUmbrella{};
    eng::Sprite* poolChair = nullptr;
    eng::Sprite* chairPanel = nullptr;
    Group guestPicture{};
    Group guestBlink{};
    eng::Sprite* thoughtBubble = nullptr;
    eng::Sprite* bubbleUmbrella2 = nullptr;
    eng::Sprite* bubbleUmbrella1 = nullptr;
    eng::Sprite* bubbleOrange = nullptr;
    eng::Sprite* bubbleLemon = nullptr;
    Group bubbleRing{};
    eng::Sprite* bubbleCoconut = nullptr;
    eng::Sprite* bubbleIceBox = nullptr;
    eng::Sprite* binLidOpen = nullptr;
    eng::Sprite* binBottom = nullptr;
    Group trashItem{};
    Group trashWater{};
    eng::Sprite* binTop = nullptr;
    eng::Sprite* binLidClosed = nullptr;
    Group leaf{};
    eng::Sprite* netBottom = nullptr;
    eng::Node* netLayer = nullptr;
    Group caughtLeaf{};
    eng::Sprite* netTop = nullptr;
    eng::Sprite* popupBackdrop = nullptr;
    eng::Node* tilePopup = nullptr;
    eng::Sprite* tilePopupPanel = nullptr;
    eng::Sprite* popupTile = nullptr;
    eng::Sprite* popupCrack = nullptr;
    eng::Node* chiselSparks = nullptr;
    eng::Sprite* tileGlue = nullptr;
    eng::Node* chairPopup = nullptr;
    eng::Sprite* chairPopupPanel = nullptr;
    Group chairCrack{};
    Group leafHand{};
    eng::Sprite* brush = nullptr;
    eng::Sprite* chisel = nullptr;
    eng::Sprite* glueStick = nullptr;
    eng::Sprite* newTile = nullptr;
    eng::Sprite* waterShadow = nullptr;
    eng::Sprite* hose = nullptr;
    Group waterStream{};
    eng::Sprite* sprayBottle = nullptr;
    eng::Node* sprayMist = nullptr;
    eng::Sprite* orangeDrink = nullptr;
    eng::Sprite* lemonDrink = nullptr;
    eng::Sprite* umbrella2 = nullptr;
    eng::Sprite* umbrella1 = nullptr;
    Group tubeRing{};
    eng::Sprite* coconutDrink = nullptr;
    eng::Sprite* iceBox = nullptr;
    eng::Sprite* toolHitBox = nullptr;
    eng::Sprite* dropTarget = nullptr;
    eng::Sprite* brushHitBox = nullptr;
    Group patchHitBox{};
    eng::Sprite* netHitBox = nullptr;
    eng::Sprite* binHitBox = nullptr;
    // progressFrame and progressFill are the activity's own members.
    eng::Sprite* pointerHand = nullptr;

    // --- played by the step tables (the pool's own files) ---
    // Runs a timeline: rows at t = 0 now, later rows as delayed actions and call-backs.
    // Points and items a row takes from its step come from tool and params.
    void runTimeline(std::span<const pool::Cue> timeline, eng::Node* tool = nullptr,
                     const pool::Params* params = nullptr);
    // Hook of a drag step: per-move work, or what a pick-up or release adds.
    using Hook = void (Swimming_Pool::*)();
    void netMove();
    void netRelease();
    void brushPick();
    void brushMove();
    void brushRelease();
    void sprayMove();
    void binOpened();
    void pointerAway();

  private:
    void buildLayout();
    // A new particle system on the scene, shown; it stays when it has ended.
    eng::ParticleSystem* addEffect(const char* file, eng::Vec2 at, float scale, int z);
    void showGuests();
    void showGuest(int picture, bool moved);

    // The garbage: several items may be held at once and each is thrown on its own.
    void trashPick();
    void trashMove();
    void trashRelease();
    void trashReminder(int k);
    // What every move checks after the drags, whatever the stage.
    void leavesCelebrate();
    void patchesWornAway();
    void brushingDone();
    void spray(int crack);

    eng::Node* resolve(const pool::Ref& ref) const;
    void stepPick(const pool::DragStep& step);
    void stepMove(const pool::DragStep& step);
    void stepRelease(const pool::DragStep& step);
};
