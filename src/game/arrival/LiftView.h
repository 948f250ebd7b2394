// The hall before the lift: the party walks up, one tap opens the door, the guests step into the
// car, the door closes and the ride begins.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng

class LiftView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LiftView> create() { return eng::createNode<LiftView>(); }
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch) override;

    const char* screenClass() const override { return "LiftView"; }

    void CoupleCreate();
    void FamilyCreate();
    void ToolCome(int n) override;

    // The screen's state; the screen alone writes it, tests and the driver read it.
    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;
    eng::SkeletonActor* sonActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;

    eng::Sprite* liftInside = nullptr;
    eng::Sprite* liftDoor = nullptr;
    eng::Sprite* liftHall = nullptr;

  private:
    void stepIntoCar();

    // Where each member steps to; remembered when the member is created.
    eng::Vec2 leadStep, partnerStep, sonStep, motherStep;
};
