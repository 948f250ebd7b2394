#include "game/arrival/ReceptionView.h"

std::unique_ptr<eng::Scene> ReceptionView::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool ReceptionView::init() {
    return true;
}
