#include "game/arrival/LiftView.h"

namespace game {

std::unique_ptr<eng::Scene> LiftView::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool LiftView::init() {
    return true;
}

}  // namespace game
