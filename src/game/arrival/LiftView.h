// The hall before the lift: the party walks up, one tap opens the door, the guests step into the
// car, the door closes and the ride begins.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {
class SkeletonActor;
class Sprite;
struct Touch;
}  // namespace eng
class Hand_Indication;
class coin_panal;

class LiftView : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LiftView> create() { return eng::createNode<LiftView>(); }
    ~LiftView() override;
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    const char* screenClass() const override { return "LiftView"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    void CoupleCreate();
    void FamilyCreate();
    void ToolCome(int n);
    void touchmanage(float dt);

    // The screen's state; the screen alone writes it, tests and the driver read it.
    eng::Vec2 touchPoint;
    int touchLock = 0;
    int stage = 0;

    eng::SkeletonActor* leadActor = nullptr;
    eng::SkeletonActor* partnerActor = nullptr;
    eng::SkeletonActor* sonActor = nullptr;
    eng::SkeletonActor* motherActor = nullptr;

    eng::Sprite* liftInside = nullptr;
    eng::Sprite* liftDoor = nullptr;
    eng::Sprite* liftHall = nullptr;

    Hand_Indication* hand = nullptr;
    coin_panal* coin = nullptr;

  private:
    void stepIntoCar();

    // Where each member steps to; remembered when the member is created.
    eng::Vec2 leadStep, partnerStep, sonStep, motherStep;
};
