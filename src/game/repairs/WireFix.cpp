#include "game/repairs/WireFix.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> WireFix::createScene() {
    return makeScreenScene<WireFix>();
}

bool WireFix::init() {
    return initStandIn(
        {"WireFix", &Hand_Wire_view, &coin_Wire_view, 10, {886.f, 708.f}, {972.f, 708.f}});
}

void WireFix::onStandInTap() {
    eng::Director::instance().popScene();
}
