#include "game/arrival/LiftMovementView.h"

std::unique_ptr<eng::Scene> LiftMovementView::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool LiftMovementView::init() {
    return true;
}
