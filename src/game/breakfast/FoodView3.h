// Holds the place of the FoodView3 screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class FoodView3 : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView3> create() { return eng::createNode<FoodView3>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView3"; }

  protected:
    void onStandInTap() override;
};
