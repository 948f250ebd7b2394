// The lift ride: the party walks into the car, the lift breaks down and sends the player to a
// repair, then rides to a random floor and opens the room.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng

class LiftMovementView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LiftMovementView> create() {
        return eng::createNode<LiftMovementView>();
    }
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch) override;

    const char* screenClass() const override { return "LiftMovementView"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    void CoupleCreate();
    void FamilyCreate();
    void ToolCome(int n) override;

    // The screen's state; the screen alone writes it, tests and the driver read it.
    int targetFloor = 2;
    int spotsLive = 0;  // 0 not yet, 1 taking a tap, 2 one was tapped

    eng::Sprite* shaft = nullptr;
    eng::Sprite* liftCar = nullptr;
    eng::Sprite* floorNumber = nullptr;
    eng::Sprite* floorMarkers[10] = {};  // marker k stands for floor k + 2
    eng::Sprite* repairSpot1 = nullptr;
    eng::Sprite* repairSpot2 = nullptr;

    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;
    eng::SkeletonActor* sonActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;
};
