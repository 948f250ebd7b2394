// Holds the place of the button-panel repair: a tap starts its finale, which brings the overlay's
// NEXT on screen at 3.5 s and pops the screen at 5 s.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class ButtonFixing : public StandInView {
  public:
    static constexpr float kNextComes = 3.5f;
    static constexpr float kPops = 5.0f;
    static constexpr eng::Vec2 kNextPlace{48.675884f, 518.400391f};

    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<ButtonFixing> create() { return eng::createNode<ButtonFixing>(); }
    bool init() override;
    const char* screenClass() const override { return "ButtonFixing"; }

  protected:
    void onStandInTap() override;
};
