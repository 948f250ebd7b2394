// Holds the place of the IronView screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class IronView : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<IronView> create() { return eng::createNode<IronView>(); }
    bool init() override;
    const char* screenClass() const override { return "IronView"; }

  protected:
    void onStandInTap() override;
};
