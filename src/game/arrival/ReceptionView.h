#pragma once

#include <memory>

#include "engine/node.h"

class ReceptionView : public eng::Layer {
  public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<ReceptionView> create() { return eng::createNode<ReceptionView>(); }
    bool init() override;
    const char* screenClass() const override { return "ReceptionView"; }
};
