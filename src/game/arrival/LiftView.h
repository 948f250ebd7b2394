#pragma once

#include <memory>

#include "engine/node.h"

class LiftView : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<LiftView> create() { return eng::createNode<LiftView>(); }
    bool init() override;
    const char* screenClass() const override { return "LiftView"; }
};
