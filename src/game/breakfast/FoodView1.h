// Toast, tomato and tea: two slices into the toaster, the clock, the toasts onto a plate, a
// sandwich built on a second plate (toast, four tomato slices, a leaf, the second toast on top),
// tea from the kettle, and serving. Each item keeps its own state instead of one stage.
#pragma once

#include <array>
#include <memory>

#include "game/breakfast/CookingScene.h"

class FoodView1 : public CookingScene {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView1> create() { return eng::createNode<FoodView1>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView1"; }
    // Also the item states, for the driver.
    void describeState(std::vector<std::pair<std::string, int>>& out) const override;

    void ToolCome(int n) override;
    void ToolOut(int n) override;
    void OneWayHand(int n) override;
    void ArrowHand(int n) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    enum Part {
        Background,
        Toaster1,
        Glow1,
        Toaster2,
        Glow2,
        Toaster3,
        PlateA,
        PlateB,
        PlateC,
        Bread1,
        Bread2,
        Clock,
        Slice1,
        Slice2,
        Slice3,
        Slice4,
        Slot0,
        Slot1,
        Slot2,
        Slot3,
        Leaf,
        CupBack,
        Tea,
        TeaStream,
        CupFront,
        Kettle,
        HitBox,
        PartCount
    };
    eng::Sprite* item(Part p) const { return sprite(p); }
    eng::Sprite* bread(int i) const { return sprite(Bread1 + i - 1); }
    eng::Sprite* slice(int i) const { return sprite(Slice1 + i - 1); }
    eng::Sprite* slot(int i) const { return sprite(Slot0 + i); }

    // Bread: 0 on plate A, 1 to the toaster, 2 in it, 3 out of it, 4 toast on plate A, 5 to plate
    // B, 6 on plate B. Slices: 0 waiting, 1 carried, 2 placed. Leaf: 0 waiting, 1 carried, 2
    // placed, 3 top toast waiting, 4 sandwich done. Kettle: 0 waiting, 1 carried, 2 poured.
    std::array<int, 3> breadState{};
    std::array<int, 5> sliceState{};
    int leafState = 0;
    int kettleState = 0;
    int toastPhase = 0;  // 1: both in the toaster, 2: both toasts on plate A
    int pickedIndex = 0;
    int placedCount = 0;
    int savedZOrder = 0;
    unsigned teaSoundId = 0;

  protected:
    void pick() override;
    void cooked() override;

  private:
    bool pickBread();
    void breadDropped(int i);
    void toastOnPlateA(int i);
    void toastOnPlateB(int i);
    void sliceDropped(int i);
    void topToastDropped(int i);
    void kettleDropped();
    // The item goes back to where it was taken, then shows hint and takes its z-order again.
    void sendBackAt(eng::Sprite* item, int hint, int z);
};
