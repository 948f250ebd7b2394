#include "game/laundry/IronView.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> IronView::createScene() {
    return makeScreenScene<IronView>();
}

bool IronView::init() {
    return initStandIn(
        {"IronView", &Hand_Iron_View, &coin_Iron_View, 10, {50.f, 680.f}, {50.f, 580.f}});
}

void IronView::onStandInTap() {
    eng::Director::instance().popScene();
}
