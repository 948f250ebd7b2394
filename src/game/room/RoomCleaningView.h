// The guest room: four variants by the bed chosen at reception, a cleaning phase (five random
// kinds of dirt, each with its tool), the makeover of four furnishings, the guests' walk-in and the
// chain of wishes that opens the day's activities. It never ends itself.
//
// The class is defined in several files, one per phase: RoomCleaningView.cpp (scene, initialiser,
// touch dispatch), RoomCleaning.cpp (serving the kinds and the step endings), RoomPickUp.cpp
// (pick-ups and releases), RoomGestures.cpp (the touch-moved handler), RoomMakeover.cpp and
// RoomGuests.cpp (walk-in and wishes); the data is in RoomTables.h.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ActivityView.h"

namespace eng {
class Layer;
class ParticleSystem;
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng

namespace room {
struct Finish;
struct PickUp;
struct Release;
struct RoomScrub;
}  // namespace room

class RoomCleaningView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<RoomCleaningView> create() {
        return eng::createNode<RoomCleaningView>();
    }
    bool init() override;
    const char* screenClass() const override { return "RoomCleaningView"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    // --- cleaning phase ---
    void random_Screen_Object_Show(float dt);
    void random_Tool_Come(float dt);
    void Trash_Particle1(float dt);
    void Trash_Particle2(float dt);
    void Trash_Particle3(float dt);
    void Trash_Particle4(float dt);
    void Trash_Particle5(float dt);
    void ToolCome(int tool) override;
    void ToolOut(int step) override;
    void EndView(float dt) override;

    // --- makeover ---
    void Show_Change_Item_Hint();
    void Open_Change_Thumb();
    void Hide_Change_Thumb(float delay);

    // --- walk-in and wishes ---
    void Check_View_Done();
    void viewplus();
    void CoupleCreate();
    void FamilyCreate();

    // A group of sprites that one dirt kind shows; the first stands for the kind.
    struct DirtGroup {
        std::array<eng::Sprite*, 11> sprites{};
        int count = 0;
        std::span<eng::Sprite* const> all() const {
            return {sprites.data(), static_cast<size_t>(count)};
        }
        eng::Sprite* first() const { return sprites[0]; }
    };

    // The room built (Which_bed held to 1..4) and its class.
    int bed = 1;
    bool vip = false;
    int phaseOrder = 0;  // 1 cleaning first, 2 makeover alone

    // --- cleaning state ---
    int trashInBin = 0;
    int stepsBegun = 0;
    int kindsShown = 0;
    int heldTrash = 0;
    int spotsSucked = 0;
    int floorSub = 0;
    int dropsPoured = 0;
    int bedDirtBlown = 0;
    int seatSub = 0;
    int glassSub = 0;
    bool cobwebMode = false;
    eng::ParticleSystem* reminder = nullptr;  // the latest trash reminder

    // --- makeover state ---
    bool makeoverOn = false;
    int thumbsReady = 0;
    int chosenItem = 0;
    bool itemChanged[5] = {};  // 1..4
    int itemsChanged = 0;
    eng::Vec2 itemPoint[5] = {};     // 1..4
    eng::Vec2 thumbSlot[5][5] = {};  // item 1..4, thumbnail 1..4

    // --- guests ---
    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;
    eng::SkeletonActor* sonActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;
    std::string guestSkeletonFile[10];
    std::string guestAtlasFile[10];

    // --- layout ---
    eng::Sprite* changeTimer = nullptr;
    eng::Sprite* roomBackground = nullptr;
    eng::Sprite* itemTarget[5] = {};  // 1 curtain, 2 bedsheet, 3 lamp hit box, 4 pillow
    eng::Sprite* bedTop = nullptr;
    eng::Sprite* curtainTop = nullptr;
    eng::Sprite* lampSprite = nullptr;
    eng::Sprite* floorSpot[9] = {};  // 1..8
    eng::Sprite* puddle[4] = {};     // 1..3
    eng::Sprite* damagedWall = nullptr;
    eng::Sprite* vacuumSpot[12] = {};  // 1..11
    eng::Sprite* windowDirt = nullptr;
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* trashItem[6] = {};  // 1..5
    eng::Sprite* dustbinFront = nullptr;
    eng::Sprite* highDirt[4] = {};  // 1..3
    eng::Sprite* dirtBall = nullptr;
    eng::Sprite* bedDirt[3] = {};  // 1..2
    eng::Sprite* tornSeat = nullptr;
    eng::Layer* sewingPopup = nullptr;
    eng::Sprite* seatCloseUp = nullptr;
    eng::Layer* glassPopup = nullptr;
    eng::Sprite* glassCloseUp = nullptr;
    eng::Sprite* crackedFrame = nullptr;
    eng::Sprite* vacuumTray = nullptr;
    eng::Sprite* vacuumBack = nullptr;
    eng::Sprite* tankCopy[12] = {};  // 1..11
    eng::Sprite* vacuumFront = nullptr;
    eng::Sprite* broomTray = nullptr;
    eng::Sprite* broom = nullptr;
    eng::ParticleSystem* broomDust = nullptr;
    eng::Sprite* phenylTray = nullptr;
    eng::Sprite* phenylBottle = nullptr;
    eng::Sprite* fallingDrop = nullptr;
    eng::Sprite* mopTray = nullptr;
    eng::Sprite* mop = nullptr;
    eng::ParticleSystem* mopWater = nullptr;
    eng::Sprite* blowerTray = nullptr;
    eng::Sprite* blowerNozzle = nullptr;
    eng::Sprite* nozzleBall = nullptr;
    eng::Sprite* blowerBody = nullptr;
    eng::Sprite* needle = nullptr;
    eng::Sprite* glassSprayTray = nullptr;
    eng::Sprite* glassSpray = nullptr;
    eng::ParticleSystem* glassMist = nullptr;
    eng::Sprite* wiperTray = nullptr;
    eng::Sprite* wiper = nullptr;
    eng::Sprite* frameSprayTray = nullptr;
    eng::Sprite* frameSpray = nullptr;
    eng::ParticleSystem* frameMist = nullptr;
    eng::Sprite* paintCan = nullptr;
    eng::Sprite* roller = nullptr;
    eng::Sprite* thumbSprite[5] = {};  // 1..4
    eng::Sprite* wishBubble = nullptr;

    // The sprites of each dirt kind 0..8, filled by the initialiser.
    DirtGroup kinds[9];
    // The eight floor spots and the three puddles as the gestures work them.
    std::array<eng::Sprite*, 8> floorSpots{};
    std::array<eng::Sprite*, 3> puddles{};
    std::array<eng::Sprite*, 3> highDirts{};

    // --- initialiser ---
    void buildRoom();
    void buildDirt();
    void buildPopups();
    void buildTools();
    void groupKinds();
    void buildMakeover();

    // --- cleaning ---
    eng::Vec2 at(eng::Vec2 deluxe, eng::Vec2 vipPlace) const { return vip ? vipPlace : deluxe; }
    void dragHint(eng::Vec2 from, eng::Vec2 to, float delay);
    void nextIn(float seconds);
    void nextKind();
    void serveTrash();
    void reminderAt(int item);
    void pulse(eng::Sprite* item);
    void wobbleBin();

    // --- pick-up and release ---
    bool cleaningPickUp();
    bool pickUpTrash();
    void runPickUp(const room::PickUp& row);
    void openSewing();
    void openGlass();
    void releaseTrash();
    void restoreCan();
    void runRelease(const room::Release& row);

    // --- gestures ---
    void trashSection();
    void vacuumSection();
    void blowerSection();
    void scrubSection(const room::RoomScrub& row);
    void phenylSection();
    void needleSection();
    void finishInPlace(const room::RoomScrub& row);

    // --- makeover ---
    bool makeoverTap();
    bool thumbnailPick();

    // --- wishes ---
    void wishTap();
};
