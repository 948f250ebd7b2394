// Holds the place of the FoodView1 screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class FoodView1 : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodView1> create() { return eng::createNode<FoodView1>(); }
    bool init() override;
    const char* screenClass() const override { return "FoodView1"; }

  protected:
    void onStandInTap() override;
};
