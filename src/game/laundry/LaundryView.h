// Holds the place of the LaundryView screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class LaundryView : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LaundryView> create() { return eng::createNode<LaundryView>(); }
    bool init() override;
    const char* screenClass() const override { return "LaundryView"; }

  protected:
    void onStandInTap() override;
};
