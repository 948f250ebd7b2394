// Holds the place of the CampFireView screen: shows its name and leaves the way that screen leaves.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class CampFireView : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<CampFireView> create() { return eng::createNode<CampFireView>(); }
    bool init() override;
    const char* screenClass() const override { return "CampFireView"; }

  protected:
    void onStandInTap() override;
};
