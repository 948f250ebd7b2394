#include "game/arrival/ReceptionView.h"

namespace game {

std::unique_ptr<eng::Scene> ReceptionView::createScene() {
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool ReceptionView::init() {
    return true;
}

}  // namespace game
