#pragma once

#include <memory>

#include "engine/node.h"

class LiftMovementView : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LiftMovementView> create() {
        return eng::createNode<LiftMovementView>();
    }
    bool init() override;
    const char* screenClass() const override { return "LiftMovementView"; }
};
