// The camp-fire evening that closes the day: rake the ground, lay the fire ring, light the fire,
// pitch the tent, feed the guests roasted marshmallows, open the water and mend the guitar; then
// the next day's package selection.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng

class CampFireView : public ActivityView {
  public:
    // Numbered items keep their Part numbers: element 0 is never used.
    using Group = std::array<eng::Sprite*, 8>;

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<CampFireView> create() { return eng::createNode<CampFireView>(); }
    bool init() override;
    const char* screenClass() const override { return "CampFireView"; }
    // stage, touchLock, groupCount and raked (the ground's opacity).
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    void ToolCome(int n) override;
    void ToolOut(int n) override;
    void OneWayHand(int n);
    void ArrowHand(int n);
    // The one unlock: scheduling it again restarts its delay, so the last one wins.
    void touch_manage(float dt);
    void CoupleCreate();
    void FamilyCreate();
    void View_End_Method(float dt);

    int groupCount = 0;
    int pickedRingStone = 0;
    int pickedSmallStone = 0;
    int pickedFireStone = 0;
    int pickedMarshmallow = 0;

    eng::Sprite* background = nullptr;
    eng::Sprite* toolPanel = nullptr;
    Group panelTool{};  // 1 rake, 2 stones, 3 tent, 4 hammer, 5 bag, 6 stick, 7 water
    eng::Sprite* ground = nullptr;
    eng::Sprite* rakeInUse = nullptr;
    eng::Sprite* rakeRing = nullptr;
    eng::ParticleSystem* dustParticle = nullptr;
    eng::Sprite* toolTipBox = nullptr;
    Group ringStone{};
    Group stoneSlot{};
    Group smallStone{};
    Group fireStone{};
    eng::Sprite* fireSprite = nullptr;
    eng::ParticleSystem* fireParticle = nullptr;
    eng::ParticleSystem* sparkParticle = nullptr;
    eng::ParticleSystem* burstParticle = nullptr;

    eng::Sprite* tent = nullptr;
    Group tentPeg{};
    eng::Sprite* hammer = nullptr;
    eng::Sprite* marshmallowBag = nullptr;
    eng::Sprite* marshmallowStick = nullptr;
    Group marshmallow{};
    std::array<eng::SkeletonActor*, 4> guest{};  // 1 lead, 2 partner or girl, 3 boy
    Group mouthBox{};
    eng::Sprite* waterBottle = nullptr;
    eng::Sprite* smallGuitar = nullptr;
    eng::Layer* guitarPopup = nullptr;
    eng::Sprite* popupPanel = nullptr;
    eng::Sprite* guitarPicture = nullptr;
    eng::Sprite* guitarString = nullptr;
    eng::ParticleSystem* endParticle = nullptr;

    // --- steps (one per waiting stage; the argument is the number of the item taken) ---
    void tapRake(int);
    void tapStones(int);
    void pickRingStone(int k);
    void pickSmallStone(int i);
    void pickFireStone(int i);
    void tapTent(int);
    void tapHammer(int);
    void tapBag(int);
    void tapStick(int);
    void openBag(int);
    void pickMarshmallow(int i);
    void pickStick(int);
    void pickRoasted(int i);
    void tapWater(int);
    void openBottle(int);
    void openGuitar(int);
    void pickString(int);

    // --- drags (one per drag stage, on every move) ---
    void rakeMove();
    void ringStoneMove();
    void smallStoneMove();
    void fireStoneMove();
    void tentMove();
    void hammerMove();
    void marshmallowMove();
    void stickMove();
    void feedMove();
    void stringMove();

    // --- what a failed drag does besides its common return (one per drag stage) ---
    void rakeReleased();
    void ringStoneReleased();
    void smallStoneReleased();
    void fireStoneReleased();
    void tentReleased();
    void hammerReleased();
    void marshmallowReleased();
    void stickReleased();
    void feedReleased();
    void stringReleased();

    // The item that the current drag stage moves; null at other stages.
    eng::Sprite* draggedItem() const;

  private:
    void buildLayout();
    void addGuests();
    void lightFire();
    void guestsArrive();
    void stringGoesAndEnds();
    void unlockAfter(float seconds);
    void after(float seconds, std::function<void()> fn);
    void dragHint(eng::Vec2 from, eng::Vec2 to);
    void tapHint(eng::Vec2 at);
    void marker(eng::Vec2 at, int number);
    void returnHome(eng::Node* item, bool hideThere);
    void newBurst(const char* file, eng::Vec2 at);
    int mouthBoxesInUse() const;
};
