// The breakfast hub: the party walks into a deluxe room and thinks of dishes in one bubble (two
// for a family); a tap on a bubble pushes that dish's cooking scene, and once every cooking scene
// has come back the hub cheers and brings NEXT on screen.
#pragma once

#include <array>
#include <memory>

#include "game/services/ActivityView.h"

namespace eng {
class SkeletonActor;
}

class FoodCharacterView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodCharacterView> create() {
        return eng::createNode<FoodCharacterView>();
    }
    // Finds the cooking scenes' return; on from a bubble tap until it switches itself off.
    void update(float dt) override;
    bool init() override;
    const char* screenClass() const override { return "FoodCharacterView"; }
    // Also familyReturns, for the driver.
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;
    bool onTouchBegan(const eng::Touch& touch) override;

    void CoupleCreate();
    void FamilyCreate();
    void OneWayHand(int hint);
    void ViewCmplt(float dt);

    std::array<eng::Sprite*, 3> thinkBubble{};  // 1 and 2
    std::array<eng::Sprite*, 4> dishIcon1{};    // 1 to 3
    std::array<eng::Sprite*, 4> dishIcon2{};
    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;  // the couple's partner or the family's girl
    eng::SkeletonActor* childActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;
    int familyReturns = 0;

  private:
    void makeBubbles();
    void growBubble(int b, float delay);
    bool tapBubble(int b);
    bool viewArmed_ = false;
};
