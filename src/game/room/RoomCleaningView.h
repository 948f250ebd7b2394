// Holds the place of the room: each tap in its middle shows the next wish and opens its activity.
#pragma once

#include <memory>

#include "game/services/StandInView.h"

class RoomCleaningView : public StandInView {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<RoomCleaningView> create() {
        return eng::createNode<RoomCleaningView>();
    }
    bool init() override;
    const char* screenClass() const override { return "RoomCleaningView"; }

  protected:
    void onStandInTap() override;
};
