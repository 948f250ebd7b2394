#include "game/arrival/LiftView.h"

std::unique_ptr<eng::Scene> LiftView::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool LiftView::init() {
    return true;
}
