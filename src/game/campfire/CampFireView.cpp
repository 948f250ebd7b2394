#include "game/campfire/CampFireView.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/shell/Level_Screen.h"

std::unique_ptr<eng::Scene> CampFireView::createScene() {
    return makeScreenScene<CampFireView>();
}

bool CampFireView::init() {
    return initStandIn(
        {"CampFireView", &Hand_Camp_View, &coin_Camp_view, 51, {886.f, 708.f}, {972.f, 708.f}});
}

void CampFireView::onStandInTap() {
    eng::Director::instance().replaceScene(&Level_Screen::createScene);
}
