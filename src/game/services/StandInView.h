// A small screen that holds the place of one built later: it shows its class name, has its
// overlay and hint layer, and leaves the way that screen leaves when its middle is tapped.
#pragma once

#include "engine/geometry.h"
#include "game/services/ActivityView.h"

namespace eng {
class Label;
}

class StandInView : public ActivityView {
  public:
    static constexpr eng::Rect kTapZone{312.f, 184.f, 400.f, 400.f};

    bool onTouchBegan(const eng::Touch& touch) override;

    eng::Label* nameLabel = nullptr;

  protected:
    struct Setup {
        const char* name;
        Hand_Indication** hintSlot;
        coin_panal** overlaySlot;
        int overlayDepth;
        eng::Vec2 levelButton;
        eng::Vec2 moreGames;
        bool once = true;  // takes only its first tap
    };
    bool initStandIn(const Setup& setup);
    virtual void onStandInTap() = 0;

  private:
    bool once_ = true;
};
