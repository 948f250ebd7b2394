#include "game/laundry/LaundryView.h"

#include "engine/director.h"
#include "game/laundry/IronView.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> LaundryView::createScene() {
    return makeScreenScene<LaundryView>();
}

bool LaundryView::init() {
    return initStandIn(
        {"LaundryView", &Hand_Laundry_View, &coin_Laundry_View, 51, {50.f, 680.f}, {50.f, 580.f}});
}

void LaundryView::onStandInTap() {
    eng::Director::instance().replaceScene(&IronView::createScene);
}
