#include "game/repairs/LightFit.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> LightFit::createScene() {
    return makeScreenScene<LightFit>();
}

bool LightFit::init() {
    return initStandIn(
        {"LightFit", &Hand_Light_view, &coin_Light_view, 10, {886.f, 708.f}, {972.f, 708.f}});
}

void LightFit::onStandInTap() {
    eng::Director::instance().popScene();
}
