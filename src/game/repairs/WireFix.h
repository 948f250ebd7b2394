// Holds the place of the WireFix screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class WireFix : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<WireFix> create() { return eng::createNode<WireFix>(); }
    bool init() override;
    const char* screenClass() const override { return "WireFix"; }

  protected:
    void onStandInTap() override;
};
