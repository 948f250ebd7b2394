// Holds the place of the Swimming_Pool screen: shows its name and leaves the way that screen
// leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class Swimming_Pool : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<Swimming_Pool> create() { return eng::createNode<Swimming_Pool>(); }
    bool init() override;
    const char* screenClass() const override { return "Swimming_Pool"; }

  protected:
    void onStandInTap() override;
};
