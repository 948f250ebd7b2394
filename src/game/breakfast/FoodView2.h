// Holds the place of the FoodView2 screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class FoodView2 : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView2> create() { return eng::createNode<FoodView2>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView2"; }

  protected:
    void onStandInTap() override;
};
