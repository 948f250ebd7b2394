// Holds the place of the LightFit screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class LightFit : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LightFit> create() { return eng::createNode<LightFit>(); }
    bool init() override;
    const char* screenClass() const override { return "LightFit"; }

  protected:
    void onStandInTap() override;
};
