// The button-panel repair: four screws out with the screwdriver, the broken button tapped away, a
// new one dragged into the panel, the four screws back in, then a celebration; NEXT shows for a
// while before the screen pops. Its whole course is one stage number; there is no touch lock.
#pragma once

#include <array>
#include <memory>

#include "game/services/ActivityView.h"

namespace eng {
class Sprite;
struct Touch;
}  // namespace eng

class ButtonFixing : public ActivityView {
  public:
    enum Stage {
        ScrewsOutWait = 10,
        ScrewsOutHeld = 11,
        ScrewComingOut = 12,
        OldButtonWaits = 15,
        ButtonsSwap = 16,
        NewButtonWaits = 17,
        NewButtonHeld = 18,
        NewButtonSettles = 19,
        ScrewsInWait = 20,
        ScrewsInHeld = 21,
        FirstScrewGoingIn = 22,
        ScrewGoingIn = 34,
        Finished = 500,
    };
    static constexpr int kScrews = 4;
    // Where the screwdriver rests, where it waits off screen, where the new button waits.
    static constexpr eng::Vec2 kHome{838.309998f, 158.400192f};
    static constexpr eng::Vec2 kOffScreen{1338.309998f, 158.400192f};
    static constexpr eng::Vec2 kNewButtonPlace{841.014221f, 169.200241f};
    static constexpr eng::Vec2 kButtonSeat{422.760529f, 376.800293f};
    static constexpr eng::Vec2 kTipOffset{-95.f, 20.f};
    // The finale, from the move that puts the fourth screw back.
    static constexpr float kNextComes = 3.5f;
    static constexpr float kPops = 5.0f;
    static constexpr eng::Vec2 kNextPlace{48.675884f, 518.400391f};

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<ButtonFixing> create() { return eng::createNode<ButtonFixing>(); }
    bool init() override;
    const char* screenClass() const override { return "ButtonFixing"; }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    void ScrewDriver_ShowHide(float dt);
    void BoltRotate_Sound(float dt);
    void BoltPut_Sound(float dt);
    void ToolCome_Sound(float dt);
    void Touchwood_Sound(float dt);

    // Per screw (counted from 0): 1 once turned, 2 for all four once their step has fired.
    std::array<int, kScrews> screwOut{};
    std::array<int, kScrews> screwIn{};
    eng::Sprite* screwdriver = nullptr;
    eng::Sprite* screwdriverTurn = nullptr;
    eng::Sprite* oldButton = nullptr;
    eng::Sprite* newButton = nullptr;
    std::array<std::array<eng::Sprite*, 3>, kScrews> screwFrames{};  // seated, half out, loose
    std::array<eng::Sprite*, kScrews> screwHints{};
    eng::Sprite* dropZone = nullptr;

  private:
    struct Turn;
    static const Turn kOut;
    static const Turn kIn;
    // Taken up only at rest, so the place it is taken from is always a resting place.
    bool takes(const eng::Sprite* item) const;
    void carryScrewdriver();
    // The first screw still to turn whose seated frame the tip meets, or -1.
    int screwUnderTip(const std::array<int, kScrews>& turned) const;
    void turnScrew(int k, const Turn& turn);
    void allOut();
    void placeNewButton();
    void finale();
    void returnScrewdriver(int waitStage);
};
