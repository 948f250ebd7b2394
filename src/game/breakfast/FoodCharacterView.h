// Holds the place of the FoodCharacterView screen: shows its name and leaves the way that screen
// leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class FoodCharacterView : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<FoodCharacterView> create() {
        return eng::createNode<FoodCharacterView>();
    }
    bool init() override;
    const char* screenClass() const override { return "FoodCharacterView"; }

  protected:
    void onStandInTap() override;
};
