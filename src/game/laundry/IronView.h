// The ironing: eight washed clothes come in one after another; the player irons each until its
// shine has faded and folds it with one to three taps; after the eighth the scene cheers and pops.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
class Sprite;
struct Touch;
}  // namespace eng

class IronView : public ActivityView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    // Two-phase create; the instance is owned by whoever takes it (the scene, through the factory).
    static std::unique_ptr<IronView> create() { return eng::createNode<IronView>(); }
    bool init() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    const char* screenClass() const override { return "IronView"; }
    // Adds "clothNo" and "foldCount".
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    void ToolCome(int n) override;
    void ToolOut(int n) override;
    void ProgressCome();
    void ProgressOut();
    void OneWayHand(int n);
    void ViewCmplt(float dt);

    // The screen's state; the screen alone writes it, tests and the driver read it.
    int foldCount = 0;
    int clothNo = 1;

    eng::Sprite* background = nullptr;
    eng::Sprite* foldTarget = nullptr;
    // Numbered from 1; entry 0 stays empty.
    eng::Sprite* cloth[9] = {};
    eng::Sprite* clothShine[9] = {};
    eng::Sprite* iron = nullptr;
    eng::ParticleSystem* ironParticle = nullptr;

  private:
    void buildLayout();
    void bringCloth();
    void pickIron();
    void ironMove();
    void clothIroned();
    void releaseIron();
    void foldTap();
};
